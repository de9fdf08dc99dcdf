/*
 * Writes pictures and their icons as JPEG files on a worker thread. Save queues a job, Run takes
 * the oldest and hands it to Write, and failures wait in a list until Poll logs them on the
 * caller's thread. One mutex guards the queue, the flags and the results; copying, scaling,
 * encoding and disk writes happen outside it, so Save does not wait for them.
 */
#include "colouring/engine/canvas/PageSaver.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/raster/Rasterizer.h"
#include "engine/system/DurableFile.h"

namespace Chromix::Canvas {

// An empty string means success. The picture goes to disk before the icon is made, so a failed
// picture write leaves the icon file untouched. The icon buffer is reallocated only when its size
// changes.
std::string PageSaver::Write(Engine::Raster::JpegEncoder& encoder, const Engine::Image& pixels, const Paths& paths,
                             Engine::Image& icon) {
    if (!pixels.IsValid()) return "nothing to save";
    auto jpeg = encoder.Encode(pixels, 100);
    if (jpeg.empty()) return "encoding failed: " + encoder.LastError();
    if (auto e = Engine::System::WriteFileDurably(paths.file, jpeg); !e.empty()) return e;
    if (icon.width != paths.iconWidth || icon.height != paths.iconHeight) icon = Engine::Image(paths.iconWidth, paths.iconHeight);
    Engine::Raster::BoxDownscale(pixels, icon);
    auto iconJpeg = encoder.Encode(icon, 100);
    if (iconJpeg.empty()) return "icon encoding failed: " + encoder.LastError();
    return Engine::System::WriteFileDurably(paths.icon, iconJpeg);
}

PageSaver::PageSaver() : m_Thread([this] { Run(); }) {}

// Run returns only once the queue is empty, so jobs still waiting are written before the join
// ends.
PageSaver::~PageSaver() {
    {
        std::scoped_lock lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void PageSaver::Save(std::shared_ptr<const PaintPicture> picture, int width, int height, Paths paths) {
    if (!picture) return;
    {
        std::scoped_lock lock(m_Mutex);
        // Only the newest state of a page matters; an older job that has not started is dropped.
        for (auto it = m_Jobs.begin(); it != m_Jobs.end(); ++it)
            if (it->paths.file == paths.file) {
                // One erase is enough, as each Save leaves at most one waiting job per file. A job
                // already being written has left the queue and runs to its end.
                m_Jobs.erase(it);
                break;
            }
        m_Jobs.push_back({std::move(picture), width, height, std::move(paths)});
    }
    m_Wake.notify_one();
}

void PageSaver::Run() {
    Engine::Raster::JpegEncoder encoder;  // this thread's own, reused for every picture
    Engine::Image pixels, scaled, icon;
    std::unique_lock lock(m_Mutex);
    for (;;) {
        if (m_Jobs.empty()) {
            // Nothing waiting: the page-sized buffers go back, so an idle painter holds no copy.
            pixels = Engine::Image(), scaled = Engine::Image();
            encoder.ReleaseBuffer();
            m_BufferBytes = 0;
        }
        m_Wake.wait(lock, [this] { return m_Stop || !m_Jobs.empty(); });
        if (m_Jobs.empty()) return;  // stopping with nothing left
        Job job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        // Set under the same lock as the pop, otherwise WaitIdle could see an empty queue and
        // report idle while this picture is still unwritten.
        m_Busy = true;
        lock.unlock();
        job.picture->CopyTo(pixels);
        const Engine::Image* out = &pixels;
        // A width or height of zero or less keeps the picture's own size; 1024 by 1024 for a 2048
        // by 2048 picture goes through the scaled buffer.
        if (job.width > 0 && job.height > 0 && (job.width != pixels.width || job.height != pixels.height)) {
            if (scaled.width != job.width || scaled.height != job.height) scaled = Engine::Image(job.width, job.height);
            Engine::Raster::BlitToImage(pixels, scaled);
            out = &scaled;
        }
        // Counts the scaled buffer even when this job skipped it, because it stays allocated until
        // the queue runs empty.
        const size_t bytes = (pixels.pixels.size() + scaled.pixels.size()) * sizeof(Engine::Color32);
        job.picture.reset();  // the tiles may go as soon as the undo ring lets them
        std::string failure = Write(encoder, *out, job.paths, icon);
        if (!failure.empty())
            failure = fmt::format("Canvas: saving {} failed: {}; the previous file is kept", job.paths.file.filename().string(),
                                  failure);
        lock.lock();
        m_BufferBytes = bytes;
        m_Busy = false;
        ++m_Done;
        if (failure.empty()) m_LastIcon = icon;
        else m_Failures.push_back(std::move(failure));
        m_Idle.notify_all();
    }
}

void PageSaver::Poll() {
    std::vector<std::string> failures;
    {
        std::scoped_lock lock(m_Mutex);
        // Swapping empties the shared list, so each failure is logged once and the logging runs
        // without the lock.
        failures.swap(m_Failures);
    }
    for (const auto& f : failures) Engine::Log::Error(f);
}

bool PageSaver::WaitIdle(double timeoutSeconds) {
    bool idle;
    {
        std::unique_lock lock(m_Mutex);
        // Gives false if the time runs out first; failures gathered so far are logged either way.
        idle = m_Idle.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [this] { return m_Jobs.empty() && !m_Busy; });
    }
    Poll();
    return idle;
}

int PageSaver::SavesDone() const {
    std::scoped_lock lock(m_Mutex);
    return m_Done;
}

Engine::Image PageSaver::LastIcon() const {
    std::scoped_lock lock(m_Mutex);
    return m_LastIcon;
}

size_t PageSaver::MemoryBytes() const {
    std::scoped_lock lock(m_Mutex);
    return m_BufferBytes + m_LastIcon.pixels.size() * sizeof(Engine::Color32);
}

}  // namespace Chromix::Canvas
