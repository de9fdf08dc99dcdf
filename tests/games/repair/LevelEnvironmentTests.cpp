// The landscape repair level: the start dims one object for each panel picture, only a picture's
// own dimmed object takes it, the last repair ends the level and clears the objects with the map;
// the panel pictures are fitted into their slots and grow to full size while dragged.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "games/repair/GroundTile.h"
#include "games/repair/LevelEnvironment.h"
#include "games/repair/Transport.h"
#include "games/repair/RepairLevelTest.h"

namespace {
using Engine::Vector3;
using PutRightDetails::ChangingEnvironment;
using PutRightDetails::EnvironmentDragNDrop;
using PutRightDetails::GroundTile;
using PutRightDetails::LevelEnvironment;

// Makes a white sprite that covers its whole texture. The last argument is 100 pixels per world
// unit, so a 150 by 200 picture is 1.5 by 2 units in the scene. The pivot is a fraction of the
// picture counted from its bottom left corner.
std::shared_ptr<Engine::Sprite> Picture(float width, float height, Engine::Vector2 pivot = {0.5f, 0.5f}) {
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    return Engine::Sprite::Create(Engine::Texture2D::Create(w, h, {255, 255, 255, 255}),
                                  {0, 0, static_cast<float>(w), static_cast<float>(h)}, pivot, 100);
}

// Compares the three components one by one, so a failure shows which axis is off and `what` tells
// which table row or stage it belongs to. The tolerance leaves room for float rounding in
// divisions and animated values.
void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// Holds one built level and two event counters. Tests call Start, move pieces with DropAt or
// queued pointer input, and then let time run with Step, which advances 0.125 s per step.
class LandscapeLevel : public RepairTest::Fixture {
protected:
    // Build gives the touch boxes this side, and the fitting test works out its expected scales
    // from it, so the two have to stay the same value.
    static constexpr float SLOT = 1.2f;  // the pieces' touch area at creation

    void SetUp() override {
        Fixture::SetUp();
        OpenRepairScene([this] { Build(); });
    }
    // A road of seven tiles along y = 0, four landscape objects above it (one more than the
    // panel has pieces), three pieces on a panel below.
    void Build() {
        auto* root = Engine::GameObject::Create("Level");
        // The root stays off while the level is put together, so that its components come to life
        // with their lists and references already filled in.
        root->SetActive(false);
        level = root->AddComponent<LevelEnvironment>();
        // Tile i and check point i share a place, x from -3 to 3, so the vehicle's path follows
        // the road.
        for (int i = 0; i < 7; ++i) {
            auto* go = Engine::GameObject::Create("Tile", root->transform());
            go->transform()->SetPosition({static_cast<float>(i) - 3, 0, 0});
            auto* tile = go->AddComponent<GroundTile>();
            tile->m_Sprite = go->AddComponent<Engine::SpriteRenderer>();
            level->m_GroundTiles.emplace_back(tile);
            auto* point = Engine::GameObject::Create("Point", root->transform());
            point->transform()->SetPosition(go->transform()->position());
            level->m_CheckPoints.emplace_back(point->transform());
        }
        auto* car = Engine::GameObject::Create("Vehicle", root->transform());
        // One unit left of the first tile, which stands at x = -3.
        car->transform()->SetPosition({-4, 0, 0});
        level->m_Transport = car->AddComponent<Transport>();
        for (int k = 0; k < 4; ++k) {
            auto* go = Engine::GameObject::Create("Object", root->transform());
            // The centres are at x = -4.5, -1.5, 1.5 and 4.5. With boxes 2 wide there is a gap of
            // 1 between neighbours, so a drop on one object's centre touches no other object.
            go->transform()->SetPosition({static_cast<float>(k) * 3 - 4.5f, 3, 0});
            go->AddComponent<Engine::BoxCollider2D>()->size = {2, 2};
            auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
            // The heights are 200, 180, 160 and 140 pixels at a width of 150, so the larger sides
            // are 2, 1.8, 1.6 and 1.5 units. All exceed the 1.2 slot, so whichever objects are
            // drawn, their pictures have to be shrunk to fit.
            renderer->SetSprite(Picture(150, 200 - 20.0f * static_cast<float>(k)));
            auto* object = go->AddComponent<ChangingEnvironment>();
            object->m_Sprite = renderer;
            auto* splash = go->AddComponent<Engine::ParticleSystem>();
            splash->main.duration = 60;  // it runs until stopped
            splash->main.rateOverTime = 5;
            object->m_PutDetailSplash = splash;
            level->m_ChangingEnvironment.emplace_back(object);
        }
        auto* panel = Engine::GameObject::Create("Panel", root->transform());
        panel->transform()->SetPosition({0, -3, 0});
        level->m_PanelDragNDrop = panel->transform();
        for (int k = 0; k < 3; ++k) {
            auto* home = Engine::GameObject::Create("Home", panel->transform());
            // The homes stand at x = -2, 0 and 2 on the panel, and the piece lies at its home's
            // origin.
            home->transform()->SetLocalPosition({static_cast<float>(k) * 2 - 2, 0, 0});
            auto* go = Engine::GameObject::Create("Piece", home->transform());
            auto* box = go->AddComponent<Engine::BoxCollider2D>();
            box->size = {SLOT, SLOT};
            auto* piece = go->AddComponent<EnvironmentDragNDrop>();
            piece->m_SpriteRenderer = go->AddComponent<Engine::SpriteRenderer>();
            piece->m_Collider = box;
            // The home doubles as the piece's place on the panel: it is shifted to suit a
            // picture's pivot and switched off once the piece is used up.
            piece->DefaultPosition = home->transform();
            level->m_SpriteGroundTileDragElements.emplace_back(piece);
        }
        root->SetActive(true);
        // Counting the events, rather than setting a flag, lets a test tell one call from a
        // repeated one.
        level->OnLevelReady.AddListener([this] { ++ready; });
        level->OnLevelComplete.AddListener([this] { ++complete; });
    }
    // The seed is set right before StartLevel so that the same objects are drawn in each run of a
    // test. The twelve steps are 1.5 s.
    void Start(uint32_t seed = 3) {
        Engine::Random::InitState(seed);
        level->StartLevel();
        Step(12);  // everything has grown in
    }
    EnvironmentDragNDrop* Piece(size_t k) const { return level->m_SpriteGroundTileDragElements[k].Get(); }
    // Works after StartLevel, which gives the piece its TargetPosition; before that there is no
    // target to read through.
    static ChangingEnvironment* TargetOf(const EnvironmentDragNDrop* piece) {
        return piece->TargetPosition->gameObject()->GetComponent<ChangingEnvironment>();
    }
    // Gives the first whole object in list order. Right after a start there is just one, since
    // three of the four are dimmed; with all of them dim the result is null.
    ChangingEnvironment* Undimmed() const {
        for (auto& ref : level->m_ChangingEnvironment)
            if (!ref->IsChangedSprite()) return ref.Get();
        return nullptr;
    }
    // The piece let go of at a world point, as the drag component reports it.
    static void DropAt(EnvironmentDragNDrop* piece, Vector3 at) {
        // The move has to come first: the event passes just the piece, so the piece's own position
        // is what tells where it was let go.
        piece->transform()->SetPosition(at);
        piece->OnPointerUpEvent.Invoke(piece);
    }

