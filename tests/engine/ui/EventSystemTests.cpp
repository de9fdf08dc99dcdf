/*
 * Checks how touches are routed to interface objects: which object is hit, which handler receives
 * each event, and in what order. The fixture creates an event system before each test and offers
 * down, move and up helpers that queue one input and step frames, so each phase is handled before
 * the next is queued. Recorder components append "name:event" strings to a shared log, and most
 * tests compare that log whole, so an extra event fails as surely as a missing one. Others query
 * the raycasts directly, without any press, to check stacking, scaling and hit areas.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "support/EngineTest.h"
#include "UiTestScene.h"

using namespace Engine;
using namespace Engine::UI;
using ZelqTest::MakeBox;
using ZelqTest::MakeCanvas;
using ZelqTest::Recorder;
using Events = std::vector<std::string>;

class EventSystemTest : public ZelqTest::EngineTest {
protected:
    // The base fixture is set up first, then the event system, so tests only need to add canvases
    // and boxes.
    void SetUp() override {
        EngineTest::SetUp();
        ZelqTest::MakeEventSystem();
    }
    void Down(Vector2 p) {
        Input::QueuePointerDown(0, p);
        StepFrames();
    }
    void Move(Vector2 p) {
        Input::QueuePointerMove(0, p);
        StepFrames();
    }
    void Up(Vector2 p) {
        Input::QueuePointerUp(0, p);
        StepFrames();
    }
    // Recorders keep its address. As a fixture member it starts empty for each test and outlives
    // TearDown, which a local in the test body would not.
    Events log;
};

TEST_F(EventSystemTest, TapDeliversEnterDownUpClickExitInOrder) {
    auto* canvas = MakeCanvas("Canvas");
    auto* box = MakeBox("A", canvas->transform(), {100, 100}, {50, 50});
    // Passing false keeps drag and drop events out of the log, so tests about plain presses can
    // ignore them.
    box->AddComponent<Recorder>(&log, false);
    Down({100, 100});
    EXPECT_EQ(log, (Events{"A:enter", "A:down"}));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    Up({100, 100});
    // Lifting the finger also ends the hover, so the exit comes last, after the click.
    EXPECT_EQ(log, (Events{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, ReleaseAwayFromThePressedObjectDoesNotClick) {
    auto* canvas = MakeCanvas("Canvas");
    MakeBox("A", canvas->transform(), {100, 100}, {50, 50})->AddComponent<Recorder>(&log, false);
    MakeBox("B", canvas->transform(), {300, 100}, {50, 50})->AddComponent<Recorder>(&log, false);
    Down({100, 100});
    Move({300, 100});
    Up({300, 100});
    // The up still goes to A, where the press began, although the finger is over B by then. B gets
    // only enter and exit, and neither gets a click.
    EXPECT_EQ(log, (Events{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndEndsWithDropAndEndDrag) {
    auto* canvas = MakeCanvas("Canvas");
    auto* a = MakeBox("A", canvas->transform(), {100, 100}, {50, 50})->AddComponent<Recorder>(&log);
    MakeBox("B", canvas->transform(), {300, 100}, {50, 50})->AddComponent<Recorder>(&log);
    Down({100, 100});
    Move({105, 100});  // under the 10 pixel threshold: no drag yet
    EXPECT_EQ(log, (Events{"A:enter", "A:down"}));
    // 20 pixels from the press, so the drag begins, with the first drag event in the same step. A
    // spans 75 to 125, so the finger is still inside it and no exit is logged.
    Move({120, 100});
    EXPECT_EQ(log, (Events{"A:enter", "A:down", "A:begin-drag", "A:drag"}));
    // The delta is measured from the previous position, not from the press: 120 - 105 = 15.
    EXPECT_EQ(a->lastDragDelta, Vector2(15, 0));
    Move({300, 100});
    Up({300, 100});
    // Hover keeps following the finger during the drag, while drag events stay with A. On release
    // the drop reaches B before A hears that its drag ended, so B can act on the drop while the
    // drag is still open.
    EXPECT_EQ(log, (Events{"A:enter", "A:down", "A:begin-drag", "A:drag", "A:exit", "B:enter", "A:drag", "A:up", "B:drop",
                           "A:end-drag", "B:exit"}));
}

TEST_F(EventSystemTest, LaterSiblingIsOnTopAndDownBubblesToTheHandler) {
    auto* canvas = MakeCanvas("Canvas");
    MakeBox("Under", canvas->transform(), {100, 100}, {80, 80})->AddComponent<Recorder>(&log, false);
    auto* over = MakeBox("Over", canvas->transform(), {100, 100}, {80, 80});
    over->AddComponent<Recorder>(&log, false);
    MakeBox("Child", over->transform(), {40, 40}, {10, 10});  // no handler: events go to its parent
    Down({100, 100});
    Up({100, 100});
    // Under covers the same 60 to 140 square yet logs nothing: the topmost object's handler takes
    // the whole tap, and it does not pass on to siblings below.
    EXPECT_EQ(log, (Events{"Over:enter", "Over:down", "Over:up", "Over:click", "Over:exit"}));
}

TEST_F(EventSystemTest, GroupThatDoesNotBlockRaycastsAndNonTargetsLetPointersThrough) {
    auto* canvas = MakeCanvas("Canvas");
    MakeBox("Under", canvas->transform(), {100, 100}, {80, 80})->AddComponent<Recorder>(&log, false);
    auto* ghost = MakeBox("Ghost", canvas->transform(), {100, 100}, {80, 80});
    ghost->AddComponent<Recorder>(&log, false);
    // The group setting takes its object out of hit testing, while raycastTarget below does so for
    // a single graphic. Both boxes lie above Under, so the press reaches it only if both are
    // skipped.
    ghost->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* glass = MakeBox("Glass", canvas->transform(), {100, 100}, {80, 80});
    glass->AddComponent<Recorder>(&log, false);
    glass->GetComponent<UI::Image>()->raycastTarget = false;
    Down({100, 100});
    EXPECT_EQ(log, (Events{"Under:enter", "Under:down"}));
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsHitFirstWhateverItsCreationOrder) {
    // The canvas meant to be on top is created first, so a result that merely followed creation
    // order would come out reversed.
    auto* top = MakeCanvas("Top", 10);
    auto* bottom = MakeCanvas("Bottom", -5);
    MakeBox("TopBox", top->transform(), {100, 100}, {80, 80})->AddComponent<Recorder>(&log, false);
    MakeBox("BottomBox", bottom->transform(), {100, 100}, {80, 80})->AddComponent<Recorder>(&log, false);
    auto hits = EventSystem::RaycastAll({100, 100});
    // The entries are indexed next, so a wrong count has to stop the test here.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "TopBox");
    // -10 is below the other canvas's -5, so the order flips at the next raycast without stepping
    // a frame.
    top->SetSortingOrder(-10);
    EXPECT_EQ(EventSystem::RaycastAll({100, 100})[0].gameObject->name(), "BottomBox");
    // The first hit alone is the same topmost one; off every box there is none.
    ASSERT_TRUE(EventSystem::RaycastFirst({100, 100}));
    EXPECT_EQ(EventSystem::RaycastFirst({100, 100})->gameObject->name(), "BottomBox");
    EXPECT_FALSE(EventSystem::RaycastFirst({500, 500}));
}

TEST_F(EventSystemTest, NestedCanvasWithOverrideSortingSortsOnItsOwn) {
    auto* low = MakeCanvas("Low", 0);
    auto* high = MakeCanvas("High", 5);
    MakeBox("HighBox", high->transform(), {100, 100}, {80, 80});
    auto* nested = MakeBox("Nested", low->transform(), {100, 100}, {80, 80});
    auto* nc = nested->AddComponent<Canvas>();
    // On its own the order has no effect: the nested canvas still sorts with Low at 0, under High
    // at 5. Once it overrides, its 9 beats that 5.
    nc->SetSortingOrder(9);
    EXPECT_EQ(EventSystem::RaycastAll({100, 100})[0].gameObject->name(), "HighBox");  // part of "Low" until it overrides
    nc->SetOverrideSorting(true);
    EXPECT_EQ(EventSystem::RaycastAll({100, 100})[0].gameObject->name(), "Nested");
}

TEST_F(EventSystemTest, PressOffTheInterfaceGoesToTheFallbackForTheWholePress) {
    auto* canvas = MakeCanvas("Canvas");
    MakeBox("A", canvas->transform(), {100, 100}, {50, 50})->AddComponent<Recorder>(&log, false);
    // The fallback is static and outlasts this test, and the one set here refers to a local
    // vector, so the previous one is put back at the end. The checks in between are EXPECTs, which
    // let the test run on to that line even when they fail.
    PointerFallback previous = EventSystem::GetFallback();
    std::vector<PointerPhase> phases;
    EventSystem::SetFallback([&](const PointerFallbackEvent& e) { phases.push_back(e.phase); });
    Down({500, 500});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
    Move({100, 100});  // over the interface now, but the press began elsewhere
    // The two queries differ on purpose: this one asks whether the interface owns the press, the
    // next only whether the finger lies over it. Where the press began decides the owner until
    // release.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::IsPointerOverInterface(0)) << "it lies over the interface all the same";
    Up({100, 100});
    EXPECT_EQ(phases, (std::vector<PointerPhase>{PointerPhase::Began, PointerPhase::Moved, PointerPhase::Ended}));
    EXPECT_TRUE(log.empty());
    phases.clear();
    // The reverse case: a press that starts on the box belongs to the interface, so the fallback
    // hears nothing.
    Down({100, 100});
    Up({100, 100});
    EXPECT_TRUE(phases.empty());
    EventSystem::SetFallback(previous);
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
    auto* canvas = MakeCanvas("Canvas");
    auto* go = MakeBox("Button", canvas->transform(), {100, 100}, {50, 50});
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto tap = [&] {
        Down({100, 100});
        Up({100, 100});
    };
    tap();
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 1);
    // The button is enabled again before the group is disabled, so the group alone accounts for
    // the next tap being ignored.
    button->SetInteractable(true);
    // The group sits on the canvas object, an ancestor of the button, which shows that the setting
    // reaches down the hierarchy.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    tap();
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, WithoutAnEventSystemTheInterfaceTakesNoPointers) {
    auto* canvas = MakeCanvas("Canvas");
    MakeBox("A", canvas->transform(), {100, 100}, {50, 50})->AddComponent<Recorder>(&log, false);
    // Removes the one made in SetUp at once, so it is gone before the first press is queued.
    DestroyImmediate(EventSystem::current()->gameObject());
    Down({100, 100});
    Up({100, 100});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, CanvasScalerMapsScreenPixelsToCanvasUnits) {
    Screen::SetSize(1400, 1400);
    auto* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {700, 700};
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    MakeBox("A", canvas->transform(), {100, 100}, {50, 50})->AddComponent<Recorder>(&log, false);
    // No frame is stepped in this test, so the scaler's result has to be applied by hand before
    // anything is measured.
    Canvas::ForceUpdateCanvases();
    // 1400 / 700 = 2 on both axes, so the canvas measures 1400 / 2 = 700 units a side.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(canvas->gameObject()->rectTransform()->rect().size(), Vector2(700, 700));
    // In pixels the box centre moves to 100 * 2 = 200 and its width becomes 50 * 2 = 100.
    EXPECT_TRUE(EventSystem::RaycastAll({100, 100}).empty());  // the box now sits at 150..250 pixels
    EXPECT_EQ(EventSystem::RaycastAll({200, 200}).size(), 1u);
}

TEST_F(EventSystemTest, AnElementShrunkAwayTakesNoHitsAndOneFlatInDepthStillDoes) {
    auto* canvas = MakeCanvas("Canvas");
    auto* below = MakeBox("Below", canvas->transform(), {100, 100}, {50, 50});
    auto* gone = MakeBox("Gone", canvas->transform(), {100, 100}, {50, 50});
    // Gone is the later sibling and would be hit first at full size; at zero scale it must not
    // appear in the list at all.
    gone->transform()->SetLocalScale({0, 0, 0});
    auto hits = EventSystem::RaycastAll({100, 100});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, below);
    // Grown in the screen plane, no depth: hit across its grown size, and only there.
    gone->transform()->SetLocalScale({2, 2, 0});
    // Twice 50 is 100 wide, so Gone spans 50 to 150 while Below ends at 125: x = 140 hits Gone
    // alone and 160 misses both. A zero depth scale leaves the transform without a 3D inverse, and
    // the hit must work regardless.
    EXPECT_EQ(EventSystem::RaycastAll({140, 100}).size(), 1u);
    EXPECT_EQ(EventSystem::RaycastAll({140, 100})[0].gameObject, gone);
    EXPECT_TRUE(EventSystem::RaycastAll({160, 100}).empty());
}
