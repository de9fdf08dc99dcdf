/*
 * Checks how queued pointer, button and wheel events become the input state of a frame. Each test
 * queues events and then steps frames. A step applies the events that fit in that frame and holds
 * back those that would overwrite a touch that has just ended or a button that has just changed;
 * these are applied in the next frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {
class InputTest : public ZelqTest::EngineTest {};
}  // namespace

TEST_F(InputTest, AMoveAfterTheReleaseInTheSameFrameLeavesTheEndedTouchWhereItWasLifted) {
    Input::QueuePointerDown(0, {10, 10});
    StepFrames(1);
    Input::QueuePointerMove(0, {20, 10});
    Input::QueuePointerUp(0, {30, 10});
    Input::QueuePointerMove(0, {300, 200});  // the mouse goes on after the lift
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{30, 10}));
    EXPECT_EQ(Input::mousePosition(), (Vector2{30, 10}));
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), (Vector2{300, 200})) << "the move is applied once the touch has gone";
}

TEST_F(InputTest, AQuickLiftAndPressStartsTheNewTouchWhereThePressWas) {
    Input::QueuePointerDown(0, {10, 10});
    StepFrames(1);
    // The lift at 15 ends the old touch in the first step, and what is queued after it waits. The
    // second step applies the press at 100 and the move to 110, so the new touch begins at 110
    // with a delta of 10.
    Input::QueuePointerUp(0, {15, 10});
    Input::QueuePointerMove(0, {100, 100});
    Input::QueuePointerDown(0, {100, 100});
    Input::QueuePointerMove(0, {110, 100});
    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{15, 10}));
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{110, 100}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 0}));
}

TEST_F(InputTest, RightAndMiddleButtonsAreTheMouseOwnAndMakeNoTouches) {
    Input::QueueMouseButton(2, true, {40, 50});
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_TRUE(Input::GetMouseButton(2));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), (Vector2{40, 50}));
    // Down holds for the frame of the press alone, while the held state lasts until the release.
    StepFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(2));
    EXPECT_TRUE(Input::GetMouseButton(2));
    // A click within one frame still spans two: down now, up in the next.
    Input::QueueMouseButton(2, false, {40, 50});
    Input::QueueMouseButton(2, true, {40, 50});
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(2));
    EXPECT_FALSE(Input::GetMouseButton(2));
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
}

TEST_F(InputTest, TheWheelAxisHoldsThisFrameNotchesOnly) {
    Input::QueueMouseWheel(1);
    Input::QueueMouseWheel(2);
    StepFrames(1);
    // One notch counts as 0.1, and the notches of a frame add up: (1 + 2) * 0.1 = 0.3.
    EXPECT_FLOAT_EQ(Input::mouseScrollWheel(), 0.3f);
    StepFrames(1);
    EXPECT_EQ(Input::mouseScrollWheel(), 0.0f);
    Input::QueueMouseWheel(-0.5f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::mouseScrollWheel(), -0.05f);
}
