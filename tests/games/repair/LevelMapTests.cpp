// The road repair level: which tiles break, the broken look of each kind, the drop test with its
// voices (also where two tiles overlap), and the end: the panel goes, the level is ready, the
// vehicle drives and the map is cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "games/repair/GroundTile.h"
#include "games/repair/LevelMap.h"
#include "games/repair/Transport.h"
#include "games/repair/RepairLevelTest.h"

namespace {
using PutRightDetails::GroundTile;
using PutRightDetails::GroundTileDragNDrop;
using PutRightDetails::LevelMap;
using TileType = GroundTile::TypeGroundTile;
using Road = LevelMap::GroudTileSprite::TypeRoad;

// The draws come in as a function, so fixed values can stand in for chance. With seven tiles the
// result is forced: the first two stay whole and neighbours may not both break, which leaves 2, 4
// and 6 as the one way to pick three from 2 to 6.
TEST(BrokenTiles, SevenTilesWithLowDrawsBreakTwoFourAndSix) {
    EXPECT_EQ(LevelMap::ChooseBrokenTiles(7, 3, [] { return 0.5f; }), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(LevelMap::ChooseBrokenTiles(7, 3, [] { return 0.0f; }), (std::vector<int>{2, 4, 6}));
    // Nine tiles leave other choices, such as 2, 4 and 7, so this shows that a high draw takes the
    // earliest tile allowed.
    EXPECT_EQ(LevelMap::ChooseBrokenTiles(9, 3, [] { return 1.0f; }), (std::vector<int>{2, 4, 6})) << "high draws break at once";
    // Four tiles leave just 2 and 3 as candidates, too few for three breaks, and the low draws
    // then give an empty list instead of a forced one.
    EXPECT_TRUE(LevelMap::ChooseBrokenTiles(4, 3, [] { return 0.2f; }).empty()) << "a short map may break none";
}

// Seven is the shortest road that can hold three breaks under these rules. Eight lengths with 200
// seeds each make 1600 runs, and the failure text names the length and seed to repeat.
TEST(BrokenTiles, RandomRunsNeverBreakTheFirstTwoOrNeighbours) {
    for (int tiles = 7; tiles <= 14; ++tiles)
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            Engine::Random::InitState(seed);
            const auto broken = LevelMap::ChooseBrokenTiles(tiles, 3, [] { return Engine::Random::value(); });
            // An assertion that ends the test, because front and back below may not be called on
            // an empty list.
            ASSERT_EQ(broken.size(), 3u) << tiles << " tiles, seed " << seed;
            EXPECT_GE(broken.front(), 2);
            // A gap of at least two also proves that the list is ascending, which makes front the
            // smallest index and back the largest for the checks around this loop.
            for (size_t i = 1; i < broken.size(); ++i)
                EXPECT_GT(broken[i], broken[i - 1] + 1) << tiles << " tiles, seed " << seed;
            EXPECT_LT(broken.back(), tiles);
        }
}

// The kind depends on the shape of the road and not on its direction: both straights share one
// broken look, as do the four turns and the four Y crossroads.
TEST(BrokenTiles, EachTileTypeHasItsKindOfBrokenLook) {
    const std::vector<std::pair<TileType, Road>> rows{
        {TileType::Horizontal, Road::Straight},
        {TileType::Vertical, Road::Straight},
        {TileType::LeftTop, Road::Turn},
        {TileType::RightTop, Road::Turn},
        {TileType::LeftBottom, Road::Turn},
        {TileType::RightBottom, Road::Turn},
        {TileType::Crossroads, Road::Crossroad},
        {TileType::YCrossroadsTop, Road::YCrossroad},
        {TileType::YCrossroadsLeft, Road::YCrossroad},
        {TileType::YCrossroadsRight, Road::YCrossroad},
        {TileType::YCrossroadsBottom, Road::YCrossroad},
    };
    for (auto [type, kind] : rows) EXPECT_EQ(LevelMap::KindOf(type), kind) << static_cast<int>(type);
}

// Ten pixels at 10 per unit make a sprite 1 unit wide, the same as the distance between tiles. The
// tests compare the sprite pointers; the name is a label.
std::shared_ptr<Engine::Sprite> Sprite(const char* name) {
    auto s = Engine::Sprite::Create(Engine::Texture2D::Create(10, 10, {255, 255, 255, 255}), {0, 0, 10, 10}, {0.5f, 0.5f}, 10);
    s->name = name;
    return s;
}

// Holds a straight road where all tiles are of one kind, so that tests can tell a refusal because
// of a tile's state from one because of its kind.
class RepairLevel : public RepairTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        OpenRepairScene([this] { Build(); });
    }
    // Seven straight tiles along y = 0, a vehicle before them, three pieces on a panel below.
    void Build() {
        auto* root = Engine::GameObject::Create("Level");
        root->SetActive(false);
        level = root->AddComponent<LevelMap>();
        for (int i = 0; i < 7; ++i) {
            auto* go = Engine::GameObject::Create("Tile", root->transform());
            go->transform()->SetPosition({static_cast<float>(i), 0, 0});
            auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
            // The whole look is set before the start, because breaking a tile replaces it on the
            // tile and hands it to a piece.
            renderer->SetSprite(intact);
            // A drop is judged by the tiles lying under the piece, so here the tiles need
            // colliders.
            go->AddComponent<Engine::BoxCollider2D>();
            auto* tile = go->AddComponent<GroundTile>();
            tile->m_Sprite = renderer;
            // Left without a sprite, so that a picture found on it later must have come from the
            // tile.
            tile->m_SpriteMask = go->AddComponent<Engine::SpriteMask>();
            tile->m_Type = TileType::Horizontal;
            level->m_GroundTiles.emplace_back(tile);
            auto* point = Engine::GameObject::Create("Point", root->transform());
            point->transform()->SetPosition({static_cast<float>(i), 0, 0});
            level->m_CheckPoints.emplace_back(point->transform());
        }
        // The turn look is listed first on purpose: a level that took the first entry, without
        // looking up the kind of a horizontal tile, would show the wrong sprite.
        level->m_BrokenTileSprite = {{Road::Turn, turnBroken}, {Road::Straight, broken}};
        auto* car = Engine::GameObject::Create("Vehicle", root->transform());
        // One unit before the first tile, which stands at x = 0.
        car->transform()->SetPosition({-1, 0, 0});
        level->m_Transport = car->AddComponent<Transport>();
        auto* panel = Engine::GameObject::Create("Panel", root->transform());
        panel->transform()->SetPosition({0, -3, 0});
        level->m_PanelDragNDrop = panel->transform();
        for (int k = 0; k < 3; ++k) {
            auto* home = Engine::GameObject::Create("Home", panel->transform());
            home->transform()->SetLocalPosition({static_cast<float>(k) * 2, 0, 0});
            auto* piece = Engine::GameObject::Create("Piece", home->transform());
            piece->AddComponent<Engine::BoxCollider2D>();
            auto* drag = piece->AddComponent<GroundTileDragNDrop>();
            drag->m_SpriteRenderer = piece->AddComponent<Engine::SpriteRenderer>();
            drag->DefaultPosition = home->transform();
            level->m_SpriteGroundTileDragElements.emplace_back(drag);
        }
        for (int k = 0; k < 4; ++k) {
            auto* go = Engine::GameObject::Create("Decoration", root->transform());
            auto controller = std::make_shared<Engine::AnimatorController>("Decoration");
            // The parameter has to be declared in the controller for the decoration to set it and
            // the tests to read it back.
            controller->AddParameter({.name = "Active", .type = Engine::AnimatorParameterType::Bool});
            controller->AddState({.name = "Still"});
            auto* animator = go->AddComponent<Engine::Animator>();
            animator->SetController(controller);
            auto* decoration = go->AddComponent<PutRightDetails::Environment>();
            decoration->m_Animator = animator;
            level->m_Environment.emplace_back(decoration);
        }
        // Switched on last, when the tiles, the panel, the vehicle and the decorations are all in
        // the level's lists.
        root->SetActive(true);
        level->OnLevelReady.AddListener([this] { ++ready; });
        level->OnLevelComplete.AddListener([this] { ++complete; });
    }
    // With seven tiles the broken ones are 2, 4 and 6 for any seed, so the seed here just keeps
    // whatever else is drawn the same between runs.
    void Start() {
        Engine::Random::InitState(7);
        level->StartLevel();
        Step(12);  // everything has grown in
    }
    GroundTileDragNDrop* Piece(size_t k) const { return level->m_SpriteGroundTileDragElements[k].Get(); }
    GroundTile* Tile(size_t i) const { return level->m_GroundTiles[i].Get(); }
    // The piece let go of at a world point, as the drag component reports it.
    void DropAt(GroundTileDragNDrop* piece, Engine::Vector3 at) {
        // The press and the drag are skipped. The listener receives just the piece, so it has to
        // stand at the point before the event is raised.
        piece->transform()->SetPosition(at);
        piece->OnPointerUpEvent.Invoke(piece);
    }

    // Made with the fixture object, before SetUp runs, because Build hands these sprites to the
    // tiles and to the table of broken looks.
    std::shared_ptr<Engine::Sprite> intact = Sprite("intact"), broken = Sprite("broken"), turnBroken = Sprite("turn broken");
    LevelMap* level = nullptr;
    int ready = 0, complete = 0;
};

