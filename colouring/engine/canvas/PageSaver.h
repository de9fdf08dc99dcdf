#pragma once
// Writes a page's paint (JPEG, quality 100) and its icon (256 by 256 JPEG) on a worker thread, so
// the frame that ends a gesture does not wait for the encoder. Each file is written to a temporary
// file and renamed over the old one: a failed save leaves the previous file intact. Jobs run in
// order; a newer job for the same page replaces one that has not started. Results are logged on the
// main thread by Poll.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/image/Image.h"

namespace Chromix::Canvas {

class PageSaver {
public:
    struct Job {
        std::shared_ptr<const Engine::Image> pixels;  // the paint, read back at the end of the frame
        std::filesystem::path file, icon;
        int iconWidth = 256, iconHeight = 256;
    };
    PageSaver();
    ~PageSaver();  // finishes the queued jobs
    PageSaver(const PageSaver&) = delete;  // one worker thread per saver
    PageSaver& operator=(const PageSaver&) = delete;

    void Enqueue(Job job);
    // Logs the results of finished jobs; main thread.
    void Poll();
    // Waits (bounded by `timeoutSeconds`) until no job is queued or running; then Poll. False on time-out.
    bool WaitIdle(double timeoutSeconds = 20.0);
    [[nodiscard]] int SavesDone() const;

    // Encodes and writes one job; returns an empty text or what failed. Used by the worker.
    static std::string Write(const Job& job);

private:
    void Run();
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Idle;
    std::deque<Job> m_Jobs;
    std::vector<std::string> m_Failures;
    bool m_Busy = false, m_Stop = false;
    int m_Done = 0;
    std::thread m_Thread;
};

// Writes bytes to a temporary file beside `path`, then renames it over `path`. Empty text on
// success, else what failed (the old file is then untouched).
std::string WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace Chromix::Canvas
