#pragma once
// Web requests over HTTP and HTTPS, driven from the frame loop.
//
// Transfers move in the Input phase of each frame (libcurl's multi interface, polled without
// blocking), so every public field changes only there and reads the same for the rest of the frame.
// Completion callbacks run in that phase too, on the main thread.
//
//   auto request = Engine::Net::WebRequest::Get("https://example.org/Textenglish.json");
//   request->SetTimeout(30);
//   request->Send();
//   ... each frame: request->isDone(), request->downloadProgress() ..., or in a routine:
//   co_await *request;
//
// Certificates are always checked; SetExtraCaFile adds one trusted authority beside the system's.
// Only http and https addresses are fetched, redirects included.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Net {

enum class WebRequestResult {
    InProgress,       // not sent yet, or still running
    Success,          // the whole body arrived with a status below 400
    ConnectionError,  // no answer, a broken or short body, a certificate refused, a time-out, an abort
    ProtocolError,    // the server answered with a status of 400 or above; the body is still kept
};

class WebRequest {
public:
    // A GET request; nothing is sent before Send().
    [[nodiscard]] static std::unique_ptr<WebRequest> Get(std::string url);

    explicit WebRequest(std::string url);
    ~WebRequest();                           // a transfer still running is aborted; its callbacks never run
    WebRequest(const WebRequest&) = delete;  // the transfer keeps a pointer to this request
    WebRequest& operator=(const WebRequest&) = delete;

    // Seconds of unscaled engine time from Send() until the request gives up; 0 waits for ever
    // (the usual value). Set before Send().
    void SetTimeout(int seconds);
    [[nodiscard]] int timeout() const { return m_Timeout; }

    // Starts the transfer; a second call does nothing.
    void Send();
    // Stops a running transfer: done, ConnectionError, "Request aborted". Does nothing once done.
    void Abort();

    [[nodiscard]] const std::string& url() const { return m_Url; }
    [[nodiscard]] bool isSent() const { return m_Sent; }
    [[nodiscard]] bool isDone() const { return m_Done; }
    // The same, for routines: `co_await *request;` waits until the request is done.
    [[nodiscard]] bool IsDone() const { return m_Done; }
    [[nodiscard]] WebRequestResult result() const { return m_Result; }
    // The last HTTP status received; 0 when no answer came.
    [[nodiscard]] long responseCode() const { return m_ResponseCode; }
    // Empty on success; "HTTP/1.1 404 Not Found" for a protocol error; libcurl's text otherwise.
    [[nodiscard]] const std::string& error() const { return m_Error; }

    // Body bytes received so far.
    [[nodiscard]] std::uint64_t downloadedBytes() const { return m_Body.size(); }
    // The Content-Length the server announced; -1 while unknown (no answer yet, or none given).
    [[nodiscard]] std::int64_t contentLength() const { return m_ContentLength; }
    // 0..1: downloadedBytes / contentLength while running (0 when the length is unknown);
    // 1 once done with Success.
    [[nodiscard]] float downloadProgress() const;

    // The body received so far, as bytes or as text.
    [[nodiscard]] std::span<const std::uint8_t> data() const { return m_Body; }
    [[nodiscard]] std::string text() const { return {m_Body.begin(), m_Body.end()}; }
    // A header of the final response, name matched ignoring case; empty when absent.
    [[nodiscard]] std::string GetResponseHeader(std::string_view name) const;

    // Runs once when the request is done (at once when it already is), in the frame's Input phase.
    void OnCompleted(std::function<void(WebRequest&)> callback);

private:
    friend struct NetState;
    friend struct HeaderSink;
    void Finish(WebRequestResult result, std::string error);

    std::string m_Url;
    int m_Timeout = 0;
    double m_Deadline = 0;  // realtimeSinceStartup at which the request gives up; 0 for none
    bool m_Sent = false;
    bool m_Done = false;
    WebRequestResult m_Result = WebRequestResult::InProgress;
    long m_ResponseCode = 0;
    std::string m_Error;
    std::string m_StatusLine;
    std::int64_t m_ContentLength = -1;
    std::vector<std::uint8_t> m_Body;
    std::vector<std::pair<std::string, std::string>> m_Headers;
    std::vector<std::function<void(WebRequest&)>> m_Completed;
    std::uint64_t m_Id = 0;
    void* m_Easy = nullptr;  // the libcurl handle while the transfer runs
    std::vector<char> m_ErrorBuffer;
};

// Adds one trusted certificate authority (a PEM file) to the system's for every later request;
// an empty path removes it. Tests use it for their own self-signed server.
void SetExtraCaFile(std::filesystem::path pemFile);

// Blocks up to `milliseconds` until a running transfer has something to do; returns at once when
// none runs. For loops that pump frames while they wait on a server (tests, tools).
void WaitForActivity(int milliseconds);

// Requests sent and not yet done.
[[nodiscard]] int RunningRequestCount();

}  // namespace Engine::Net
