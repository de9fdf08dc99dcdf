// The shape puzzle on a stepped clock with injected touches: shapes show in their places, fly out
// after a real second, settle on a fitting free place only once the finger lets go, refuse a taken
// or foreign place, the place sounds cycle across pictures, three normal pictures lead to a hard
// one that ends the game with the overlay, and a shape that finds no free place waits at the side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/GamesTest.h"
#include "games/puzzleshape/PuzzlePart.h"
#include "games/puzzleshape/PuzzleShapeController.h"
#include "games/puzzleshape/PuzzleShapeItem.h"
#include "games/puzzleshape/TargetZone.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/playkit/drag/DragNDrop2D.h"

namespace {
using PuzzleShape::PuzzlePart;
using PuzzleShape::PuzzleShapeController;
using PuzzleShape::PuzzleShapeItem;
using PuzzleShape::TargetZone;

PuzzleShape::TargetZone* Zone(Engine::Transform* parent, const std::string& name, Engine::Vector2 at) {
    auto* go = Engine::GameObject::Create(name, parent);
    go->transform()->SetPosition({at.x, at.y, 1});  // behind the shapes, so a press finds the shape
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.6f, 0.6f};
    return go->AddComponent<TargetZone>();
}

PuzzlePart* Shape(Engine::Transform* parent, const std::string& name, Engine::Vector2 waiting, std::vector<TargetZone*> places) {
    auto* go = Engine::GameObject::Create(name, parent);
    go->transform()->SetPosition({waiting.x, waiting.y, 0});
    auto* look = go->AddComponent<Engine::SpriteRenderer>();
    auto* circle = go->AddComponent<Engine::CircleCollider2D>();
    circle->isTrigger = true;
    circle->radius = 0.3f;
    auto* drag = go->AddComponent<PlayIC::DragNDrop2D>();
    auto* part = go->AddComponent<PuzzlePart>();
    part->m_SpriteRenderer = look;
    part->m_DragNDrop2D = drag;
    for (auto* p : places) part->m_TargetZone.emplace_back(p);
    return part;
}

class ShapePuzzle : public GamesTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        for (const char* sound : {"puzzle 1", "puzzle 2", "puzzle 3", "chimes2"}) Clip(sound, 0.25f);
    }
    // A picture (inactive) of the given shapes, made by `fill` under it.
    static PuzzleShapeItem* Picture(const std::string& name,
                                    const std::function<void(Engine::Transform*, PuzzleShapeItem*)>& fill) {
        auto* go = Engine::GameObject::Create(name);
        go->SetActive(false);
        auto* item = go->AddComponent<PuzzleShapeItem>();
        item->m_ColorForParts = {Engine::Color{1, 0, 0, 1}, Engine::Color{0, 1, 0, 1}, Engine::Color{0, 0, 1, 1}};
        auto* light = Engine::GameObject::Create("Light", go->transform());
        item->m_Light = light;
        fill(go->transform(), item);
        return item;
    }
    // One circle at the left waiting at (-4, y) with its place at (2, y).
    static PuzzleShapeItem* OneShapePicture(const std::string& name) {
        return Picture(name, [](Engine::Transform* t, PuzzleShapeItem* item) {
            auto* zone = Zone(t, "Place", {2, 0});
            item->m_PuzzleParts.emplace_back(Shape(t, "Circle", {-4, 0}, {zone}));
        });
    }
    // Holds the shape at `to` until the glide to the finger is over, checks it is not placed yet,
    // and lets go.
    // `frame` seconds a frame: at 60 frames a second, as the program runs, the glide home has
    // hardly begun by the first physics step after the release.
    void Drag(PuzzlePart* part, Engine::Vector2 to, float frame = 1.0f / 60) {
        const Engine::Vector3 from = part->transform()->position();
        Engine::Input::QueuePointerDown(0, Screen(from));
        StepFrames(1, frame);
        Engine::Input::QueuePointerMove(0, Screen({to.x, to.y, 0}));
        StepFrames(static_cast<int>(0.75f / frame), frame);
        EXPECT_TRUE(part->m_DragNDrop2D->IsDragged()) << part->gameObject()->name() << " follows the finger";
        EXPECT_FALSE(part->IsCollect()) << part->gameObject()->name() << " settled under the finger";
        Engine::Input::QueuePointerUp(0, Screen({to.x, to.y, 0}));
        StepFrames(1, frame);
    }
    void WaitForPlay(PuzzlePart* part) {
        ASSERT_TRUE(StepUntil([&] { return part->Interactable(); }, 40, ShellTest::FRAME)) << "the shape flies out";
    }
};