    LevelEnvironment* level = nullptr;
    int ready = 0, complete = 0;
};

// Runs five seeds on the same level, so the rules are checked for several draws and also for a
// level that is started again.
TEST_F(LandscapeLevel, DimsOneObjectForEachPieceAndGivesThePieceItsPicture) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Start(seed);
        std::set<ChangingEnvironment*> targets;
        for (size_t k = 0; k < 3; ++k) {
            auto* object = TargetOf(Piece(k));
            ASSERT_NE(object, nullptr) << "seed " << seed;
            // The set drops duplicates, so two pieces sharing one object would leave fewer than
            // three entries.
            targets.insert(object);
            EXPECT_TRUE(object->IsChangedSprite());
            EXPECT_EQ(object->m_Sprite->color, ChangingEnvironment::DIM);
            EXPECT_EQ(Piece(k)->SpriteRenderer()->sprite(), object->CurrentSprite()) << "its own object's picture";
            EXPECT_TRUE(Piece(k)->DefaultPosition->gameObject()->activeSelf());
        }
        EXPECT_EQ(targets.size(), 3u) << "every piece has an object of its own, seed " << seed;
        // Counts over all four objects, because the set above holds just the pieces' targets and
        // would not show a fourth object dimmed by mistake.
        const auto dimmed = std::count_if(level->m_ChangingEnvironment.begin(), level->m_ChangingEnvironment.end(),
                                          [](auto& ref) { return ref->IsChangedSprite(); });
        EXPECT_EQ(dimmed, 3) << "seed " << seed;
        EXPECT_EQ(level->CurrentChangingEnvironment().size(), 3u);
        ASSERT_NE(Undimmed(), nullptr);
        EXPECT_EQ(Undimmed()->m_Sprite->color, Engine::Color::white());
        // The next start begins from whole objects, as after a played level.
        for (size_t k = 0; k < 3; ++k) TargetOf(Piece(k))->ResetTile();
        // Takes the level through being disabled and enabled before StartLevel is called on it
        // again with the next seed.
        level->gameObject()->SetActive(false);
        level->gameObject()->SetActive(true);
    }
}

