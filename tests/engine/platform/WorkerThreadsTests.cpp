#include "engine/platform/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/EngineTest.h"

namespace {
using namespace std::chrono_literals;
using Engine::Platform::CancelWorkers;
using Engine::Platform::JoinWorkers;
using Engine::Platform::RunningWorkerCount;
using Engine::Platform::RunOnWorker;
using Engine::Platform::WorkerSleep;

// The jobs' waits in real time, as in the program.
class Workers : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Platform::SetFrameClock(false);
    }
};
// The waits on the stepped frames' time, as every other test has them.
class FrameClockWorkers : public ZelqTest::EngineTest {};
}  // namespace

TEST_F(Workers, RunTheJobOnAnotherThreadAfterTheDelay) {
    std::atomic<bool> ran{false};
    std::thread::id where;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration waited{};
    RunOnWorker(30ms, [&] {
        waited = std::chrono::steady_clock::now() - start;
        where = std::this_thread::get_id();
        ran = true;
    });
    EXPECT_EQ(RunningWorkerCount(), 1);
    JoinWorkers();
    EXPECT_TRUE(ran);
    EXPECT_NE(where, std::this_thread::get_id());
    EXPECT_GE(waited, 30ms);
    EXPECT_EQ(RunningWorkerCount(), 0);
}

TEST_F(Workers, CancelEndsTheWaitsAndTheWaitingJobsNeverRun) {
    std::atomic<bool> late{false};
    std::atomic<int> steps{0};
    RunOnWorker(10s, [&] { late = true; });
    RunOnWorker(0ms, [&] {
        while (WorkerSleep(5ms)) ++steps;  // a plug-in's step loop
    });
    while (steps == 0) std::this_thread::sleep_for(1ms);
    const auto start = std::chrono::steady_clock::now();
    CancelWorkers();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "the ten-second wait was cut short";
    EXPECT_FALSE(late);
    EXPECT_EQ(RunningWorkerCount(), 0);

    // Afterwards jobs run again.
    std::atomic<bool> again{false};
    RunOnWorker(0ms, [&] { again = true; });
    JoinWorkers();
    EXPECT_TRUE(again);
}

TEST_F(Workers, AJobThatThrowsIsLoggedAndAJobMayStartAnother) {
    std::atomic<bool> second{false};
    RunOnWorker(0ms, [&] {
        RunOnWorker(5ms, [&] { second = true; });
        throw std::runtime_error("plug-in failed");
    });
    JoinWorkers();  // also waits for the job started from a job
    EXPECT_TRUE(second);
    EXPECT_TRUE(Logs().Contains("Worker: std::runtime_error - plug-in failed"));
}

TEST_F(FrameClockWorkers, AJobRunsInTheFrameThatReachesItsDelayAndThatFrameWaitsForIt) {
    ASSERT_TRUE(Engine::Platform::UsesFrameClock());
    std::atomic<int> ran{0}, steps{0};
    RunOnWorker(50ms, [&] {
        std::this_thread::sleep_for(20ms);  // slow work: the frame still sees its end
        ran = 1;
        while (steps < 3 && WorkerSleep(100ms)) ++steps;
    });
    std::this_thread::sleep_for(80ms);  // real time passing moves nothing
    EXPECT_EQ(ran, 0);
    StepFrames(3, 0.016f);  // 48 ms
    EXPECT_EQ(ran, 0);
    StepFrames(1, 0.016f);  // 64 ms
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(steps, 0);
    StepFrames(6, 0.016f);  // 160 ms: one step 100 ms after the work
    EXPECT_EQ(steps, 0);
    StepFrames(1, 0.016f);  // 176 ms
    EXPECT_EQ(steps, 1);
    JoinWorkers();  // moves the clock on to each wait in turn
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(RunningWorkerCount(), 0);
}

TEST_F(FrameClockWorkers, AResetCancelsTheWaitsOnTheFrameClock) {
    std::atomic<bool> late{false};
    RunOnWorker(10s, [&] { late = true; });
    StepFrames(2);
    Restart();
    EXPECT_FALSE(late);
    EXPECT_EQ(RunningWorkerCount(), 0);
    EXPECT_TRUE(Engine::Platform::UsesFrameClock()) << "the fixture turns it on again";
}
