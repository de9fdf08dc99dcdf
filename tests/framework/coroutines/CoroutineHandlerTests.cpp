/*
 * Tests the helpers that run work over several frames: routines started through a shared handler,
 * delayed and repeating calls, smooth value changes and fades. Most tests start something, step
 * frames of a chosen length and compare counters or recorded values, so the expected numbers
 * follow from frame length times frame count. A start call runs the routine's first step at once,
 * and smooth moves take their step from the length of the previous frame, which is why a frame is
 * often stepped before starting. Scene changes separate the work bound to a scene from the work
 * that outlives it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/coroutines/CoroutineHandler.h"
#include "framework/coroutines/DelayedCallHandler.h"
#include "framework/coroutines/DoSmoothInstruction.h"
#include "framework/coroutines/FadeAction.h"
#include "support/EngineTest.h"

using namespace Zelq;
using Engine::GameObject;
namespace SceneManager = Engine::SceneManager;

namespace {
// Starts each test in the empty scene "A" with a second empty scene "B" to move to, so objects
// found in a scene come from the test or the handlers.
class PerFrameTasks : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register("A", [] {});
        SceneManager::Register("B", [] {});
        SceneManager::LoadSceneImmediate("A");
    }
    // Switches the single loaded scene; the old one and its objects go.
    void Switch(const char* scene) {
        SceneManager::LoadScene(scene);
        // The load takes effect during this frame, which also advances time by 0.25 s. Tests that
        // switch scenes must count that quarter second towards their delays.
        StepFrames(1, 0.25f);
    }
};

// Never ends by itself, so a counter that stops rising means the routine was stopped. The counter
// is reached through a pointer and must outlive the routine.
Engine::Routine Count(int* steps) {
    for (;;) {
        ++*steps;
        co_await Engine::NextFrame();
    }
}
}  // namespace

TEST_F(PerFrameTasks, SceneBoundRoutinesDieWithTheSceneAndPersistentOnesSurvive) {
    int onScene = 0, persistent = 0;
    auto a = CoroutineHandler::StartOnScene(Count(&onScene));
    auto b = CoroutineHandler::Start(Count(&persistent));
    auto* host = CoroutineHandler::SceneHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject()->name(), "CoroutineOnScene");
    EXPECT_EQ(host->gameObject()->scene(), SceneManager::GetActiveScene());
    EXPECT_EQ(onScene, 1);  // the first step runs inside the start call
    Switch("B");
    // The count is taken after the switch, so two further frames without an increase prove that
    // the routine is dead and not just paused during loading.
    int seen = onScene;
    StepFrames(2);
    EXPECT_EQ(onScene, seen);
    EXPECT_FALSE(Engine::IsRunning(a));
    EXPECT_TRUE(Engine::IsRunning(b));
    EXPECT_EQ(CoroutineHandler::SceneHost(), nullptr);
    // The next scene-bound start makes a new host in the scene active now.
    CoroutineHandler::StartOnScene(Count(&onScene));
    ASSERT_NE(CoroutineHandler::SceneHost(), nullptr);
    EXPECT_EQ(CoroutineHandler::SceneHost()->gameObject()->scene().name(), "B");
}

TEST_F(PerFrameTasks, StopTouchesOnlyTheHandlersRoutines) {
    struct Own : Engine::Component {};
    auto* own = GameObject::Create("own")->AddComponent<Own>();
    int mine = 0, scene = 0, service = 0;
    // Started directly on a component, not through the handler. Neither Stop nor StopAllOnScene
    // may end it, even though its object lives in the same scene.
    auto other = Engine::StartRoutine(own, Count(&mine));
    auto s = CoroutineHandler::StartOnScene(Count(&scene));
    auto p = CoroutineHandler::Start(Count(&service));
    CoroutineHandler::Stop(other);
    // A default handle refers to no routine, and stopping it must do nothing.
    CoroutineHandler::Stop(Engine::RoutineHandle{});
    EXPECT_TRUE(Engine::IsRunning(other));
    CoroutineHandler::Stop(p);
    EXPECT_FALSE(Engine::IsRunning(p));
    CoroutineHandler::Stop(p);  // ended already: nothing
    CoroutineHandler::StopAllOnScene();
    EXPECT_FALSE(Engine::IsRunning(s));
    EXPECT_TRUE(Engine::IsRunning(other));
}

TEST_F(PerFrameTasks, InvokeBelowOneFrameGoesToTheNextFrameStep) {
    StepFrames(1);  // a frame of normal speed has run
    int calls = 0;
    auto h = DelayedCallHandler::Invoke(
        this, [&] { ++calls; }, 0);
    // No handle comes back for a call that is merely put off to the next frame, so a caller has
    // nothing to stop it with.
    EXPECT_FALSE(static_cast<bool>(h));
    EXPECT_EQ(calls, 0);
    StepFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(PerFrameTasks, InvokeWaitsScaledOrRealTime) {
    struct Case {
        bool realtime;
        float timeScale;
        int callsAfterFourQuarterFrames;
    };
    // The delay is 1 s and frames last 0.25 s, so a call is due on the fourth frame. Scaled time
    // stands still at scale 0 and gives no call, while real time ignores the scale.
    for (Case c : {Case{false, 1, 1}, Case{true, 1, 1}, Case{false, 0, 0}, Case{true, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.realtime << " at scale " << c.timeScale);
        Engine::Time::SetTimeScale(c.timeScale);
        StepFrames(1, 0.25f);  // the last frame's scaled length decides the next-frame shortcut
        int calls = 0;
        auto h = DelayedCallHandler::Invoke(
            this, [&] { ++calls; }, 1, c.realtime);
        StepFrames(3, 0.25f);
        EXPECT_EQ(calls, 0);
        StepFrames(1, 0.25f);
        EXPECT_EQ(calls, c.callsAfterFourQuarterFrames);
        // At scale 0 the scaled call is still waiting and holds a reference to the local counter.
        // Without this stop it could fire in a later round, after that counter is gone.
        DelayedCallHandler::StopDelayedCall(h);
        Engine::Time::SetTimeScale(1);
    }
}

TEST_F(PerFrameTasks, SceneBoundInvokeNeverRunsAfterItsSceneUnlessUndestroyable) {
    int bound = 0, kept = 0;
    DelayedCallHandler::Invoke(
        this, [&] { ++bound; }, 2);
    DelayedCallHandler::Invoke(
        this, [&] { ++kept; }, 2, false, true);
    // Three frames and the switch make 1 s of the 2 s delay. The eight frames afterwards add 2 s,
    // enough for the surviving call to fire once and for the bound one to show that it is gone.
    StepFrames(3, 0.25f);
    Switch("B");  // 1 s in
    StepFrames(8, 0.25f);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(kept, 1);
}

TEST_F(PerFrameTasks, DelayedCallsSurviveSceneLoadsByDefault) {
    int real = 0, scaled = 0, bound = 0;
    DelayedCallHandler::DelayedCall([&] { ++real; }, 1);
    DelayedCallHandler::DelayedCallScaled([&] { ++scaled; }, 1);
    // Passing false ties the call to the scene it was made in, so it is lost on the switch. The
    // two calls above use the default and fire, as 0.25 s + 4 * 0.25 s exceeds their 1 s.
    DelayedCallHandler::DelayedCall([&] { ++bound; }, 1, false);
    Switch("B");
    StepFrames(4, 0.25f);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(bound, 0);
}

TEST_F(PerFrameTasks, ArgumentErrorsAreThrownToTheCaller) {
    EXPECT_THROW(DelayedCallHandler::Invoke(this, nullptr, 1), Engine::ArgumentNullException);
    EXPECT_THROW(DelayedCallHandler::InvokeRepeating(this, nullptr, 1), Engine::ArgumentNullException);
    for (float rate : {0.0f, -1.0f}) {
        // The exception is caught by hand because its text is checked too: it must name the
        // parameter and say what is wrong. Zero and negative rates are both refused.
        try {
            DelayedCallHandler::InvokeRepeating(
                this, [] {}, rate);
            ADD_FAILURE() << "no failure for rate " << rate;
        } catch (const Engine::ArgumentException& e) {
            EXPECT_NE(std::string(e.what()).find("cannot be zero"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find("repeat_rate"), std::string::npos);
        }
    }
}

TEST_F(PerFrameTasks, RepeatingCallKeepsItsRateAndGoesOnAfterFailures) {
    std::vector<int> frames;
    auto h = DelayedCallHandler::InvokeRepeating(
        this,
        [&] {
            frames.push_back(Engine::Time::frameCount());
            // Each tick fails on purpose. The error must be logged and the repetition go on, so
            // one bad tick does not end the series.
            throw std::runtime_error("tick failed");
        },
        0.5f);
    int start = Engine::Time::frameCount();
    StepFrames(8, 0.25f);
    // A rate of 0.5 s at 0.25 s per frame means every second frame, and eight frames give four
    // calls. There is none at the start itself.
    EXPECT_EQ(frames, (std::vector<int>{start + 2, start + 4, start + 6, start + 8}));
    auto errors = Logs().Messages(Engine::LogType::Exception);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "CoroutineHandler runtime_error - tick failed");
    EXPECT_TRUE(Engine::IsRunning(h));
}

TEST_F(PerFrameTasks, RepeatingWaitOnAnEndedRoutineFiresOncePerFrame) {
    int calls = 0;
    Engine::RoutineHandle ended;  // never started: reads ended
    CoroutineHandler::Start(
        WaitInstruction(ended), [&] { ++calls; }, true, true);
    // The wait is over at once, so the first call comes inside Start and three frames bring it to
    // 4. A repeating wait must let a frame pass between rounds, or it would loop here without end.
    EXPECT_EQ(calls, 1);
    StepFrames(3);
    EXPECT_EQ(calls, 4);
}

TEST_F(PerFrameTasks, OnCompleteRunsAfterTheTargetRoutineEnds) {
    // The lambda captures nothing. Captures live in the closure and not in the coroutine's frame,
    // so they would be lost if the closure went before the routine ended.
    auto body = []() -> Engine::Routine { co_await Engine::Wait(0.5f); };
    auto target = CoroutineHandler::Start(body());
    int done = 0;
    CoroutineExtensions::OnComplete(target, [&] { ++done; });
    StepFrames(1, 0.25f);
    EXPECT_EQ(done, 0);
    StepFrames(2, 0.25f);
    EXPECT_EQ(done, 1);
    CoroutineExtensions::Kill(target);  // ended: nothing
}

TEST_F(PerFrameTasks, RoutineInstructionsAreMadeAnewForEveryRound) {
    int rounds = 0, calls = 0;
    // This is an ordinary function that returns a routine, so its captured reference is used only
    // during the call. The inner lambda is the coroutine; its closure is a temporary, and it
    // therefore captures nothing.
    auto make = [&rounds]() -> Engine::Routine {
        ++rounds;
        return []() -> Engine::Routine { co_await Engine::Wait(0.5f); }();
    };
    CoroutineHandler::Start(
        WaitInstruction(std::function<Engine::Routine()>(make)), [&] { ++calls; }, true, true);
    StepFrames(4, 0.25f);
    EXPECT_EQ(calls, 2);
    // Four frames make 1 s, which completes two waits of 0.5 s. The factory ran for both and once
    // more for the third round, already under way.
    EXPECT_EQ(rounds, 3);
}

TEST_F(PerFrameTasks, SmoothMoveRisesAtConstantSpeedAndCompletes) {
    std::vector<float> seen;
    int completes = 0;
    auto move = DoSmoothInstruction(0, 10, 2, [&](float v) { seen.push_back(v); }).OnComplete([&] { ++completes; });
    StepFrames(1, 0.5f);  // the first step uses the last frame's length
    CoroutineHandler::Start(move.Run());
    StepFrames(4, 0.5f);
    // Going from 0 to 10 in 2 s is 5 per second, or 2.5 for each half-second step.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 5, 7.5f, 10}));
    EXPECT_EQ(completes, 1);
}

TEST_F(PerFrameTasks, SmoothMoveLoopsWithYoyoAndCountsLikeOne) {
    struct Case {
        int loops;
        bool yoyo;
        std::vector<float> values;
    };
    const Case cases[] = {
        {3, true, {5, 10, 5, 0, 5, 10}},
        {2, false, {5, 10, 5, 10}},
        {1, false, {5, 10}},
        {0, false, {5, 10}},
    };
    // At 10 per second each half-second step moves by 5. With yoyo every other loop runs
    // backwards, so three loops give 5, 10, then 5, 0, then 5, 10; without it each loop restarts
    // from 0. Zero loops behave like one.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << (c.yoyo ? " yoyo" : ""));
        std::vector<float> seen;
        int completes = 0;
        auto move = DoSmoothInstruction(0, 10, 1, [&](float v) { seen.push_back(v); })
                        .SetLoop(c.loops, c.yoyo)
                        .OnComplete([&] { ++completes; })
                        .OnComplete([&] { ++completes; });  // several add up
        Engine::Time::SetTimeScale(0);                      // real time only
        move.SetUnscaleTime(true);
        StepFrames(1, 0.5f);
        bool more = true;
        int steps = 0;
        // MoveNext is called without stepping frames, so each call uses the same last frame
        // length. The limit of 20 makes a move that never finishes fail the test instead of
        // hanging it.
        while (more && steps < 20) {
            more = move.MoveNext();
            ++steps;
        }
        EXPECT_EQ(seen, c.values);
        // Both callbacks run once, after the last loop and not after each one.
        EXPECT_EQ(completes, 2);
        Engine::Time::SetTimeScale(1);
    }
}

TEST_F(PerFrameTasks, SmoothMoveOfAVectorAndOfNoDuration) {
    std::vector<Engine::Vector3> seen;
    auto v =
        DoSmoothInstruction(Engine::Vector3{0, 0, 0}, Engine::Vector3{3, 4, 0}, 1, [&](Engine::Vector3 p) { seen.push_back(p); });
    // The distance from (0, 0, 0) to (3, 4, 0) is 5, covered in 1 s. The first half-second step
    // reaches the midpoint, (1.5, 2).
    EXPECT_FLOAT_EQ(v.multiplier, 5);
    StepFrames(1, 0.5f);
    EXPECT_TRUE(v.MoveNext());
    // The call that delivers the end value already returns false, so there is no extra step
    // afterwards.
    EXPECT_TRUE(v.MoveNext() == false);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].x, 1.5f, 1e-5f);
    EXPECT_NEAR(seen[0].y, 2, 1e-5f);

    float got = -1;
    int completes = 0;
    // With no duration the move jumps straight to 7 and completes inside Start, before any frame
    // is stepped.
    auto instant = DoSmoothInstruction(3, 7, 0, [&](float x) { got = x; }).OnComplete([&] { ++completes; });
    CoroutineHandler::Start(instant.Run());
    EXPECT_EQ(got, 7);
    EXPECT_EQ(completes, 1);
    // The speed is distance over time: (8 - 2) / 3 = 2. A duration of 0 gives 0, which avoids a
    // division by zero.
    EXPECT_EQ(Utils::CalcMultiplier(2, 8, 3), 2);
    EXPECT_EQ(Utils::CalcMultiplier(2, 8, 0), 0);
}

TEST_F(PerFrameTasks, FadeActionTogglesTheGroupsObject) {
    auto* go = GameObject::Create("panel");
    auto* group = go->AddComponent<Engine::UI::CanvasGroup>();
    int done = 0;
    StepFrames(1, 0.25f);
    // The target -3 is limited to 0 before the speed is worked out. Half of the fade then takes
    // alpha from 1 to 0.5; an unlimited target would already have given -1.
    CoroutineHandler::Start(Utils::FadeAction(group, -3, 0.5f, [&] { ++done; }));
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);  // the first movement is in the first step
    StepFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    // Alpha has reached 0, but the object is switched off and the callback run one frame later.
    EXPECT_EQ(done, 0);
    StepFrames(1, 0.25f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(done, 1);

    // Fading in activates the object again, and with no duration alpha, activation and callback
    // are all done when Start returns.
    CoroutineHandler::Start(Utils::FadeAction(group, 1, 0, [&] { ++done; }));
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_EQ(done, 2);
}

TEST_F(PerFrameTasks, FadeOfADestroyedGroupEndsWithoutItsCallback) {
    auto* go = GameObject::Create("panel");
    auto* group = go->AddComponent<Engine::UI::CanvasGroup>();
    int done = 0;
    StepFrames(1, 0.1f);
    CoroutineHandler::Start(Utils::FadeAction(
        group, 0, 1, [&] { ++done; }, false));
    // The fade needs 1 s and has taken a single 0.1 s step, so the group disappears midway. The
    // routine then ends with a logged exception, and its callback is skipped.
    Engine::Destroy(go);
    StepFrames(3, 0.1f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Logs().Contains("NullReferenceException"));
}