TEST_F(ShapePuzzle, ShapesSettleOnAFittingFreePlaceOnlyOnceReleased) {
    PuzzleShapeItem* item = nullptr;
    TargetZone *round1 = nullptr, *round2 = nullptr, *square = nullptr;
    PuzzlePart *a = nullptr, *b = nullptr, *box = nullptr;
    OpenScene("PuzzleShape", [&] {
        item = Picture("Picture", [&](Engine::Transform* t, PuzzleShapeItem* p) {
            round1 = Zone(t, "Round 1", {1, 2});
            round2 = Zone(t, "Round 2", {1, -2});
            square = Zone(t, "Square", {3, 0});
            a = Shape(t, "Circle A", {-5, 2}, {round1, round2});
            b = Shape(t, "Circle B", {-5, -2}, {round1, round2});
            box = Shape(t, "Box", {-5, 0}, {square});
            for (auto* s : {a, b, box}) p->m_PuzzleParts.emplace_back(s);
        });
        item->gameObject()->SetActive(true);
    });
    // The picture shows whole first: each shape on a place of its own.
    EXPECT_NEAR(a->transform()->position().x, 1, 1e-4f);
    EXPECT_NEAR(b->transform()->position().y, -2, 1e-4f);
    EXPECT_NEAR(box->transform()->position().x, 3, 1e-4f);
    EXPECT_TRUE(round1->IsCollected && round2->IsCollected && square->IsCollected);
    EXPECT_FALSE(a->Interactable());

    // Real time: a paused game clock does not hold the shapes back.
    Engine::Time::SetTimeScale(0.5f);
    Step(8);
    EXPECT_FALSE(a->Interactable()) << "still on its place after one second";
    Step(8);
    Engine::Time::SetTimeScale(1);
    WaitForPlay(a);
    EXPECT_NEAR(a->transform()->position().x, -5, 1e-3f);
    EXPECT_FALSE(round1->IsCollected || round2->IsCollected || square->IsCollected) << "every place free for play";

    // A foreign place refuses the box; it glides home.
    Drag(box, {1, 2});
    Step(8);
    EXPECT_FALSE(box->IsCollect());
    EXPECT_NEAR(box->transform()->position().x, -5, 1e-3f);

    // Either circle takes either round place; a taken one refuses the second circle.
    Drag(b, {1, 2});
    EXPECT_TRUE(b->IsCollect()) << "released over a fitting free place";
    EXPECT_TRUE(round1->IsCollected);
    EXPECT_FALSE(b->Interactable());
    Step(6);
    EXPECT_NEAR(b->transform()->position().x, 1, 1e-3f);
    EXPECT_EQ(PuzzlePart::CurrentSoundIndex(), 1) << "the first place sound played";
    Drag(a, {1, 2});
    Step(6);
    EXPECT_FALSE(a->IsCollect()) << "the place is taken";
    Drag(a, {1, -2});
    EXPECT_TRUE(a->IsCollect());
    EXPECT_FALSE(item->IsComplete());
    Drag(box, {3, 0});
    EXPECT_TRUE(item->IsComplete());
    Step(3);
    EXPECT_FALSE(item->m_Light->activeSelf());
    Step(2);
    EXPECT_TRUE(item->m_Light->activeSelf()) << "the light comes 0.5 s after the last shape";
    EXPECT_EQ(PuzzlePart::CurrentSoundIndex(), 3);
}

