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

PageSaver::~PageSaver() {
    {
        std::scoped_lock lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

int PageSaver::TakeBuffer() {
    std::scoped_lock lock(m_Mutex);
    // The newest buffer needs the fewest tiles; the other one when the worker holds it. With both
    // held, one is queued and not started: its job is withdrawn and its buffer refilled.
    const int other = m_Latest == 0 ? 1 : 0;
    for (int i : {m_Latest, other})
        if (i >= 0 && !m_Buffers[static_cast<size_t>(i)].busy) {
            m_Buffers[static_cast<size_t>(i)].busy = true;
            return i;
        }
    for (auto it = m_Jobs.begin(); it != m_Jobs.end(); ++it) {
        const int i = it->buffer;
        m_Jobs.erase(it);
        return i;  // stays busy: it is ours now
    }
    return -1;  // cannot happen with one worker and two buffers
}

void PageSaver::Fill(Buffer& buffer, const Engine::Raster::Texture& paint, int width, int height) {
    Engine::Image& image = *buffer.image;
    const bool sameSize = paint.width() == width && paint.height() == height;
    if (image.width != width || image.height != height) {
        image = Engine::Image(width, height);
        buffer.revisions.clear();
    }
    const auto& revisions = paint.tileRevisions();
    const int tile = paint.tileSize();
    const bool incremental =
        sameSize && tile > 0 && buffer.textureId == paint.id() && buffer.revisions.size() == revisions.size();
    if (!incremental) {
        if (sameSize)
            std::memcpy(image.pixels.data(), paint.image().pixels.data(), image.pixels.size() * sizeof(Engine::Color32));
        else Engine::Raster::BlitToImage(paint.image(), image);
    } else {
        const int tilesX = paint.tilesX();
        for (size_t i = 0; i < revisions.size(); ++i) {
            if (revisions[i] == buffer.revisions[i]) continue;
            const int tx = static_cast<int>(i) % tilesX, ty = static_cast<int>(i) / tilesX;
            const Engine::RectInt r = Engine::Raster::ClipRect({tx * tile, ty * tile, tile, tile}, width, height);
            for (int y = r.y; y < r.y + r.height; ++y)
                std::memcpy(&image.At(r.x, y), &paint.image().At(r.x, y), static_cast<size_t>(r.width) * sizeof(Engine::Color32));
        }
    }
    buffer.textureId = paint.id();
    if (sameSize && tile > 0) buffer.revisions = revisions;
    else buffer.revisions.clear();
}

std::shared_ptr<const Engine::Image> PageSaver::Capture(const Engine::Raster::Texture& paint, int width, int height) {
    const int i = TakeBuffer();
    if (i < 0) return nullptr;
    Buffer& buffer = m_Buffers[static_cast<size_t>(i)];
    Fill(buffer, paint, width, height);
    std::scoped_lock lock(m_Mutex);
    buffer.busy = false;
    m_Latest = i;
    return buffer.image;
}

std::shared_ptr<const Engine::Image> PageSaver::Save(const Engine::Raster::Texture& paint, int width, int height, Paths paths) {
    const int i = TakeBuffer();
    if (i < 0) return nullptr;
    Buffer& buffer = m_Buffers[static_cast<size_t>(i)];
    Fill(buffer, paint, width, height);
    {
        std::scoped_lock lock(m_Mutex);
        m_Latest = i;
        // Only the newest state of a page matters; an older job that has not started is dropped.
        for (auto it = m_Jobs.begin(); it != m_Jobs.end(); ++it)
            if (it->paths.file == paths.file) {
                m_Buffers[static_cast<size_t>(it->buffer)].busy = false;
                m_Jobs.erase(it);
                break;
            }
        m_Jobs.push_back({i, std::move(paths)});
    }
    m_Wake.notify_one();
    return buffer.image;
}

void PageSaver::Run() {
    Engine::Raster::JpegEncoder encoder;  // this thread's own, reused for every picture
    Engine::Image icon;
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [this] { return m_Stop || !m_Jobs.empty(); });
        if (m_Jobs.empty()) return;  // stopping with nothing left
        Job job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        m_Busy = true;
        const Engine::Image& pixels = *m_Buffers[static_cast<size_t>(job.buffer)].image;
        lock.unlock();
        std::string failure = Write(encoder, pixels, job.paths, icon);
        if (!failure.empty())
            failure = fmt::format("Canvas: saving {} failed: {}; the previous file is kept", job.paths.file.filename().string(),
                                  failure);
        lock.lock();
        m_Buffers[static_cast<size_t>(job.buffer)].busy = false;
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
        failures.swap(m_Failures);
    }
    for (const auto& f : failures) Engine::Log::Error(f);
}

bool PageSaver::WaitIdle(double timeoutSeconds) {
    bool idle;
    {
        std::unique_lock lock(m_Mutex);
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

}  // namespace Chromix::Canvas
