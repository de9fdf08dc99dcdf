/*
 * Runs finger tutorials frame by frame, from single gesture steps to chains and the delayed
 * FingerHelper hints. A tutorial takes a finger from the pool, drives its steps one after another
 * through tweens and gives the finger back on completion, Stop or destruction. Because a returned
 * finger may be reused at once, several tests check that a finished tutorial leaves it alone.
 * Animation lengths come from the test template in eighths of a second, so frame counts can be
 * worked out exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "shell/playkit/finger/FingerHelper.h"
#include "shell/playkit/finger/FingerManager.h"
#include "shell/playkit/finger/FingerTutorial.h"
#include "shell/playkit/finger/GestureSteps.h"
#include "support/EngineTest.h"
#include "FingerTestSupport.h"

using namespace Zelq_Tutorials;
using Engine::Vector3;

namespace {
class Tutorials : public ZelqTest::EngineTest {
protected:
    // The order matters: the engine is set up first, then the template is registered, and only
    // then can Init find it. Tutorials created in the tests need the initialised pool for their
    // finger.
    void SetUp() override {
        ZelqTest::EngineTest::SetUp();
        PlayKitTest::RegisterTestFinger();
        FingerManager::Init();
    }
};
}  // namespace

TEST_F(Tutorials, ATapThenADragLoopTwiceAndCompleteWithTheFingerBack) {
    auto tap = std::make_shared<Tap>(Vector3{5, 0, 0}, false);
    auto drag = std::make_shared<Drag>(Vector3{0, 0, 0}, Vector3{2, 0, 0}, 0.5f);
    std::vector<std::string> seen;
    tap->OnStart([&] { seen.push_back("tap"); });
    drag->OnStart([&] { seen.push_back("drag"); });
    auto tutorial = FingerTutorial::Create({tap, drag});
    // The finger is assigned at Create, before Play. The pointer stays usable after completion
    // because the finger goes back to the pool and is not destroyed.
    Finger* finger = tutorial->GetFinger();
    bool releasedBeforeCallback = false;
    // The callback looks at the finger while it runs, the one moment that tells whether the
    // release came first. The loop count belongs to the tutorial, so the chain repeats as a whole:
    // tap, drag, tap, drag.
    tutorial->SetLoops(2).OnComplete([&] {
        seen.push_back("done");
        releasedBeforeCallback = finger->isAvaliable();
    });
    tutorial->Play();
    EXPECT_TRUE(tutorial->IsPlaying());
    StepFrames(1, 0.125f);
    EXPECT_TRUE(finger->gameObject()->activeSelf()) << "shown when the tap's tween starts";
    EXPECT_EQ(finger->SelfTransform()->position(), (Vector3{5, 0, 0}));
    // Stops in the frame where the drag starts, so the next checks see the state just after a step
    // change.
    ASSERT_TRUE(StepUntil([&] { return seen.size() >= 2; }, 100, 0.125f));
    EXPECT_EQ(PlayKitTest::Playing(finger), "Tap_Down_Idle");
    EXPECT_FALSE(tutorial->IsPlaying()) << "reads false after a step change";
    EXPECT_TRUE(tutorial->hideTween().IsActive()) << "the chain's hide keeps its tween until the next Hide";
    ASSERT_TRUE(StepUntil([&] { return !seen.empty() && seen.back() == "done"; }, 100, 0.125f));
    EXPECT_EQ(seen, (std::vector<std::string>{"tap", "drag", "tap", "drag", "done"}));
    EXPECT_TRUE(releasedBeforeCallback);
    EXPECT_NEAR(finger->SelfTransform()->position().x, 2, 1e-4f);
    EXPECT_FALSE(tutorial->hideTween().IsActive());
    EXPECT_FALSE(tap->tween().IsActive());
    EXPECT_FALSE(drag->tween().IsActive());
    // Played again after completion: one more pass, and the callbacks again.
    tutorial->Play();
    // The five earlier entries plus tap, drag and done make 8. If both loops ran again, the eighth
    // entry would be "tap", which the next check would catch.
    ASSERT_TRUE(StepUntil([&] { return seen.size() == 8; }, 100, 0.125f));
    EXPECT_EQ(seen.back(), "done");
}

TEST_F(Tutorials, StopReleasesTheFingerAndAStoppedTutorialNoLongerDrivesIt) {
    auto first = FingerTutorial::Create(std::make_shared<Tap>(Vector3{1, 0, 0}, false));
    first->Play();
    StepFrames(1, 0.125f);
    Finger* finger = first->GetFinger();
    first->Stop();
    EXPECT_TRUE(finger->isAvaliable());
    EXPECT_FALSE(finger->gameObject()->activeSelf());
    // The pool hands the same finger to a new tutorial; the old one must leave it alone.
    auto endless = std::make_shared<Tap>(Vector3{3, 0, 0}, false);
    // Endless, so the second tutorial cannot finish and free the finger by itself during the
    // checks.
    endless->SetLoops(-1);
    auto second = FingerTutorial::Create(endless);
    ASSERT_EQ(second->GetFinger(), finger);
    second->Play();
    StepFrames(1, 0.125f);
    // Each of these calls would harm the new owner if the old tutorial still held the finger: Stop
    // would free it, Hide would switch it off and Pause would freeze its animation. The checks
    // below cover them one by one.
    first->Stop();
    first->Hide();
    first->Pause();
    EXPECT_FALSE(finger->isAvaliable()) << "a second Stop of the old tutorial does not free the finger";
    EXPECT_TRUE(finger->gameObject()->activeSelf());
    EXPECT_EQ(finger->AnimationTimeScale(), 1);
    EXPECT_FALSE(first->hideTween().IsActive()) << "no endless hide tween for a tutorial without a finger";
    // Playing the old one again takes a new finger.
    first->Play();
    // The second tutorial still holds the original finger, so playing the first again has to take
    // another.
    EXPECT_NE(first->GetFinger(), finger);
    EXPECT_TRUE(first->HoldsFinger());
    // A dropped tutorial gives its finger back and leaves no tween behind.
    const int before = Engine::Tween::ActiveCount();
    EXPECT_GT(before, 0);
    // Hiding first gives the tutorial a running hide tween, so dropping it has to clean that up
    // too. The total falls below before even though the first tutorial is still playing.
    second->Hide();
    second.reset();
    EXPECT_TRUE(finger->isAvaliable());
    EXPECT_FALSE(endless->tween().IsActive());
    EXPECT_LT(Engine::Tween::ActiveCount(), before);
}

// Both steps loop endlessly, so the tutorial can move on through NextStep alone and the frame
// counts do not matter for that.
TEST_F(Tutorials, HideShowPauseAndNextStep) {
    auto a = std::make_shared<Tap>(Vector3{1, 0, 0}, false);
    a->SetLoops(-1);
    auto b = std::make_shared<Wipe>(Vector3{2, 0, 0});
    b->SetLoops(-1);
    auto tutorial = FingerTutorial::Create({a, b});
    int updates = 0;
    tutorial->OnUpdate([&] { ++updates; });
    tutorial->Show();
    EXPECT_FALSE(tutorial->IsPlaying()) << "Show before any Play does nothing";
    tutorial->Play();
    StepFrames(1, 0.125f);
    tutorial->Hide();
    tutorial->Hide();
    // Hide ends the step's tween and starts one of its own, and a second Hide replaces that one
    // instead of adding another.
    EXPECT_EQ(Engine::Tween::ActiveCount(), 1) << "two Hides leave one hide tween and no step tween";
    // Drops the calls counted while the finger was visible, so three frames must give exactly 3.
    updates = 0;
    StepFrames(3, 0.125f);
    EXPECT_EQ(updates, 3) << "the hidden tutorial keeps calling its update callback";
    // Paused and hidden are separate states. Show ends the hiding but leaves the animation speed
    // at 0, and it takes Play to set it back to 1.
    tutorial->Pause();
    tutorial->Show();
    EXPECT_TRUE(tutorial->IsPlaying());
    EXPECT_EQ(tutorial->GetFinger()->AnimationTimeScale(), 0) << "Show keeps a paused finger frozen";
    tutorial->Play();
    EXPECT_EQ(tutorial->GetFinger()->AnimationTimeScale(), 1);
    StepFrames(1, 0.125f);
    tutorial->NextStep();
    StepFrames(1, 0.125f);
    EXPECT_EQ(PlayKitTest::Playing(tutorial->GetFinger()), "Wipe");
}

// Follows one step along its timeline: 0.25 s press, 1 s path and 0.375 s release, which is 2 + 8
// + 3 = 13 frames of 0.125 s.
TEST_F(Tutorials, DragAndDropPressesDragsLiftsAndRests) {
    auto step = std::make_shared<DragNDrop>(Vector3{0, 0, 0}, Vector3{4, 0, 0}, 1.0f);
    EXPECT_EQ(step->pathType(), Engine::PathType::CatmullRom);
    step->SetPathType(Engine::PathType::Linear);
    int loopsEnded = 0;
    step->OnStepComplete([&] { ++loopsEnded; });
    auto tutorial = FingerTutorial::Create(step);
    Finger* f = tutorial->GetFinger();
    tutorial->Play();
    // No frame has been stepped yet, so Play itself must have set the press animation and queued
    // the held pose.
    EXPECT_EQ(PlayKitTest::Playing(f), "Tap_Down");
    EXPECT_EQ(PlayKitTest::Queued(f), "Tap_Down_Idle");
    StepFrames(2, 0.125f);  // the press: 0.25 s
    EXPECT_NEAR(f->SelfTransform()->position().x, 0, 1e-4f);
    // Four frames are 0.5 s of the 1 s path, so the finger is at half of 4, which is x = 2.
    StepFrames(4, 0.125f);  // half the path
    EXPECT_NEAR(f->SelfTransform()->position().x, 2, 1e-3f);
    StepFrames(4, 0.125f);
    EXPECT_NEAR(f->SelfTransform()->position().x, 4, 1e-4f);
    EXPECT_EQ(PlayKitTest::Playing(f), "Tap_Up");
    EXPECT_EQ(PlayKitTest::Queued(f), "Idle");
    bool done = false;
    // Added while the release is still running, and it is called all the same: the tutorial
    // completes after the release, not when the finger reaches the end of the path.
    tutorial->OnComplete([&] { done = true; });
    StepFrames(3, 0.125f);  // the release: 0.375 s
    EXPECT_TRUE(done);
    EXPECT_EQ(loopsEnded, 1);
}

TEST_F(Tutorials, TapAndHoldWithANegativeDurationHoldsAThousandSeconds) {
    // A negative duration is replaced by FingerUtils::INFINITY_LENGTH, which is 1000. The step,
    // its tween and the log all show the replaced value.
    auto hold = std::make_shared<TapNHold>(Vector3{}, -1.0f);
    auto tutorial = FingerTutorial::Create(hold);
    tutorial->Play();
    EXPECT_EQ(hold->duration(), 1000);
    EXPECT_EQ(Logs().Messages(Engine::LogType::Log).back(), "1000");
    EXPECT_EQ(hold->tween().Duration(false), 1000);
}

TEST_F(Tutorials, ZoomLogsOncePerLoopEndHoweverOftenPlayed) {
    auto zoom = std::make_shared<Zoom>(Vector3{}, ZoomType::In);
    zoom->SetLoops(2);
    // The step runs here without a tutorial, so the test has to give it a finger before the first
    // Play.
    zoom->SetFinger(FingerManager::GetAvaliableFinger());
    // Playing again must not add the step's own callbacks again. With three copies the two loop
    // ends would log 6 messages instead of 2.
    zoom->Play();
    zoom->Play();
    zoom->Play();
    EXPECT_EQ(zoom->StepCompleteCallbackCount(), 1u);
    EXPECT_EQ(zoom->StartCallbackCount(), 1u) << "one show-finger action however often played";
    StepFrames(14, 0.125f);  // two loops of 0.875 s
    int logged = 0;
    for (auto& m : Logs().Messages(Engine::LogType::Log)) logged += m == "Step Complete";
    EXPECT_EQ(logged, 2);
}

TEST_F(Tutorials, FingerHelperShowsOnlyTheLastHintAfterItsDelay) {
    // The values are the delay, the position, the rotation in degrees and the scale, as the checks
    // on the finger's transform below show.
    FingerHelper::FingerHelper::Show(1.0f, Vector3{1, 1, 0}, 45, 2);
    StepFrames(4, 0.125f);
    FingerHelper::FingerHelper::Show(1.0f, Vector3{3, 3, 0}, 45, 2);
    // The time is now 1.375 s. The first hint would have appeared at 1.0 s, and the second is due
    // at 0.5 + 1.0 = 1.5 s, one frame later.
    StepFrames(7, 0.125f);
    EXPECT_FALSE(FingerHelper::FingerHelper::CurrentTutorial()) << "the first show was cancelled; the second waits";
    StepFrames(1, 0.125f);
    auto tutorial = FingerHelper::FingerHelper::CurrentTutorial();
    ASSERT_TRUE(tutorial);
    Finger* f = tutorial->GetFinger();
    EXPECT_EQ(f->SelfTransform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(f->SelfTransform()->localEulerAngles().z, 45);
    // Twenty frames are 2.5 s, long enough for five taps of 0.5 s, so a hint with a finite count
    // that small would have ended.
    StepFrames(20, 0.125f);
    EXPECT_TRUE(tutorial->IsPlaying()) << "taps without end";
    // A new show replaces the hint at once: finger back, no endless hide tween left running.
    FingerHelper::FingerHelper::Show(0.5f, std::vector<Vector3>{{5, 5, 0}}, 0, 1);
    // The old hint gives up its finger as soon as the new one is requested, although the new one
    // still has 0.5 s to wait.
    EXPECT_TRUE(f->isAvaliable());
    EXPECT_FALSE(tutorial->hideTween().IsActive());
    // Paused game: the delay does not run out; Hide before it fires shows nothing.
    Engine::Time::SetTimeScale(0);
    // Ten frames would be 1.25 s at normal speed, more than the 0.5 s delay, but at time scale 0
    // none of it counts. Hide can therefore still cancel the waiting hint.
    StepFrames(10, 0.125f);
    Engine::Time::SetTimeScale(1);
    FingerHelper::FingerHelper::Hide();
    StepFrames(10, 0.125f);
    // The cancelled hint never became current, so the stopped one is still returned. A non-null
    // CurrentTutorial does not mean that a hint is showing; IsPlaying tells that.
    EXPECT_EQ(FingerHelper::FingerHelper::CurrentTutorial(), tutorial);
    EXPECT_FALSE(tutorial->IsPlaying());
}
