#pragma once
// Web requests over HTTP and HTTPS, driven from the frame loop.
//
// Transfers move in the Input phase of each frame (libcurl's multi interface, polled without
// blocking), so every public field changes only there and reads the same for the rest of the frame.
// Completion callbacks run in that phase too, on the main thread.
//
//   auto request = Engine::Net::WebRequest::Get("https://example.org/Textenglish.json");
//   request->SetStallTimeout(30);
//   request->Send();
//   ... each frame: request->isDone(), request->downloadProgress() ..., or in a routine:
//   co_await *request;
//
// Certificates are always checked; SetExtraCaFile adds one trusted authority beside the system's.
// Only http and https addresses are fetched, redirects included, and a request that starts on
// https never follows a redirect to plain http (refused with a log line). Every request names the
// program and its version as User-Agent and accepts compressed transfer, which libcurl decodes.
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

// What ended a request in ConnectionError, for callers that handle these differently.
enum class WebRequestFault {
    None,      // not a connection error
    TimedOut,  // the time-out or the stall time-out ran out
    BodyCut,   // the connection ended inside a body with a success status: short of its Content-Length,
               // a chunked body without its last chunk, or a connection reset
    Refused,   // a redirect to plain http from https, or to an address that is not a web address
    Other,     // no answer, a certificate refused, an abort, anything else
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
    // Seconds in which not one byte arrives before the request gives up as timed out; 0 never.
    // libcurl's low-speed limit: under 1 byte/s for this long, on the real clock, its rate averaged
    // over the last 5 s, so a stall after some bytes ends up to 5 s later. Connecting gets the same
    // time. A slow transfer that keeps moving runs as long as it needs. Set before Send().
    void SetStallTimeout(int seconds);
    // Continues a body that broke off: asks only for the bytes after `prefix` (a Range request,
    // with If-Range when `validator` is not empty; uncompressed). A 206 answer that starts right
    // after the prefix keeps it at the front of data(); any other answer, or none, starts the body
    // over, so the caller keeps its own copy of the prefix. Set before Send().
    void ResumeFrom(std::vector<std::uint8_t> prefix, std::string validator);

    // Names `userAgent` as the User-Agent instead of the program (pages that answer browsers only);
    // a value with control characters is refused and the program's name kept. Set before Send().
    void SetUserAgent(std::string userAgent);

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
    // None unless the result is ConnectionError.
    [[nodiscard]] WebRequestFault fault() const { return m_Fault; }

    // Body bytes received so far, decoded (a continued prefix included).
    [[nodiscard]] std::uint64_t downloadedBytes() const { return m_Body.size(); }
    // Body bytes as they came over the wire, before a compressed transfer is decoded (a continued
    // prefix included): the measure of progress, comparable with contentLength.
    [[nodiscard]] std::uint64_t receivedBytes() const;
    // The whole body's length as the server announced it (Content-Length, the total of a 206's
    // Content-Range); -1 while unknown (no answer yet, or none given: chunked or close-delimited).
    [[nodiscard]] std::int64_t contentLength() const;
    // 0..1: receivedBytes / contentLength while running; 0 when the length is unknown or the status
    // is not a success (an error page is no progress); 1 once done with Success.
    [[nodiscard]] float downloadProgress() const;
    // The answer continued the prefix given to ResumeFrom.
    [[nodiscard]] bool resumed() const { return m_Resumed; }
    // The answer offers byte ranges ("Accept-Ranges: bytes", or it is a 206 that continued the body)
    // and is not compressed, so a body that broke off can be continued with ResumeFrom.
    [[nodiscard]] bool acceptsRanges() const;
    // The answer's strong ETag, else its Last-Modified; empty when it has neither.
    [[nodiscard]] std::string validator() const;
    // The answer's body ends where the connection closes (no Content-Length, not chunked), so a
    // connection lost inside it cannot be told from its end.
    [[nodiscard]] bool bodyEndsAtClose() const;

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
    friend struct BodySink;
    void Finish(WebRequestResult result, std::string error, WebRequestFault fault = WebRequestFault::None);
    // Once the final answer's headers are in: keep the resumed prefix or start the body over.
    void SettleResume();

    std::string m_Url;
    int m_Timeout = 0;
    int m_StallTimeout = 0;
    double m_Deadline = 0;  // realtimeSinceStartup at which the request gives up; 0 for none
    bool m_Sent = false;
    bool m_Done = false;
    WebRequestResult m_Result = WebRequestResult::InProgress;
    long m_ResponseCode = 0;
    std::string m_Error;
    std::string m_StatusLine;
    WebRequestFault m_Fault = WebRequestFault::None;
    std::int64_t m_ContentLength = -1;  // of this answer's body, as announced
    std::int64_t m_RangeStart = -1;     // a 206's Content-Range: first byte, and the whole length
    std::int64_t m_RangeTotal = -1;
    std::uint64_t m_WireBytes = 0;  // libcurl's count of this answer's body bytes
    std::uint64_t m_Prefix = 0;     // bytes given to ResumeFrom, at the front of m_Body
    std::string m_Validator;        // sent as If-Range
    std::string m_UserAgent;        // empty: the program's own
    bool m_ResumeSettled = true;
    bool m_Resumed = false;
    std::vector<std::uint8_t> m_Body;
    std::vector<std::pair<std::string, std::string>> m_Headers;
    std::vector<std::function<void(WebRequest&)>> m_Completed;
    std::uint64_t m_Id = 0;
    void* m_Easy = nullptr;         // the libcurl handle while the transfer runs
    void* m_SendHeaders = nullptr;  // its extra request headers (a curl_slist)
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
