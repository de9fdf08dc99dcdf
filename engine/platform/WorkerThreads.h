#pragma once
// The threads that the stand-in plug-ins and service SDKs call back on, as the real ones call back
// on threads of their own. Each job gets a thread; a reset (between tests) or the end of the
// program cancels the waits of jobs still running and joins every thread, so no callback outlives
// the state it reports to.
#include <chrono>
#include <functional>

namespace Engine::Platform {

// Runs `job` on a new thread after `delay` of real time. A job cancelled while it waits never runs.
// A failure that leaves the job is logged.
void RunOnWorker(std::chrono::milliseconds delay, std::function<void()> job);
// Inside a job: waits `delay` of real time; false when the wait was cancelled (the job should end).
bool WorkerSleep(std::chrono::milliseconds delay);
// Waits until every job has ended; the main thread's side of a test that lets the plug-ins finish.
void JoinWorkers();
// Cancels the waits of running jobs and joins them.
void CancelWorkers();
// Jobs started and not yet ended.
[[nodiscard]] int RunningWorkerCount();

// Tests: the jobs' waits count the frames' unscaled time instead of real time, and each frame
// begins by letting every job whose wait is over run until it ends or waits again. So what a
// stand-in has answered by a given frame never depends on the machine's speed. A reset turns it off.
void SetFrameClock(bool on);
[[nodiscard]] bool UsesFrameClock();

}  // namespace Engine::Platform
