#pragma once
// Reads and decodes the pictures of gallery entries on worker threads, made small while decoding
// (a JPEG by eighths), so opening a gallery of many drawings never waits for a decoder on the
// frame. Requests are answered in any order; a view takes its answer when it is ready.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/image/Image.h"

class IconDecoder {
public:
    using Ticket = uint64_t;  // 0: no request
    explicit IconDecoder(int workers = 2);
    ~IconDecoder();                            // drops what is queued, waits for what is being decoded
    IconDecoder(const IconDecoder&) = delete;  // the workers hold `this`
    IconDecoder& operator=(const IconDecoder&) = delete;

    // Queues the picture at `path`, to be at least minWidth by minHeight (or its own size).
    Ticket Request(std::filesystem::path path, int minWidth, int minHeight);
    // Nothing while the request is pending; then, once, the picture (empty when the file is missing
    // or does not decode).
    std::optional<std::optional<Engine::Image>> Take(Ticket ticket);
    // Forgets a request (a view shows another picture now).
    void Cancel(Ticket ticket);
    // Waits, up to `timeoutSeconds`, until nothing is queued or being decoded; false on time-out.
    bool WaitIdle(double timeoutSeconds = 10.0);

    // Reads and decodes one picture now, on the calling thread.
    static std::optional<Engine::Image> Decode(const std::filesystem::path& path, int minWidth, int minHeight);

private:
    struct Job {
        Ticket ticket;
        std::filesystem::path path;
        int minWidth, minHeight;
    };
    void Run();
    std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Idle;
    std::deque<Job> m_Jobs;
    std::map<Ticket, std::optional<Engine::Image>> m_Done;
    std::map<Ticket, bool> m_InFlight;  // being decoded; true once forgotten
    int m_Busy = 0;
    Ticket m_Next = 1;
    bool m_Stop = false;
    std::vector<std::thread> m_Workers;
};