// Broken tile k and piece k belong together: the piece shows the look the tile had and has the
// tile as its target.
TEST_F(RepairLevel, BreaksThreeTilesWithTheirKindsLookAndGivesThePiecesTheirPlaces) {
    Start();
    // A reference to the level's own list is enough here, since nothing is repaired while it is in
    // use.
    const auto& brokenTiles = level->BrokenGroundTiles();
    ASSERT_EQ(brokenTiles.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        auto* tile = brokenTiles[k].Get();
        EXPECT_TRUE(tile->IsChangedSprite());
        EXPECT_EQ(tile->CurrentSprite(), broken);
        EXPECT_EQ(tile->m_Sprite->sortingOrder, GroundTile::BROKEN_ORDER);
        EXPECT_EQ(tile->m_SpriteMask->sprite(), broken) << "the mask follows the tile's picture";
        EXPECT_EQ(Piece(k)->SpriteRenderer()->sprite(), intact);
        EXPECT_EQ(Piece(k)->TargetPosition.Get(), tile->transform());
    }
    // The first two tiles are spared by the choosing rule, so their look and drawing order must be
    // as built.
    EXPECT_FALSE(Tile(0)->IsChangedSprite());
    EXPECT_FALSE(Tile(1)->IsChangedSprite());
    EXPECT_EQ(Tile(0)->m_Sprite->sortingOrder, GroundTile::INTACT_ORDER);
}

