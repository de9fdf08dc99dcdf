/*
 * Plays a table of finger gestures in turn on one shared finger and checks which animation runs,
 * how long a loop takes and where the finger ends up. The fixture registers a test finger, starts
 * the finger manager, then fetches the finger and creates a parent to follow. Each row builds its
 * step through a lambda; the test hands it the finger, plays it, freezes game time for one frame
 * and counts frames until completion. Finger and parent are reused by all rows, so each round ends
 * by undoing what its step did.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "shell/playkit/finger/FingerHelper.h"
#include "shell/playkit/finger/FingerManager.h"
#include "shell/playkit/finger/FingerTutorial.h"
#include "shell/playkit/finger/FingerUtils.h"
#include "shell/playkit/finger/GestureSteps.h"
#include "support/EngineTest.h"
#include "FingerTestSupport.h"

using namespace Zelq_Tutorials;
using Engine::Vector3;

namespace {

class GestureSteps : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        ZelqTest::EngineTest::SetUp();
        // The test finger has to be registered before Init, and the manager set up before a finger
        // is asked for.
        PlayKitTest::RegisterTestFinger();
        FingerManager::Init();
        finger = FingerManager::GetAvaliableFinger();
        parent = Engine::GameObject::Create("Parent")->transform();
        // (7, 7) differs from the gesture targets and from the (-9, -9) reset spot, so a finger
        // found here can only have followed the parent.
        parent->SetPosition({7, 7, 0});
    }
    Finger* finger = nullptr;
    Engine::Transform* parent = nullptr;
};

// One row per gesture: how to build it, what it plays, how long one loop lasts, whether the
// unscaled setting reaches its timing tween, and whether the base's SetParent makes it follow.
struct Row {
    const char* label;
    std::function<std::shared_ptr<ITutorialPrimitive>(Engine::Transform* parent)> make;
    // An empty queued name means that nothing may be waiting behind the first animation.
    std::string animation, queued;
    float length;
    bool unscaledDecides;
    bool follows;
};

// Works on the concrete step type so that both setters run before the result is narrowed to the
// interface. The twist and zoom rows do without it because they are given no parent.
template <class S>
std::shared_ptr<ITutorialPrimitive> Built(std::shared_ptr<S> s, Engine::Transform* parent) {
    s->SetUpdate(true);
    s->SetParent(parent);
    return s;
}

}  // namespace

TEST_F(GestureSteps, EachStepPlaysItsAnimationForItsLengthWithItsParentRule) {
    const Vector3 p{1, 2, 0};
    const Row rows[] = {
        {"tap", [&](auto* par) { return Built(std::make_shared<Tap>(p, false), par); }, "Tap", "", 0.5f, false, true},
        {"tap scaling", [&](auto* par) { return Built(std::make_shared<Tap>(p, true), par); }, "Tap_Scaling", "", 0.5f, false,
         true},
        {"double tap", [&](auto* par) { return Built(std::make_shared<DoubleTap>(p, false), par); }, "Double_Tap", "", 1.125f,
         false, true},
        {"tap and hold", [&](auto* par) { return Built(std::make_shared<TapNHold>(p, 2.0f), par); }, "Tap_Down", "Tap_Down_Idle",
         2.0f, true, true},
        {"swipe", [&](auto* par) { return Built(std::make_shared<Swipe>(p, Directions::Left, 30.0f), par); }, "Swipe_Left", "",
         0.75f, false, true},
        {"swipe between",
         [&](auto* par) {
             return Built(std::make_shared<Swipe>(Vector3{0, 0, 0}, Vector3{0, -2, 0}), par);
         },
         "Swipe_Down_Stationary", "", 0.75f, true, false},
        {"circle", [&](auto* par) { return Built(std::make_shared<Circle>(p, RotationType::CounterClockWise), par); },
         "Circle_CounterClockWise", "", 1.625f, false, false},
        {"twist",
         [&](auto*) {
             auto t = std::make_shared<Twist>(p, RotationType::ClockWise);
             t->SetUpdate(true);
             return std::shared_ptr<ITutorialPrimitive>(t);
         },
         "Twist_ClockWise", "", 1.25f, true, false},
        {"twist back",
         [&](auto*) {
             auto t = std::make_shared<Twist>(p, RotationType::CounterClockWise);
             t->SetUpdate(true);
             return std::shared_ptr<ITutorialPrimitive>(t);
         },
         "Twist_AntiClockWise", "", 1.25f, true, false},
        {"wipe", [&](auto* par) { return Built(std::make_shared<Wipe>(p), par); }, "Wipe", "", 1.5f, true, true},
        {"zoom",
         [&](auto*) {
             auto z = std::make_shared<Zoom>(p, ZoomType::Out);
             z->SetUpdate(true);
             return std::shared_ptr<ITutorialPrimitive>(z);
         },
         "Zoom_Out", "", 0.875f, true, false},
        {"point",
         [&](auto* par) { return Built(std::make_shared<FingerTutor::Primitive::Point>(p, Directions::Right, 45.0f), par); },
         "Point_Right", "", 1.375f, false, true},
        {"drag",
         [&](auto* par) {
             return Built(std::make_shared<Drag>(p, Vector3{3, 2, 0}, 0.5f), par);
         },
         "Tap_Down_Idle", "", 0.5f, true, false},
        {"shake", [&](auto* par) { return Built(std::make_shared<FingerHelper::Shake>(p), par); }, "Shake", "", 0.625f, false,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        auto step = row.make(parent);
        step->SetFinger(finger);
        // Moves the finger away from where the previous row left it, so a leftover position cannot
        // pass for following.
        finger->SelfTransform()->SetPosition({-9, -9, 0});
        step->Play();
        EXPECT_EQ(PlayKitTest::Playing(finger), row.animation);
        EXPECT_EQ(PlayKitTest::Queued(finger), row.queued);
        // Paused game: only a tween on unscaled time runs on.
        Engine::Time::SetTimeScale(0);
        StepFrames(1, 0.125f);
        Engine::Time::SetTimeScale(1);
        // The paused frame counts towards the length when the timing tween ignores the time scale.
        // The 2 s hold then needs 15 more frames: 15 * 0.125 + 0.125 = 2. A plain tap gains
        // nothing from it and needs 4 frames for 0.5 s. The lengths are multiples of 0.125, so
        // whole frames hit them exactly.
        const float pausedShare = row.unscaledDecides ? 0.125f : 0.0f;
        bool completed = false;
        step->_OnComplete([&] { completed = true; });
        const Vector3 expectedPlace = row.follows ? parent->position() : finger->SelfTransform()->position();
        int frames = 0;
        // The limit of 200 frames, 25 s of game time, turns a step that never completes into a
        // failure instead of a hang.
        while (!completed && frames < 200) {
            StepFrames(1, 0.125f);
            ++frames;
        }
        EXPECT_TRUE(completed);
        EXPECT_NEAR(frames * 0.125f + pausedShare, row.length, 1e-4f) << "one loop of the gesture's length";
        // A following finger sits at the parent's own position (7, 7), not at the target p the
        // step was built with.
        if (row.follows) {
            EXPECT_EQ(finger->SelfTransform()->position(), expectedPlace);
        } else {
            EXPECT_NE(finger->SelfTransform()->position(), parent->position());
        }
        // Kill ends the step before the next one takes the same finger, and detaching keeps this
        // row's parent from moving it in later rows.
        step->Kill();
        finger->SelfTransform()->SetParent(nullptr);
    }
}
