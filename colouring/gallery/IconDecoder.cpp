/*
 * Runs picture decoding on worker threads, with one mutex guarding the queue, the finished answers
 * and the in-flight marks. Request queues a job; Run takes it, decodes it with the mutex released
 * and files the answer under its ticket; Take moves that answer out once. Cancel looks in all
 * three places, so a forgotten ticket leaves no answer behind.
 */
#include "colouring/gallery/IconDecoder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/image/ImageFile.h"
#include "engine/image/Jpeg.h"
#include "engine/raster/JpegEncoder.h"

IconDecoder::IconDecoder(int workers) {
    // At least one worker starts, even for 0 or less. m_Workers is the last member declared, so
    // the mutex, conditions and queue exist before a thread uses them.
    for (int i = 0; i < std::max(1, workers); ++i) m_Workers.emplace_back([this] { Run(); });
}

IconDecoder::~IconDecoder() {
    {
        std::scoped_lock lock(m_Mutex);
        m_Stop = true;
        m_Jobs.clear();
    }
    m_Wake.notify_all();
    for (auto& worker : m_Workers) worker.join();
}

std::optional<Engine::Image> IconDecoder::Decode(const std::filesystem::path& path, int minWidth, int minHeight) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8) return Engine::DecodeJpeg(bytes, minWidth, minHeight);
    auto image = Engine::DecodeImage(bytes);
    // With minWidth 256, a picture up to 512 wide is kept as it is, while one of 1024 by 768
    // becomes 256 by 192.
    if (!image || minWidth <= 0 || image->width <= minWidth * 2) return image;
    // Other kinds decode whole; shrink them to the size asked for, keeping their shape.
    const int w = std::max(minWidth, 1), h = std::max(1, image->height * w / image->width);
    Engine::Image small(w, h);
    Engine::Raster::BoxDownscale(*image, small);
    return small;
}

IconDecoder::Ticket IconDecoder::Request(std::filesystem::path path, int minWidth, int minHeight) {
    Ticket ticket;
    {
        std::scoped_lock lock(m_Mutex);
        // Numbering starts at 1, which leaves 0 free to mean no request.
        ticket = m_Next++;
        m_Jobs.push_back({ticket, std::move(path), minWidth, minHeight});
    }
    m_Wake.notify_one();
    return ticket;
}

std::optional<std::optional<Engine::Image>> IconDecoder::Take(Ticket ticket) {
    std::scoped_lock lock(m_Mutex);
    auto it = m_Done.find(ticket);
    // A ticket that was cancelled or already taken looks the same as a pending one.
    if (it == m_Done.end()) return std::nullopt;
    auto result = std::move(it->second);
    m_Done.erase(it);
    return result;
}

void IconDecoder::Cancel(Ticket ticket) {
    std::scoped_lock lock(m_Mutex);
    m_Done.erase(ticket);
    const auto queued = std::find_if(m_Jobs.begin(), m_Jobs.end(), [&](const Job& j) { return j.ticket == ticket; });
    if (queued != m_Jobs.end()) m_Jobs.erase(queued);
    // A decode under way cannot be stopped, so it is only marked, and Run then discards its
    // picture.
    if (auto flying = m_InFlight.find(ticket); flying != m_InFlight.end()) flying->second = true;
}

bool IconDecoder::WaitIdle(double timeoutSeconds) {
    std::unique_lock lock(m_Mutex);
    return m_Idle.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [this] { return m_Jobs.empty() && m_Busy == 0; });
}

void IconDecoder::Run() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [this] { return m_Stop || !m_Jobs.empty(); });
        if (m_Stop) return;
        Job job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        ++m_Busy;
        m_InFlight[job.ticket] = false;
        // Decoding without the lock lets the other workers, Request and Take go on meanwhile.
        lock.unlock();
        auto image = Decode(job.path, job.minWidth, job.minHeight);
        lock.lock();
        --m_Busy;
        const bool forgotten = m_InFlight[job.ticket];
        m_InFlight.erase(job.ticket);
        if (!forgotten) m_Done[job.ticket] = std::move(image);
        m_Idle.notify_all();
    }
}
