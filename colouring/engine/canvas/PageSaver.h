#pragma once
// Writes a page's paint (JPEG, quality 100) and its icon (a 256 by 256 JPEG) on a worker thread, so
// the frame that ends a gesture does not wait for the encoder. Each file is written to a temporary
// file and renamed over the old one: a failed save leaves the previous file intact. Jobs run in
// order; a newer job for the same page replaces one that has not started. Results are logged on the
// main thread by Poll.
//
// The main thread's part is handing over a picture of shared, unchangeable tiles (PaintTiles): no
// pixel is copied there. The worker puts the picture together in its one buffer, which it holds
// only while it has work, and encodes it.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "colouring/engine/canvas/PaintTiles.h"
#include "engine/image/Image.h"
#include "engine/raster/JpegEncoder.h"

namespace Chromix::Canvas {

class PageSaver {
public:
    struct Paths {
        std::filesystem::path file, icon;
        int iconWidth = 256, iconHeight = 256;
    };
    PageSaver();
    ~PageSaver();                          // finishes the queued jobs
    PageSaver(const PageSaver&) = delete;  // one worker thread per saver
    PageSaver& operator=(const PageSaver&) = delete;

    // Main thread: queues the picture for writing at `width` by `height` (scaled when the
    // picture has another size).
    void Save(std::shared_ptr<const PaintPicture> picture, int width, int height, Paths paths);
    // Logs the results of finished jobs; main thread.
    void Poll();
    // Waits (bounded by `timeoutSeconds`) until no job is queued or running; then Poll. False on time-out.
    bool WaitIdle(double timeoutSeconds = 20.0);
    [[nodiscard]] int SavesDone() const;
    // The icon of the newest finished save (empty before the first).
    [[nodiscard]] Engine::Image LastIcon() const;
    // Bytes the saver holds now: its buffers while it works, the last icon.
    [[nodiscard]] size_t MemoryBytes() const;

    // Encodes and writes one picture and its icon; returns an empty text or what failed.
    static std::string Write(Engine::Raster::JpegEncoder& encoder, const Engine::Image& pixels, const Paths& paths,
                             Engine::Image& icon);

private:
    struct Job {
        std::shared_ptr<const PaintPicture> picture;
        int width = 0, height = 0;
        Paths paths;
    };
    void Run();

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Idle;
    std::deque<Job> m_Jobs;
    std::vector<std::string> m_Failures;
    Engine::Image m_LastIcon;
    size_t m_BufferBytes = 0;  // the worker's buffers, while it holds them
    bool m_Busy = false, m_Stop = false;
    int m_Done = 0;
    std::thread m_Thread;
};

}  // namespace Chromix::Canvas