// Follows the first repair step by step for its effects, then does the other two at once and
// follows the ending: panel away, level ready, vehicle driving, level complete, map cleared.
TEST_F(LandscapeLevel, EachPictureMendsItsOwnObjectAndTheLastEndsTheLevel) {
    Start();
    auto* object = TargetOf(Piece(0));
    DropAt(Piece(0), object->transform()->position());
    Step();
    EXPECT_FALSE(object->IsChangedSprite());
    EXPECT_EQ(object->m_Sprite->color, Engine::Color::white());
    EXPECT_TRUE(object->m_PutDetailSplash->isEmitting());
    EXPECT_TRUE(Playing("vn_qiv-46"));
    EXPECT_TRUE(Playing("bell", Zelq::StreamGroup::FX));
    EXPECT_FALSE(WrongVoicePlaying());
    EXPECT_EQ(Piece(0)->SpriteRenderer()->sprite(), nullptr);
    EXPECT_EQ(level->CurrentChangingEnvironment().size(), 2u);
    // These five steps are 0.625 s, still within the splash's second. The four further down bring
    // the wait past 1 s, and as the particle system itself would run for 60 s, it must have been
    // stopped by the repair.
    Step(5);
    EXPECT_FALSE(Piece(0)->DefaultPosition->gameObject()->activeSelf()) << "its place on the panel goes";
    EXPECT_TRUE(object->m_PutDetailSplash->isEmitting());
    Step(4);
    EXPECT_FALSE(object->m_PutDetailSplash->isEmitting()) << "the splash stops after a second";

    // No step runs between these drops, so the last two repairs fall into the same moment, and the
    // list is expected to be empty before time moves on.
    for (size_t k = 1; k < 3; ++k) DropAt(Piece(k), TargetOf(Piece(k))->transform()->position());
    EXPECT_EQ(level->CurrentChangingEnvironment().size(), 0u);
    StepUntil([&] { return ready > 0; }, 20, 0.125f);
    EXPECT_EQ(ready, 1);
    // Ready is raised after the panel's shrinking, so the scale is already 0 at this point without
    // further steps.
    EXPECT_NEAR(level->m_PanelDragNDrop->localScale().x, 0, 1e-3f) << "the panel has shrunk away";
    ASSERT_TRUE(StepUntil([&] { return level->m_Transport->IsMove(); }, 20, 0.125f)) << "the vehicle drives";
    EXPECT_EQ(complete, 0);
    ASSERT_TRUE(StepUntil([&] { return complete > 0; }, 200, 0.125f));
    // Complete is raised before the clearing has finished, so 1.5 s more are given for it. The
    // objects end at scale 0, while the tiles and the vehicle end switched off.
    Step(12);
    for (auto& ref : level->m_ChangingEnvironment)
        EXPECT_NEAR(ref->transform()->localScale().x, 0, 1e-3f) << "the objects are cleared with the map";
    for (auto& tile : level->m_GroundTiles) EXPECT_FALSE(tile->gameObject()->activeSelf());
    EXPECT_FALSE(level->m_Transport->gameObject()->activeSelf());
}

TEST_F(LandscapeLevel, AnotherObjectSaysTryAgainWhetherDimOrMended) {
    Start();
    // Piece 2's object is mended first, so it can be tried as a whole object.
    auto* mended = TargetOf(Piece(2));
    DropAt(Piece(2), mended->transform()->position());
    Step(5);  // the praise has ended
    const std::vector<std::pair<const char*, ChangingEnvironment*>> rows{
        {"another dimmed object", TargetOf(Piece(1))},
        {"an object that was never dimmed", Undimmed()},
        {"a mended object", mended},
    };
    for (const auto& [what, object] : rows) {
        ASSERT_NE(object, nullptr) << what;
        // Taken before the drop because the rows differ: the first object is dim and the others
        // are whole, and a refused drop must leave either as it was.
        const bool wasDim = object->IsChangedSprite();
        // The same piece serves all rows, which works because a refusal leaves it its picture.
        // DropAt sets its position outright, so it does not matter how far it has glided home.
        DropAt(Piece(0), object->transform()->position());
        Step();
        EXPECT_TRUE(WrongVoicePlaying()) << what;
        // Meaningful because the praise for piece 2 was waited out before the rows began.
        EXPECT_FALSE(Playing("vn_qiv-46")) << what;
        EXPECT_EQ(object->IsChangedSprite(), wasDim) << what;
        EXPECT_NE(Piece(0)->SpriteRenderer()->sprite(), nullptr) << what;
        EXPECT_EQ(level->CurrentChangingEnvironment().size(), 2u) << what;
        // Without this wait the voice of one row could still be playing in the next and make its
        // check pass by itself.
        Step(5);  // the voice has ended
    }
    EXPECT_EQ(ready, 0);
}