// Tile 0 is of the same kind as the piece, so being whole is the one thing that makes the level
// refuse it.
TEST_F(RepairLevel, AnIntactTileOfTheSameKindSaysTryAgain) {
    Start();
    auto* intactTile = Tile(0);
    DropAt(Piece(0), intactTile->transform()->position());
    Step();
    EXPECT_TRUE(WrongVoicePlaying());
    EXPECT_FALSE(Playing("vn_qiv-46"));
    EXPECT_EQ(level->BrokenGroundTiles().size(), 3u);
}

// Piece 0 was given the first broken tile, number 2, and is dropped on the third, number 6. On the
// road the kind decides, not the piece's own target.
TEST_F(RepairLevel, ABrokenTileOfTheKindTakesAnyPieceOfIt) {
    Start();
    // Fetched before the drop, because the repair takes the tile out of this list.
    auto* target = level->BrokenGroundTiles()[2].Get();
    DropAt(Piece(0), target->transform()->position());
    Step();
    EXPECT_TRUE(Playing("vn_qiv-46"));
    EXPECT_TRUE(Playing("bell", Zelq::StreamGroup::FX));
    EXPECT_FALSE(target->IsChangedSprite());
    EXPECT_EQ(target->CurrentSprite(), intact);
    EXPECT_EQ(Piece(0)->SpriteRenderer()->sprite(), nullptr);
    EXPECT_EQ(level->BrokenGroundTiles().size(), 2u);
    // Switching off the piece's home takes some time after the repair, so 0.625 s pass before it
    // is checked.
    Step(5);
    EXPECT_FALSE(Piece(0)->DefaultPosition->gameObject()->activeSelf()) << "its place on the panel goes";
}

