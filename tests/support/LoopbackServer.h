#pragma once
// An HTTPS (or plain HTTP) server inside the test process, on 127.0.0.1 with a port the system
// picks, answering with scripted responses. The HTTPS mode makes a throwaway self-signed
// certificate for 127.0.0.1 at start; give CaFile() to Engine::Net::SetExtraCaFile to trust it.
//
// Bodies can be sent as a real server sends them: with a Content-Length, chunked, or ended by
// closing the connection; throttled to a rate; cut off mid-body; held; continued from a byte offset
// ("Range: bytes=N-", honouring If-Range against the ETag every 200 answer carries). The server can
// be stopped and started again on the same port.
//
//   ZelqTest::LoopbackServer server;
//   server.Script("/text", {.body = "hello"});
//   ASSERT_TRUE(server.Start());
//   auto request = Engine::Net::WebRequest::Get(server.Url("/text"));
//   request->Send();
//   ASSERT_TRUE(ZelqTest::PumpUntil([&] { return request->isDone(); }));
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "support/EngineTest.h"

namespace httplib {
class Server;
}

namespace ZelqTest {

// How the end of a body is marked.
enum class Framing {
    Length,   // a Content-Length header
    Chunked,  // Transfer-Encoding: chunked
    Close,    // neither: the body ends where the server closes the connection
};

struct ScriptedResponse {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    // Seconds of real time before the answer; ends early when the server stops.
    double delaySeconds = 0;
    Framing framing = Framing::Length;
    // Send only this many bytes of the body, then close the connection (with Length framing the
    // whole body's length is announced first).
    std::optional<std::size_t> truncateAfter;
    // Send this many bytes, then wait until Release(path) (or the server stops) before the rest.
    std::optional<std::size_t> holdAfter;
    // Body bytes per second of real time; 0 sends the body as fast as the connection takes it.
    std::size_t bytesPerSecond = 0;
    // A 200 answer offers byte ranges ("Accept-Ranges: bytes") and answers "Range: bytes=N-" with
    // 206 and the rest of the body; off, a Range header is ignored and the whole body sent.
    bool ranges = true;
};

class LoopbackServer {
public:
    enum class Mode { Https, Http };

    explicit LoopbackServer(Mode mode = Mode::Https);
    ~LoopbackServer();                               // stops the server
    LoopbackServer(const LoopbackServer&) = delete;  // owns a listening socket and its thread
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds an ephemeral port on 127.0.0.1 and waits (bounded) until it accepts; false on failure.
    // After a Stop it binds the same port again, with the same certificate.
    bool Start();
    // Closes the listening socket and every connection; a body still being sent is cut off.
    void Stop();
    [[nodiscard]] bool IsRunning() const;

    [[nodiscard]] int port() const { return m_Port; }
    // "https://127.0.0.1:<port>" + path ("http://" in the plain mode).
    [[nodiscard]] std::string Url(std::string_view path) const;
    // The server's self-signed certificate (PEM); empty in the plain mode.
    [[nodiscard]] const std::filesystem::path& CaFile() const { return m_CertFile; }

    // The answer for GET `path`; paths without a script answer 404 "not found".
    void Script(std::string path, ScriptedResponse response);
    // GET requests that reached `path`, scripted or not.
    [[nodiscard]] int RequestCount(std::string_view path) const;
    // The request target (path and query) of the last request that reached `path`; empty when none did.
    [[nodiscard]] std::string RequestTarget(std::string_view path) const;
    // A header of the last request that reached `path` (name matched ignoring case); empty when absent.
    [[nodiscard]] std::string RequestHeader(std::string_view path, std::string_view name) const;
    // Lets a held response send the rest of its body.
    void Release(std::string_view path);

private:
    struct Handler;
    bool WaitHeld(const std::string& path);
    // Waits `seconds` of real time; false when the server stops meanwhile.
    bool Pause(double seconds);

    Mode m_Mode;
    TempFolder m_Folder;
    std::filesystem::path m_CertFile, m_KeyFile;
    std::unique_ptr<httplib::Server> m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    int m_LastPort = 0;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stopping = false;
    std::map<std::string, ScriptedResponse, std::less<>> m_Scripts;
    std::map<std::string, int, std::less<>> m_Counts;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>, std::less<>> m_LastHeaders;
    std::map<std::string, std::string, std::less<>> m_LastTargets;
    std::set<std::string, std::less<>> m_Released;
};

// Runs frames of `frameSeconds` while waiting for network activity in between, until `done` is
// true or `limit` of real time has passed; returns whether it became true.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10),
               float frameSeconds = 1.0f / 60.0f);

}  // namespace ZelqTest
