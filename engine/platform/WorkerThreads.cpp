#include "engine/platform/WorkerThreads.h"

#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/TypeName.h"

namespace Engine::Platform {
namespace {

struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
};

struct Workers {
    std::mutex mutex;  // guards `cancelled` for the waits and `threads` for the list
    std::condition_variable wake;
    bool cancelled = false;
    std::list<Worker> threads;
    std::atomic<int> running{0};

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
        JoinAll();
        std::scoped_lock lock(mutex);
        cancelled = false;
    }
};

Workers& W() {
    static ClassWide<Workers> w([](auto& w) { w.Cancel(); });
    return *w;
}

// Set on a worker while its job runs, so WorkerSleep knows whose cancel to watch.
thread_local bool t_OnWorker = false;

}  // namespace

void RunOnWorker(std::chrono::milliseconds delay, std::function<void()> job) {
    auto& w = W();
    w.Reap();
    Worker worker;
    auto ended = worker.ended;
    ++w.running;
    worker.thread = std::thread([delay, job = std::move(job), ended] {
        t_OnWorker = true;
        if (WorkerSleep(delay)) {
            try {
                job();
            } catch (const std::exception& e) {
                Log::Exception("Worker: " + TypeName(e) + " - " + e.what());
            }
        }
        --W().running;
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
    return !w.wake.wait_for(lock, delay, [&] { return w.cancelled; });
}

void JoinWorkers() {
    if (t_OnWorker) return;  // a job cannot wait for itself
    W().JoinAll();
}

void CancelWorkers() {
    if (t_OnWorker) return;
    W().Cancel();
}

int RunningWorkerCount() { return W().running.load(); }

}  // namespace Engine::Platform
