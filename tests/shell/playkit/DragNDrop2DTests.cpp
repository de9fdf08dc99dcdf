/*
 * Plays pointer presses, moves and releases against draggable items and checks position, drag
 * state and event order frame by frame. An item first glides to the finger, takes the shared slot
 * one frame after arriving, then follows directly until released, and finally glides home or to
 * its target. The slot is static, so it links all items: while one holds it, presses on others are
 * refused. The fixture supplies the camera for screen coordinates, and its listeners write events
 * to a common log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "shell/playkit/drag/DragNDrop2D.h"
#include "support/EngineTest.h"

using Engine::Vector2;
using Engine::Vector3;
using PlayIC::DragNDrop2D;

namespace {
class Dragging : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        ZelqTest::EngineTest::SetUp();
        auto* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Engine::Camera>();  // 72 pixels per unit, origin at the screen centre
    }
    // Builds an item with a collider for the pointer to hit. The linear curve and 0.5 s duration
    // make each 0.125 s frame a quarter of a glide, so positions can be worked out by hand.
    DragNDrop2D* Item(const std::string& name, Vector3 at) {
        auto* go = Engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<Engine::BoxCollider2D>();
        auto* d = go->AddComponent<DragNDrop2D>();
        d->m_MovementAnimation.Curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        d->m_MovementAnimation.Duration = 0.5f;
        d->OnBeginDrag.AddListener([this](DragNDrop2D* i) { log.push_back("begin " + i->name()); });
        d->OnEndDrag.AddListener([this](DragNDrop2D* i) { log.push_back("end " + i->name()); });
        d->OnPointerUpEvent.AddListener([this](DragNDrop2D* i) { log.push_back("up " + i->name()); });
        d->OnMovementToTargetComplete.AddListener([this](DragNDrop2D* i) { log.push_back("target " + i->name()); });
        return d;
    }
    // Turns a world position into the pixel position the pointer queue expects. World {2, 0}
    // becomes 640 + 2 * 72 = 784 across and 360 up.
    static Vector2 Screen(Vector2 w) { return {640 + w.x * 72, 360 + w.y * 72}; }
    // Positions pass through pixels and back and through the glide's interpolation, so small
    // rounding differences are allowed.
    static void Near(Vector3 got, Vector3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
        EXPECT_NEAR(got.z, want.z, 1e-3f);
    }
    // Events of all items in order of arrival, written as kind and name, so tests can check order
    // as well as presence.
    std::vector<std::string> log;
};
}  // namespace

TEST_F(Dragging, AnItemGlidesToTheFingerFollowsItAndGlidesHome) {
    auto* item = Item("piece", {0, 0, 2});
    Engine::Input::QueuePointerDown(0, Screen({0, 0}));
    StepFrames(1, 0.125f);
    EXPECT_TRUE(item->IsDragged());
    EXPECT_EQ(log, std::vector<std::string>{"begin piece"});
    // The finger moves while the glide is running. The start stays at x = 0 and the end follows
    // the finger, so halfway through the item is at 0 + 0.5 * 2 = 1.
    Engine::Input::QueuePointerMove(0, Screen({2, 0}));
    StepFrames(1, 0.125f);  // t = 0.5 of the glide toward the finger at x = 2
    Near(item->transform()->position(), {1, 0, 2});
    StepFrames(2, 0.125f);  // t = 1: arrived
    Near(item->transform()->position(), {2, 0, 2});
    EXPECT_EQ(DragNDrop2D::DraggedItem(), nullptr) << "the slot is taken one frame after arriving";
    StepFrames(1, 0.125f);
    EXPECT_EQ(DragNDrop2D::DraggedItem(), item);
    // Once the slot is held there is no more smoothing: a single frame brings the item all the way
    // to the finger.
    Engine::Input::QueuePointerMove(0, Screen({3, 1}));
    StepFrames(1, 0.125f);
    Near(item->transform()->position(), {3, 1, 2});  // follows, z kept
    Engine::Input::QueuePointerUp(0, Screen({3, 1}));
    StepFrames(1, 0.125f);
    EXPECT_FALSE(item->IsDragged());
    EXPECT_EQ(DragNDrop2D::DraggedItem(), nullptr);
    // The slot is free right after the release, but the end event waits until the glide home is
    // over. That is why "up" comes before "end" in the log.
    EXPECT_TRUE(StepUntil([&] { return log.size() == 3; }, 20, 0.125f));
    EXPECT_EQ(log, (std::vector<std::string>{"begin piece", "up piece", "end piece"}));
    Near(item->transform()->position(), {0, 0, 2});
}

TEST_F(Dragging, OnlyOneItemHoldsTheSlotAndMoveToTargetReplacesTheReturn) {
    auto* a = Item("a", {0, 0, 0});
    auto* b = Item("b", {3, 0, 0});
    b->TargetPosition->SetPosition({-4, 2, 0});
    Engine::Input::QueuePointerDown(0, Screen({0, 0}));
    // Six frames cover the glide, which arrives on the fourth, and the extra frame before the slot
    // is taken, with one to spare.
    StepFrames(6, 0.125f);
    ASSERT_EQ(DragNDrop2D::DraggedItem(), a);
    // A second pointer id, so that pressing b does not disturb the finger that is holding a.
    Engine::Input::QueuePointerDown(1, Screen({3, 0}));
    StepFrames(1, 0.125f);
    EXPECT_FALSE(b->IsDragged()) << "refused while another item holds the slot";
    Engine::Input::QueuePointerUp(1, Screen({3, 0}));
    StepFrames(1, 0.125f);
    // a released over its target: the game sends it there from the release listener.
    a->OnPointerUpEvent.AddListener([](DragNDrop2D* i) { i->MoveToTarget(); });
    a->TargetPosition->SetPosition({5, 5, 0});
    // The listener calls MoveToTarget during the release itself, so the glide to {5, 5, 0} takes
    // the place of the one home. The target was moved beforehand because the item is sent there at
    // once.
    Engine::Input::QueuePointerUp(0, Screen({0, 0}));
    StepFrames(1, 0.125f);
    // back() needs a log that is not empty; "begin a" has been there since the press.
    EXPECT_TRUE(StepUntil([&] { return log.back() == "target a"; }, 20, 0.125f));
    Near(a->transform()->position(), {5, 5, 0});
    EXPECT_EQ(std::count(log.begin(), log.end(), "end a"), 0) << "the cut return glide raises no end-drag event";
}

TEST_F(Dragging, ADisabledItemGivesUpTheSlot) {
    auto* a = Item("a", {0, 0, 0});
    auto* b = Item("b", {3, 0, 0});
    Engine::Input::QueuePointerDown(0, Screen({0, 0}));
    StepFrames(6, 0.125f);
    ASSERT_EQ(DragNDrop2D::DraggedItem(), a);
    // Deactivation in mid-drag must clear the static slot. If it stayed with a, later presses on b
    // would be refused.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(DragNDrop2D::DraggedItem(), nullptr);
    EXPECT_FALSE(a->IsDragged());
    // Lifts the finger that was still down from the first drag, so the next press counts as a new
    // one.
    Engine::Input::QueuePointerUp(0, Screen({0, 0}));
    StepFrames(1, 0.125f);
    Engine::Input::QueuePointerDown(0, Screen({3, 0}));
    StepFrames(1, 0.125f);
    EXPECT_TRUE(b->IsDragged()) << "another item can be picked up";
    // Not interactable: presses are ignored, but a release still ends a drag in progress.
    b->SetInteractable(false);
    Engine::Input::QueuePointerUp(0, Screen({3, 0}));
    StepFrames(1, 0.125f);
    EXPECT_FALSE(b->IsDragged());
    Engine::Input::QueuePointerDown(0, Screen({3, 0}));
    StepFrames(1, 0.125f);
    EXPECT_FALSE(b->IsDragged());
}

// An item without markers gets its own, named after it and placed where it stands. They have no
// parent, because a marker under the item would move along with it and the way home would be lost.
TEST_F(Dragging, MissingMarkersAreMadeWhereTheItemStands) {
    auto* item = Item("leaf", {1, 2, 0});
    ASSERT_TRUE(item->DefaultPosition);
    EXPECT_EQ(item->DefaultPosition->name(), "leaf Default Position");
    EXPECT_EQ(item->TargetPosition->name(), "leaf Target Position");
    EXPECT_EQ(item->DefaultPosition->position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(item->DefaultPosition->parent(), nullptr);
}