// Both tiles lie under the drop point, and the result for one must not stop the other from being
// judged: the broken one is mended and praised, the whole one is refused.
TEST_F(RepairLevel, WhereTwoTilesOverlapEachIsJudgedAndEachPlaysItsVoice) {
    Start();
    auto* target = level->BrokenGroundTiles()[0].Get();
    // An intact tile lying over the broken one.
    auto* over = Engine::GameObject::Create("Over", level->transform());
    over->transform()->SetPosition(target->transform()->position());
    // The collider is what lets the drop find this tile, as it was made after the start and is not
    // in the level's list of tiles.
    over->AddComponent<Engine::BoxCollider2D>();
    auto* overTile = over->AddComponent<GroundTile>();
    // The same kind as the piece, so this tile is refused for being whole and not for its shape.
    overTile->m_Type = TileType::Horizontal;
    DropAt(Piece(0), target->transform()->position());
    Step();
    EXPECT_TRUE(Playing("vn_qiv-46"));
    EXPECT_TRUE(WrongVoicePlaying());
    EXPECT_FALSE(target->IsChangedSprite());
}

TEST_F(RepairLevel, TheLastRepairEndsWithTheDriveAndClearsTheMap) {
    Start();
    // A copy, because each repair shortens the level's own list and would shift the indexes used
    // in the loop.
    const auto brokenTiles = level->BrokenGroundTiles();
    for (size_t k = 0; k < 3; ++k) DropAt(Piece(k), brokenTiles[k]->transform()->position());
    // The last drop does not raise ready at once; the panel has to go first.
    EXPECT_EQ(ready, 0);
    Step(9);  // 1.125 s
    EXPECT_EQ(ready, 1);
    auto* decorations = &level->m_Environment;
    // The decorations start a quarter of a second apart, at 0, 0.25, 0.5 and 0.75 s, so the fourth
    // is just on.
    Step(6);  // 0.75 s after the first decoration
    for (auto& d : *decorations) EXPECT_TRUE(d->m_Animator->GetBool("Active"));
    auto* car = level->m_Transport.Get();
    // At 0.75 s after ready the vehicle still waits; the next two steps bring the time to 1 s,
    // when it sets off.
    EXPECT_FALSE(car->IsMove());
    Step(2);
    EXPECT_TRUE(car->IsMove()) << "a second after the level is ready";
    EXPECT_EQ(complete, 0);
    // The length of the drive is not fixed here, so the test waits for the event; the count after
    // it shows that it came once.
    StepUntil([&] { return complete > 0; }, 200, 0.125f);
    EXPECT_EQ(complete, 1);
    // Checked before any further step: the decorations are switched off by the time complete is
    // raised, while the tiles and the vehicle take the 1.5 s below to go.
    for (auto& d : *decorations) EXPECT_FALSE(d->m_Animator->GetBool("Active"));
    Step(12);
    for (auto& tile : level->m_GroundTiles) EXPECT_FALSE(tile->gameObject()->activeSelf());
    EXPECT_FALSE(car->gameObject()->activeSelf());
}

// Waits for the ready event itself instead of a fixed time, so the quarter seconds below are
// counted from the step in which the decorations begin.
TEST_F(RepairLevel, TheFourthDecorationStartsThreeQuartersOfASecondAfterTheFirst) {
    Start();
    const auto brokenTiles = level->BrokenGroundTiles();
    for (size_t k = 0; k < 3; ++k) DropAt(Piece(k), brokenTiles[k]->transform()->position());
    StepUntil([&] { return ready > 0; }, 40, 0.125f);
    auto& d = level->m_Environment;
    Step(2);  // 0.25 s: the first two
    EXPECT_TRUE(d[0]->m_Animator->GetBool("Active"));
    // The fourth is due at 3 * 0.25 = 0.75 s, so at 0.25 s it must still be off.
    EXPECT_FALSE(d[3]->m_Animator->GetBool("Active"));
    Step(4);  // 0.75 s
    EXPECT_TRUE(d[3]->m_Animator->GetBool("Active"));
}

}  // namespace
