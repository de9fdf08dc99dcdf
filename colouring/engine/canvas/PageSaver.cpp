#include "colouring/engine/canvas/PageSaver.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/image/Jpeg.h"
#include "engine/raster/Rasterizer.h"

namespace Chromix::Canvas {

std::string WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    static std::atomic<unsigned> counter{0};
    auto temp = path;
    temp += fmt::format(".tmp-{}-{}", ::getpid(), counter++);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return fmt::format("cannot write {} ({})", temp.string(), std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    const int err = errno;
    if (std::fclose(f) != 0 || !written) {
        std::filesystem::remove(temp, ec);
        return fmt::format("cannot write {} ({})", temp.string(), std::strerror(err ? err : EIO));
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return fmt::format("cannot replace {}", path.string());
    }
    return {};
}

std::string PageSaver::Write(const Job& job) {
    if (!job.pixels || !job.pixels->IsValid()) return "nothing to save";
    const auto jpeg = Engine::EncodeJpeg(*job.pixels, 100);
    if (jpeg.empty()) return "encoding failed";
    if (auto e = WriteFileAtomically(job.file, jpeg); !e.empty()) return e;
    Engine::Image icon(job.iconWidth, job.iconHeight);
    Engine::Raster::BlitToImage(*job.pixels, icon);
    const auto iconJpeg = Engine::EncodeJpeg(icon, 100);
    if (iconJpeg.empty()) return "icon encoding failed";
    return WriteFileAtomically(job.icon, iconJpeg);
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

void PageSaver::Enqueue(Job job) {
    {
        std::scoped_lock lock(m_Mutex);
        // Only the newest state of a page matters; an older job that has not started is dropped.
        for (auto& queued : m_Jobs)
            if (queued.file == job.file) {
                queued = std::move(job);
                return;
            }
        m_Jobs.push_back(std::move(job));
    }
    m_Wake.notify_one();
}

void PageSaver::Run() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [this] { return m_Stop || !m_Jobs.empty(); });
        if (m_Jobs.empty()) return;  // stopping with nothing left
        Job job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        m_Busy = true;
        lock.unlock();
        std::string failure = Write(job);
        if (!failure.empty()) failure = fmt::format("Canvas: saving {} failed: {}; the previous file is kept", job.file.filename().string(), failure);
        lock.lock();
        m_Busy = false;
        ++m_Done;
        if (!failure.empty()) m_Failures.push_back(std::move(failure));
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

}  // namespace Chromix::Canvas
