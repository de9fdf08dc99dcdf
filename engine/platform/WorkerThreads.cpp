#include "engine/platform/WorkerThreads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace Engine::Platform {
namespace {

struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
};

// A job's wait on the frame clock; the frame that reaches `at` releases it.
struct FrameWait {
    double at = 0;
    bool released = false;
};

struct Workers {
    std::mutex mutex;  // guards `cancelled` for the waits, `threads` for the list and the frame clock
    std::condition_variable wake;
    bool cancelled = false;
    std::list<Worker> threads;
    std::atomic<int> running{0};
    // The frame clock: its time in ms, the waits on it, and the jobs on it that are neither ended
    // nor waiting (a frame waits for those to settle).
    bool frameClock = false;
    double clockMs = 0;
    std::list<FrameWait*> frameWaits;
    int busy = 0;
    std::condition_variable settled;

    ~Workers() { Cancel(); }

    // Joins the threads whose jobs have ended (the list would grow for ever otherwise).
    void Reap() {
        std::list<Worker> done;
        {
            std::scoped_lock lock(mutex);
            for (auto it = threads.begin(); it != threads.end();) {
                auto next = std::next(it);
                if (it->ended->load()) done.splice(done.end(), threads, it);
                it = next;
            }
        }
        for (auto& w : done) w.thread.join();
    }
    void JoinAll() {
        for (;;) {
            std::list<Worker> all;
            {
                std::scoped_lock lock(mutex);
                all.swap(threads);
            }
            if (all.empty()) return;
            for (auto& w : all) w.thread.join();
        }
    }
    void Cancel() {
        {
            std::scoped_lock lock(mutex);
            cancelled = true;
        }
        wake.notify_all();
        settled.notify_all();
        JoinAll();
        std::scoped_lock lock(mutex);
        cancelled = false;
    }
    // One frame of `ms`: the waits it ends are released, and it returns once every job on the
    // frame clock has ended or waits for a later frame.
    void Advance(double ms) {
        std::unique_lock lock(mutex);
        if (!frameClock) return;
        clockMs += ms;
        for (auto* w : frameWaits)
            if (!w->released && w->at <= clockMs) {
                w->released = true;
                ++busy;
            }
        wake.notify_all();
        // A job that waited on the main thread would hold the frame for ever: it is let go, loudly.
        if (!settled.wait_for(lock, std::chrono::seconds(30), [&] { return busy == 0 || cancelled; }))
            Log::Error("Worker: a job on the frame clock kept a frame waiting for 30 s");
    }
};

Workers& W() {
    static ClassWide<Workers> w([](auto& w) {
        w.Cancel();
        std::scoped_lock lock(w.mutex);
        w.frameClock = false;
        w.clockMs = 0;
        w.busy = 0;
    });
    return *w;
}

// Set on a worker while its job runs, so WorkerSleep knows whose cancel to watch.
thread_local bool t_OnWorker = false;
// Set on a worker whose job was started on the frame clock.
thread_local bool t_OnFrameClock = false;

}  // namespace

void RunOnWorker(std::chrono::milliseconds delay, std::function<void()> job) {
    auto& w = W();
    w.Reap();
    Worker worker;
    auto ended = worker.ended;
    ++w.running;
    bool onFrameClock = false;
    {
        std::scoped_lock lock(w.mutex);
        if (w.frameClock) {
            onFrameClock = true;
            ++w.busy;  // the next frame waits until the job has reached its first wait
        }
    }
    worker.thread = std::thread([delay, job = std::move(job), ended, onFrameClock] {
        t_OnWorker = true;
        t_OnFrameClock = onFrameClock;
        if (WorkerSleep(delay)) {
            try {
                job();
            } catch (const std::exception& e) {
                Log::Exception("Worker: " + TypeName(e) + " - " + e.what());
            }
        }
        auto& w = W();
        if (onFrameClock) {
            std::scoped_lock lock(w.mutex);
            --w.busy;
            w.settled.notify_all();
        }
        --w.running;
        ended->store(true);
    });
    std::scoped_lock lock(w.mutex);
    w.threads.push_back(std::move(worker));
}

bool WorkerSleep(std::chrono::milliseconds delay) {
    auto& w = W();
    std::unique_lock lock(w.mutex);
    if (w.cancelled) return false;
    if (delay.count() <= 0) return true;
    if (!t_OnFrameClock) return !w.wake.wait_for(lock, delay, [&] { return w.cancelled; });
    FrameWait me{w.clockMs + static_cast<double>(delay.count())};
    w.frameWaits.push_back(&me);
    --w.busy;
    w.settled.notify_all();
    w.wake.wait(lock, [&] { return me.released || w.cancelled; });
    w.frameWaits.remove(&me);
    if (!me.released) ++w.busy;  // cancelled: the job counts until it ends
    return !w.cancelled;
}

void JoinWorkers() {
    if (t_OnWorker) return;  // a job cannot wait for itself
    auto& w = W();
    {
        // On the frame clock no frame comes while the main thread waits here: the clock moves on
        // to each next wait in turn, as the frames would, until no job waits any more.
        std::unique_lock lock(w.mutex);
        while (w.frameClock && !w.cancelled) {
            w.settled.wait(lock, [&] { return w.busy == 0 || w.cancelled; });
            double next = -1;
            for (auto* wait : w.frameWaits)
                if (!wait->released && (next < 0 || wait->at < next)) next = wait->at;
            if (next < 0) break;
            w.clockMs = std::max(w.clockMs, next);
            for (auto* wait : w.frameWaits)
                if (!wait->released && wait->at <= w.clockMs) {
                    wait->released = true;
                    ++w.busy;
                }
            w.wake.notify_all();
        }
    }
    w.JoinAll();
}

void CancelWorkers() {
    if (t_OnWorker) return;
    W().Cancel();
}

int RunningWorkerCount() { return W().running.load(); }

void SetFrameClock(bool on) {
    static const bool hooked = (Frame::AddHook(Frame::Phase::Input, "Workers.FrameClock",
                                               [] { W().Advance(static_cast<double>(Time::unscaledDeltaTime()) * 1000.0); }),
                                true);
    (void)hooked;
    auto& w = W();
    std::scoped_lock lock(w.mutex);
    w.frameClock = on;
    if (on) return;
    // Waits on the frame clock end now: no frame would end them any more.
    for (auto* wait : w.frameWaits)
        if (!wait->released) {
            wait->released = true;
            ++w.busy;
        }
    w.wake.notify_all();
}

bool UsesFrameClock() {
    auto& w = W();
    std::scoped_lock lock(w.mutex);
    return w.frameClock;
}

}  // namespace Engine::Platform
