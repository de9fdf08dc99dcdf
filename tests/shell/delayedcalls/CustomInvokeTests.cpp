/*
 * Checks delayed calls with and without a key, and the repeating and interpolating coroutines. The
 * fixture loads scene A and places one CustomInvoke there, which the static calls find as their
 * instance. Time moves only through StepFrames, so delays are judged by how many frames have run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "shell/delayedcalls/CustomInvoke.h"
#include "support/EngineTest.h"

namespace SceneManager = Engine::SceneManager;

class GameDelayedCalls : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register("A", [] {});
        SceneManager::Register("B", [] {});
        SceneManager::LoadSceneImmediate("A");
        Engine::GameObject::Create("invoker")->AddComponent<CustomInvoke>();
    }
};

TEST_F(GameDelayedCalls, ZeroDelayRunsAtOnceAndRecordsNoKey) {
    int runs = 0;
    CustomInvoke::Invoke([&] { ++runs; }, 0.0f, std::string("k"));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(CustomInvoke::IsInvoking("k"));
}

// The first call is still waiting after 15 frames and has run after 31. A replaced action would
// have recorded 2, and a restarted 0.5 s would not have been over yet.
TEST_F(GameDelayedCalls, SecondCallWithAWaitingKeyIsRefusedAndTheFirstKeepsItsTime) {
    std::vector<int> ran;
    CustomInvoke::Invoke([&] { ran.push_back(1); }, 0.5f, std::string("k"));
    StepFrames(15);
    CustomInvoke::Invoke([&] { ran.push_back(2); }, 0.1f, std::string("k"));
    EXPECT_TRUE(Logs().Contains("CustomInvoke already has method with identifier k invoked!"));
    StepFrames(16);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_FALSE(CustomInvoke::IsInvoking("k"));
}

TEST_F(GameDelayedCalls, KeyIsFreeInsideItsOwnAction) {
    int runs = 0;
    // A named std::function lets the lambda book itself again. It is captured by reference, so it
    // must outlive both calls.
    std::function<void()> again = [&] {
        ++runs;
        // The key has to be released before the action runs, or this booking would be refused and
        // runs would stay at 1.
        if (runs == 1) CustomInvoke::Invoke(again, 0.1f, std::string("k"));
    };
    CustomInvoke::Invoke(again, 0.1f, std::string("k"));
    StepFrames(20);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(Logs().Contains("already has method"));
}

// The time scale at the moment of the call picks the clock: the first call counts scaled time and
// stops with it, the second counts real time.
TEST_F(GameDelayedCalls, PausedStartsWaitInRealTimeAndEarlierOnesFreeze) {
    bool before = false, during = false;
    CustomInvoke::Invoke([&] { before = true; }, 0.2f);
    Engine::Time::SetTimeScale(0.0f);
    CustomInvoke::Invoke([&] { during = true; }, 0.2f);
    StepFrames(30);
    EXPECT_TRUE(during);
    EXPECT_FALSE(before);
}

TEST_F(GameDelayedCalls, ActionOfALeftSceneIsDroppedAndCancelStopsIt) {
    bool ran = false, cancelled = false;
    CustomInvoke::Invoke([&] { ran = true; }, 0.2f);
    CustomInvoke::Invoke([&] { cancelled = true; }, 0.2f, std::string("c"));
    CustomInvoke::CancelInvoke("c");
    // The key went with the first cancel, so this one finds nothing and logs.
    CustomInvoke::CancelInvoke("c");
    EXPECT_TRUE(Logs().Contains("CustomInvoke has no method invoked with key c"));
    SceneManager::LoadSceneImmediate("B");
    StepFrames(30);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(cancelled);
}

TEST_F(GameDelayedCalls, RepeatingAndLerpCalls) {
    auto* host = Engine::GameObject::Create("host")->AddComponent<ExecutionComponent>();
    std::vector<int> at;
    // The first run comes after the delay plus one interval, 1 + 2 = 3 s, then every 2 s. The 8 s
    // below therefore hold runs at 3, 5 and 7 s.
    CoroutineExtensions::RepeatingCall(host, 1.0f, 2.0f, [&] { at.push_back(Engine::Time::frameCount()); });
    std::vector<float> values;
    CoroutineExtensions::LerpUpdate(
        host, 0.1f, [&](float v) { values.push_back(v); }, [](float t) { return t; });
    StepFrames(8 * 10, 0.1f);
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[0], 30);  // 3 s at 0.1 s a frame
    EXPECT_EQ(at[1], 50);
    EXPECT_EQ(values.front(), 0.0f);
    EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(GameDelayedCalls, LerpFixedUpdateStepsOnTheFixedClock) {
    auto* host = Engine::GameObject::Create("host")->AddComponent<ExecutionComponent>();
    std::vector<float> values;
    CoroutineExtensions::LerpFixedUpdate(
        host, 1.0f, [&](float v) { values.push_back(v); }, [](float t) { return t; });
    int frames = 0;
    // Reading back() needs an element, so the loop relies on the start value arriving before any
    // frame. The 200-frame cap ends a run that never reaches 1.
    while (values.back() < 1.0f && frames < 200) {
        StepFrames(1, 1.0f / 60.0f);
        ++frames;
    }
    // 50 fixed steps of 0.02 s: one second of game time, whatever the frame rate.
    EXPECT_EQ(values.size(), 51u);
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 1.0f, 1.5f / 60.0f);
    EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(GameDelayedCalls, WithoutAnInstanceEachCallLogs) {
    // Destroyed at once rather than at the frame's end, so both calls below find no instance and
    // log one error each.
    Engine::DestroyImmediate(CustomInvoke::Instance()->gameObject());
    CustomInvoke::Invoke([] {}, 1.0f);
    EXPECT_FALSE(CustomInvoke::IsInvoking("x"));
    EXPECT_EQ(Logs().Count(Engine::LogType::Error), 2);
    EXPECT_TRUE(Logs().Contains("CustomInvoke has no instance!"));
}
