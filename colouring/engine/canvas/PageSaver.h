#pragma once
// Writes a page's paint (JPEG, quality 100) and its icon (a 256 by 256 JPEG) on a worker thread, so
// the frame that ends a gesture does not wait for the encoder. Each file is written to a temporary
// file and renamed over the old one: a failed save leaves the previous file intact. Jobs run in
// order; a newer job for the same page replaces one that has not started. Results are logged on the
// main thread by Poll.
//
// The main thread's part is one copy of what changed: the saver keeps two picture buffers, and a
// save copies into a buffer the worker is not reading only the tiles whose revisions changed since
// that buffer was last filled (all of it when the paint tracks no tiles).
#include <array>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/image/Image.h"
#include "engine/raster/JpegEncoder.h"
#include "engine/raster/Texture.h"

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

    // Main thread: copies the paint (at `size`, scaled when the paint has another size) and queues
    // the job. Returns the copy, which stays unchanged until the next Save or Capture.
    std::shared_ptr<const Engine::Image> Save(const Engine::Raster::Texture& paint, int width, int height, Paths paths);
    // Main thread: the copy alone, no files.
    std::shared_ptr<const Engine::Image> Capture(const Engine::Raster::Texture& paint, int width, int height);
    // Logs the results of finished jobs; main thread.
    void Poll();
    // Waits (bounded by `timeoutSeconds`) until no job is queued or running; then Poll. False on time-out.
    bool WaitIdle(double timeoutSeconds = 20.0);
    [[nodiscard]] int SavesDone() const;
    // The icon of the newest finished save (empty before the first).
    [[nodiscard]] Engine::Image LastIcon() const;

    // Encodes and writes one picture and its icon; returns an empty text or what failed.
    static std::string Write(Engine::Raster::JpegEncoder& encoder, const Engine::Image& pixels, const Paths& paths,
                             Engine::Image& icon);

private:
    struct Buffer {
        std::shared_ptr<Engine::Image> image = std::make_shared<Engine::Image>();
        uint64_t textureId = 0;
        std::vector<uint64_t> revisions;  // the paint's tile revisions when last filled
        bool busy = false;                // queued or being written: the main thread keeps off
    };
    struct Job {
        int buffer = 0;
        Paths paths;
    };
    int TakeBuffer();
    void Fill(Buffer& buffer, const Engine::Raster::Texture& paint, int width, int height);
    void Run();

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Idle;
    std::array<Buffer, 2> m_Buffers;
    int m_Latest = -1;
    std::deque<Job> m_Jobs;
    std::vector<std::string> m_Failures;
    Engine::Image m_LastIcon;
    bool m_Busy = false, m_Stop = false;
    int m_Done = 0;
    std::thread m_Thread;
};

}  // namespace Chromix::Canvas