// Calls SetSprite without starting the level, so the expected numbers depend on the picture, the
// slot and the home alone.
TEST_F(LandscapeLevel, APictureIsFittedIntoItsSlotAndCentredWhateverItsPivot) {
    struct Row {
        const char* what;
        std::shared_ptr<Engine::Sprite> sprite;
        float m;             // the picture's larger side in world units
        // The pivot minus (0.5, 0.5), whatever the picture's size: a pivot of (0.25, 0) gives
        // (-0.25, -0.5).
        Vector3 homeOffset;  // from the home's place at creation
    };
    const std::vector<Row> rows{
        {"wide, centred", Picture(200, 100), 2, {0, 0, 0}},
        {"tall, pivot at the bottom left quarter", Picture(100, 400, {0.25f, 0}), 4, {-0.25f, -0.5f, 0}},
        {"small square, pivot at the top right", Picture(50, 50, {1, 1}), 0.5f, {0.5f, 0.5f, 0}},
    };
    auto* piece = Piece(0);
    // Read before the first fit. The rows all add to this one value, so a shift left over from an
    // earlier picture would show: the third row expects +0.5 from here, not from the second row's
    // -0.25.
    const Vector3 home = piece->DefaultPosition->localPosition();
    // In a row on the same piece: each fit starts from the piece as made.
    for (const auto& row : rows) {
        piece->SetSprite(row.sprite);
        EXPECT_EQ(piece->SpriteRenderer()->sprite(), row.sprite) << row.what;
        // The larger side is brought to the slot's 1.2 units: 2 units give 0.6, 4 give 0.3, and
        // 0.5 is enlarged to 2.4. The z scale of a fitted piece is 0, and ResetTile brings it back
        // to 1.
        ExpectNear(piece->transform()->localScale(), {SLOT / row.m, SLOT / row.m, 0}, row.what);
        // The box is in the piece's local units, so it grows as the scale falls: 2 * 1.2 = 2.4,
        // which at scale 0.6 covers 1.44 world units. The product is the same for the other rows.
        EXPECT_NEAR(piece->m_Collider->size.x, row.m * SLOT, 1e-4f) << row.what;
        EXPECT_NEAR(piece->m_Collider->size.y, row.m * SLOT, 1e-4f) << row.what;
        ExpectNear(piece->DefaultPosition->localPosition(), home + row.homeOffset, row.what);
        ExpectNear(piece->transform()->localPosition(), {0, 0, 0}, row.what);
    }
    piece->ResetTile();
    ExpectNear(piece->DefaultPosition->localPosition(), home, "reset");
    ExpectNear(piece->transform()->localScale(), {1, 1, 1}, "reset");
    EXPECT_NEAR(piece->m_Collider->size.x, SLOT, 1e-4f);
}

TEST_F(LandscapeLevel, ADraggedPictureGrowsToFullSizeAndShrinksBackOnceHome) {
    Start();
    auto* piece = Piece(1);
    const Vector3 fitted = piece->transform()->localScale();
    const Vector3 other = Piece(0)->transform()->localScale();
    // The test needs a picture that was shrunk, or growing to full size would change nothing.
    ASSERT_LT(fitted.x, 0.99f);
    const Vector3 from = piece->transform()->position();
    // Goes through queued pointer input and not through DropAt, because the growth belongs to a
    // real drag.
    Engine::Input::QueuePointerDown(0, Screen(from));
    Step(5);  // 0.625 s
    ASSERT_TRUE(piece->IsDragged());
    ExpectNear(piece->transform()->localScale(), {1, 1, 1}, "grown while dragged");
    ExpectNear(Piece(0)->transform()->localScale(), other, "the other pieces stay as they are");
    // Let go over empty ground: it glides home, then shrinks back.
    const Vector3 away{5, -1, 0};
    Engine::Input::QueuePointerMove(0, Screen(away));
    // Lets the move be handled before the release is queued, so the piece is let go at the new
    // point.
    Step(2);
    Engine::Input::QueuePointerUp(0, Screen(away));
    Step(2);
    // Only 0.25 s have passed since the release, half of the glide, and the shrink waits for the
    // glide to end.
    EXPECT_GT(piece->transform()->localScale().x, 0.99f) << "still full size on the way home";
    Step(8);  // the glide home and the shrink take half a second each
    ExpectNear(piece->transform()->localScale(), fitted, "back to its fitted size");
    ExpectNear(piece->transform()->position(), from, "home");
}

}  // namespace