TEST_F(ShapePuzzle, AShapeDroppedElsewhereSettlesOnAFittingPlaceItPassesOnItsWayHome) {
    PuzzlePart* part = nullptr;
    OpenScene("PuzzleShape", [&] {
        auto* item = OneShapePicture("Picture");
        part = item->m_PuzzleParts.front().Get();
        item->gameObject()->SetActive(true);
    });
    WaitForPlay(part);
    // Dropped beyond its place, the way home runs over it.
    constexpr float SMALL = 1.0f / 60;
    Drag(part, {5, 0});
    EXPECT_FALSE(part->IsCollect()) << "not over its place when let go";
    ASSERT_TRUE(StepUntil([&] { return part->IsCollect(); }, 30, SMALL));
    EXPECT_GT(part->transform()->position().x, 1) << "caught on the way, not at home";
    Step(6);
    EXPECT_NEAR(part->transform()->position().x, 2, 1e-3f);
}

TEST_F(ShapePuzzle, ThreeNormalPicturesThenTheHardOneEndsTheGame) {
    PuzzleShapeController* game = nullptr;
    OpenScene("PuzzleShape", [&] {
        auto* go = Engine::GameObject::Create("Controller");
        game = go->AddComponent<PuzzleShapeController>();
        game->m_Puzzles = {OneShapePicture("Normal 1"), OneShapePicture("Normal 2")};
        game->m_HardPuzzles = {OneShapePicture("Hard 1"), OneShapePicture("Hard 2")};
    });
    PuzzleShape::PuzzlePart::CurrentSoundIndex() = 2;  // the cycle goes on from earlier runs
    Step();
    std::vector<int> sounds;
    for (int picture = 0; picture < 4; ++picture) {
        SCOPED_TRACE(picture);
        PuzzleShapeItem* current = game->CurrentPuzzle();
        ASSERT_NE(current, nullptr);
        EXPECT_TRUE(current->gameObject()->activeSelf());
        EXPECT_EQ(game->PlaysHard(), picture == 3) << "the fourth picture is the hard one";
        EXPECT_EQ(game->Index(), picture);
        if (picture == 0) {
            EXPECT_EQ(current->gameObject()->name(), "Normal 1") << "the first as authored";
        }
        PuzzlePart* part = current->m_PuzzleParts.front().Get();
        WaitForPlay(part);
        Drag(part, {2, 0});
        Step(6);
        sounds.push_back(PuzzlePart::CurrentSoundIndex());
        Step(26);  // 3.5 s from completion, less the glide
        EXPECT_EQ(Congratulation::IsShown(), picture == 3);
    }
    EXPECT_EQ(sounds, (std::vector<int>{3, 1, 2, 3}));
    Step(40);
    EXPECT_TRUE(Congratulation::IsShown());
    EXPECT_EQ(game->Index(), 3) << "no fifth picture";
    EXPECT_TRUE(game->CurrentPuzzle()->gameObject()->activeSelf());
}

TEST_F(ShapePuzzle, AShapeWithoutAFreePlaceWaitsAtTheSideAndStillPlays) {
    PuzzlePart *first = nullptr, *second = nullptr;
    TargetZone* only = nullptr;
    OpenScene("PuzzleShape", [&] {
        auto* item = Picture("Picture", [&](Engine::Transform* t, PuzzleShapeItem* p) {
            only = Zone(t, "Only", {2, 0});
            first = Shape(t, "First", {-4, 2}, {only});
            second = Shape(t, "Second", {-4, -2}, {only});
            p->m_PuzzleParts = {first, second};
        });
        item->gameObject()->SetActive(true);
    });
    EXPECT_NEAR(first->transform()->position().x, 2, 1e-4f);
    EXPECT_NEAR(second->transform()->position().x, -4, 1e-4f) << "not stacked on the first";
    EXPECT_FALSE(second->IsCollect());
    EXPECT_TRUE(Logs().Contains("PuzzleShape: no free place for Second"));
    WaitForPlay(second);
    WaitForPlay(first);
    Drag(second, {2, 0});
    EXPECT_TRUE(second->IsCollect());
    Drag(first, {2, 0});
    Step(6);
    EXPECT_FALSE(first->IsCollect());
}

}  // namespace
