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

class Workers : public ZelqTest::EngineTest {};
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
