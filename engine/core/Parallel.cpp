/*
 * Shares the numbered parts of one job between the calling thread and up to three waiting threads.
 * Run publishes the job under the mutex and raises the generation; the threads in Serve see the
 * change, join, and draw part numbers from the same atomic counter as the caller. Run then waits
 * until the joined threads have left, clears the job and throws the first failure caught. RunRows
 * turns a range of rows into such parts.
 */
#include "engine/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Engine::Parallel {
namespace {

constexpr int MOST = 4;

// The first failure of a run's parts; the others still run.
class Failure {
public:
    void Run(const std::function<void(int)>& job, int part) {
        try {
            job(part);
        } catch (...) {
            const std::lock_guard lock(m_Mutex);
            if (!m_First) m_First = std::current_exception();
        }
    }
    void Rethrow() {
        const std::lock_guard lock(m_Mutex);
        if (auto first = std::exchange(m_First, nullptr)) std::rethrow_exception(first);
    }

private:
    std::mutex m_Mutex;
    std::exception_ptr m_First;
};

class Pool {
public:
    Pool() {
        // hardware_concurrency may return 0, which becomes 1: no thread is started and Run does
        // all parts itself. On 16 cores the width is 4, so three threads start beside the caller.
        const int width = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MOST);
        for (int i = 1; i < width; ++i) m_Threads.emplace_back([this] { Serve(); });
    }
    ~Pool() {
        {
            const std::lock_guard lock(m_Mutex);
            m_Stopping = true;
        }
        m_Wake.notify_all();
        for (auto& t : m_Threads) t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    [[nodiscard]] int Width() const { return static_cast<int>(m_Threads.size()) + 1; }

    void Run(int parts, const std::function<void(int)>& job) {
        if (parts <= 0) return;
        bool idle = false;
        // Claims the pool without waiting. A part that calls Run again finds it claimed and does
        // its parts here; waiting would deadlock, because the outer run cannot end before that
        // part does.
        if (parts == 1 || m_Threads.empty() || !m_Busy.compare_exchange_strong(idle, true)) {
            Failure failure;
            for (int p = 0; p < parts; ++p) failure.Run(job, p);
            failure.Rethrow();
            return;
        }
        {
            const std::lock_guard lock(m_Mutex);
            // Only the address is kept. It stays valid because Run does not return until m_Joined
            // is 0 and m_Job is null again.
            m_Job = &job;
            m_Parts = parts;
            m_Next.store(1);
            ++m_Generation;
        }
        // One thread is woken here and wakes the next: a wake-up can cost the caller more than a part.
        m_Wake.notify_one();
        // Part 0 is caught like the others, so a throw cannot leave Run while other threads still
        // use the job.
        m_Failure.Run(job, 0);
        TakeParts(job, parts);
        {
            // Only the threads that joined are waited for; one that wakes later finds no job.
            std::unique_lock lock(m_Mutex);
            m_Done.wait(lock, [this] { return m_Joined == 0; });
            m_Job = nullptr;
        }
        m_Busy.store(false);
        m_Failure.Rethrow();
    }

private:
    // Parts are taken one at a time by whoever is free, so a heavy part does not hold up the rest.
    void TakeParts(const std::function<void(int)>& job, int parts) {
        // With 3 parts the counter starts at 1 and hands out 1 and 2, once each; whoever draws 3
        // or more stops.
        for (int p = m_Next.fetch_add(1); p < parts; p = m_Next.fetch_add(1)) m_Failure.Run(job, p);
    }

    void Serve() {
        unsigned long seen = 0;
        for (;;) {
            const std::function<void(int)>* job = nullptr;
            int parts = 0;
            bool wakeNext = false;
            {
                std::unique_lock lock(m_Mutex);
                ++m_Sleeping;
                // The condition is tested before sleeping, so a thread that was busy or still
                // starting when the notification came does not miss the new generation.
                m_Wake.wait(lock, [&] { return m_Stopping || m_Generation != seen; });
                --m_Sleeping;
                if (m_Stopping) return;
                seen = m_Generation;
                if (m_Job) {
                    job = m_Job;
                    parts = m_Parts;
                    ++m_Joined;
                    wakeNext = m_Sleeping > 0 && m_Next.load() < parts;
                }
            }
            if (wakeNext) m_Wake.notify_one();
            if (!job) continue;  // that run has ended
            TakeParts(*job, parts);
            bool last = false;
            {
                const std::lock_guard lock(m_Mutex);
                last = --m_Joined == 0;
            }
            if (last) m_Done.notify_one();
        }
    }

    std::vector<std::thread> m_Threads;
    std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Done;
    std::atomic<bool> m_Busy{false};
    std::atomic<int> m_Next{0};
    bool m_Stopping = false;
    unsigned long m_Generation = 0;
    const std::function<void(int)>* m_Job = nullptr;
    int m_Parts = 0;
    int m_Sleeping = 0;
    int m_Joined = 0;
    Failure m_Failure;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

int Width() { return ThePool().Width(); }

void Run(int parts, const std::function<void(int)>& job) { ThePool().Run(parts, job); }

void RunRows(int first, int last, int fewest, const std::function<void(int, int)>& job) {
    const int rows = last - first;
    // At most four bands a thread, and no more than keep `fewest` rows in each. For 100 rows,
    // fewest 8 and width 4 this is min(16, 12) = 12 bands, starting 0-8, 8-16, 16-25. An empty
    // range gives one band, so the job is still called once.
    const int bands = std::min(4 * Width(), std::max(1, rows / std::max(1, fewest)));
    if (bands <= 1) {
        job(first, last);
        return;
    }
    Run(bands, [&](int b) { job(first + rows * b / bands, first + rows * (b + 1) / bands); });
}

}  // namespace Engine::Parallel
