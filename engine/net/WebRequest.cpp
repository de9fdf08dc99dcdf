/*
 * Runs HTTP transfers on one libcurl multi handle, without blocking the caller. Send configures an
 * easy handle and registers the request; a hook in the Input phase of each frame calls Pump, which
 * moves data, sorts out finished transfers and checks deadlines. During a transfer libcurl hands
 * headers to HeaderSink and body bytes to BodySink, which fill the request. Finish only records
 * the outcome and queues the id; RunCompleted then calls the callbacks, which may destroy
 * requests. A resumed body starts as a prefix that SettleResume keeps or drops once the final
 * response is known.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Ascii.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Internals.h"

namespace Engine::Net {

// ---- Module state ------------------------------------------------------------------------------
// One multi handle for the process. Requests register while they exist (so a completion callback
// that destroys another request is noticed) and while their transfer runs.

struct NetState {
    CURLM* multi = nullptr;
    std::map<std::uint64_t, WebRequest*> alive;    // every request object
    std::map<std::uint64_t, WebRequest*> running;  // sent and not done
    std::vector<std::uint64_t> completed;          // done; callbacks still to run
    // Ids only count up, even across Reset, so an old id left in `completed` cannot match a newer
    // request.
    std::uint64_t nextId = 1;
    std::filesystem::path extraCaFile;
    std::string caBlob;  // system authorities + the extra one; empty when no extra one is set
    // Set while Pump works through the transfers; an Abort in that time leaves its callbacks to
    // the RunCompleted at Pump's end.
    bool pumping = false;

    NetState() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~NetState() {
        for (auto& [id, request] : running) Detach(*request);
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }
    NetState(const NetState&) = delete;  // owns the multi handle
    NetState& operator=(const NetState&) = delete;

    // Cuts a request loose from libcurl; the destructor, Abort and Pump all use it, and a second
    // call finds nothing left to free. The easy handle leaves the multi handle before it is
    // cleaned up, and the header list goes last because libcurl does not copy it and the handle
    // refers to it until then.
    void Detach(WebRequest& request) {
        if (request.m_Easy) {
            auto* easy = static_cast<CURL*>(request.m_Easy);
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            request.m_Easy = nullptr;
        }
        curl_slist_free_all(static_cast<curl_slist*>(std::exchange(request.m_SendHeaders, nullptr)));
        running.erase(request.m_Id);
    }

    // Back to the starting state between tests: running transfers stop without callbacks.
    void Reset() {
        // Goes over a copy, because Detach erases from `running`. Request objects stay in `alive`,
        // since their owners still hold them.
        for (auto& [id, request] : std::map(running)) {
            Detach(*request);
            request->m_Completed.clear();
            request->Finish(WebRequestResult::ConnectionError, "Request aborted");
        }
        // Finish has just queued the ids of the stopped requests, so the clearing has to come
        // after the loop.
        completed.clear();
        extraCaFile.clear();
        caBlob.clear();
    }

    void RunCompleted() {
        while (!completed.empty()) {
            // Takes the whole batch out first, so that callbacks may finish further requests and
            // add to `completed`; the outer loop picks those up.
            auto ids = std::exchange(completed, {});
            for (auto id : ids) {
                auto it = alive.find(id);
                if (it == alive.end()) continue;  // destroyed by an earlier callback
                // The callbacks are moved to a local list, so one that destroys its own request
                // does not destroy the function being run, and none runs twice.
                auto callbacks = std::exchange(it->second->m_Completed, {});
                for (auto& callback : callbacks) {
                    // Looked up again before each callback, because the one before may have
                    // destroyed this request; the rest are then dropped.
                    auto again = alive.find(id);
                    if (again == alive.end()) break;
                    try {
                        callback(*again->second);
                    } catch (const std::exception& e) {
                        LogUncaught(e);
                    }
                }
            }
        }
    }

    void Pump();
};

namespace {
NetState& S() {
    static ClassWide<NetState> s([](NetState& s) { s.Reset(); });
    // The first use of the module installs the frame hook. The comma expression gives the static a
    // value, so AddHook runs just once.
    static const bool hooked = (Frame::AddHook(Frame::Phase::Input, "Net", [] { S().Pump(); }), true);
    (void)hooked;
    return *s;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// True once the file opens, even when it is empty, so a caller that needs content tests for that
// itself. `out` is left alone when the file does not open.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The system's authority bundle, as libcurl would read it.
std::filesystem::path SystemCaFile() {
#if LIBCURL_VERSION_NUM >= 0x075400
    if (CURL* probe = curl_easy_init()) {
        char* path = nullptr;
        std::filesystem::path result;
        // The string belongs to the probe handle, so it is copied into `result` before the
        // cleanup. Null means libcurl has no default file, and the fixed path below is used.
        if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &path) == CURLE_OK && path) result = path;
        curl_easy_cleanup(probe);
        if (!result.empty()) return result;
    }
#endif
    return "/etc/ssl/certs/ca-certificates.crt";
}

// A match anywhere counts: "gzip, chunked" contains "chunked".
bool ContainsIgnoreCase(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i)
        if (Ascii::EqualsIgnoreCase(text.substr(i, word.size()), word)) return true;
    return false;
}

bool IsHttps(std::string_view url) { return url.size() >= 8 && Ascii::EqualsIgnoreCase(url.substr(0, 8), "https://"); }

// The whole text must be a number from 0 up: "5000" gives 5000, while "", "*", "12x", "-5" and a
// value too big for 64 bits give nullopt.
std::optional<std::int64_t> ParseCount(std::string_view digits) {
    std::int64_t value = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
    return value;
}

// "Name/1.2.3 (application id; libcurl/7.88.1)": the product name without its blanks, as a
// User-Agent product token must be.
std::string UserAgent() {
    std::string product;
    for (char c : Application::productName())
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_') product += c;
    // A name made up wholly of dropped characters would leave the token empty, so a fixed one
    // stands in.
    if (product.empty()) product = "Zelq";
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return product + "/" + Application::version() + " (" + Application::identifier() + "; libcurl/" +
           (info && info->version ? info->version : "unknown") + ")";
}
}  // namespace

// Body bytes go to the request, which settles a resumed prefix before the first of them lands.
struct BodySink {
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto& request = *static_cast<WebRequest*>(user);
        // Has to come before the insert: a refused prefix is dropped by clearing m_Body, which
        // would take the new bytes with it.
        request.SettleResume();
        auto* bytes = reinterpret_cast<std::uint8_t*>(data);
        request.m_Body.insert(request.m_Body.end(), bytes, bytes + size * count);
        // Any count other than the one handed over makes libcurl fail the transfer.
        return size * count;
    }
};

// Header lines arrive one at a time; a status line starts a new response (after a redirect or an
// interim 1xx answer), and the blank line ends its headers.
struct HeaderSink {
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto& request = *static_cast<WebRequest*>(user);
        // Trimming takes off the line ending, so the blank line that closes the headers arrives
        // here as an empty one.
        std::string_view line = Trim(std::string_view(data, size * count));
        if (line.starts_with("HTTP/")) {
            request.m_StatusLine = std::string(line);
            // What an earlier response said must not leak into this one: a redirect's
            // Content-Length would otherwise give a wrong progress.
            request.m_Headers.clear();
            request.m_ContentLength = -1;
            request.m_RangeStart = request.m_RangeTotal = -1;
            auto space = line.find(' ');
            if (space != std::string_view::npos) {
                long code = 0;
                auto digits = line.substr(space + 1);
                // Stops at the first non-digit, so "HTTP/1.1 206 Partial Content" gives 206.
                std::from_chars(digits.data(), digits.data() + digits.size(), code);
                request.m_ResponseCode = code;
            }
        } else if (line.empty()) {
            const long code = request.m_ResponseCode;
            // A redirect about to be followed is not the final answer, so the prefix stays
            // unsettled until the next response.
            const bool followed = code >= 300 && code < 400 && !request.GetResponseHeader("Location").empty();
            // Settling here as well as in BodySink covers a response without a body, and makes
            // receivedBytes and contentLength right before the first byte. Interim 1xx answers are
            // left out.
            if (code >= 200 && !followed) request.SettleResume();
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            auto name = Trim(line.substr(0, colon));
            auto value = Trim(line.substr(colon + 1));
            request.m_Headers.emplace_back(std::string(name), std::string(value));
            if (Ascii::EqualsIgnoreCase(name, "Content-Length")) {
                request.m_ContentLength = ParseCount(value).value_or(-1);
            } else if (Ascii::EqualsIgnoreCase(name, "Content-Range")) {
                // "bytes 100-4999/5000"; the total may be "*".
                auto dash = value.find('-'), slash = value.find('/');
                if (value.starts_with("bytes ") && dash != std::string_view::npos && slash != std::string_view::npos &&
                    dash < slash) {
                    request.m_RangeStart = ParseCount(Trim(value.substr(6, dash - 6))).value_or(-1);
                    request.m_RangeTotal = ParseCount(Trim(value.substr(slash + 1))).value_or(-1);
                }
            }
        }
        return size * count;
    }
};

void NetState::Pump() {
    if (running.empty() && completed.empty()) return;
    pumping = true;
    int stillRunning = 0;
    // Does what can be done without waiting; BodySink and HeaderSink run inside this call.
    curl_multi_perform(multi, &stillRunning);

    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        char* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        // The private pointer carries the id stored by Send, not an address, so it is looked up
        // and never dereferenced.
        auto it = running.find(reinterpret_cast<std::uintptr_t>(priv));
        if (it == running.end()) continue;
        WebRequest& request = *it->second;
        CURLcode code = msg->data.result;
        long status = 0;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        request.m_ResponseCode = status;
        curl_off_t wire = 0;
        if (curl_easy_getinfo(msg->easy_handle, CURLINFO_SIZE_DOWNLOAD_T, &wire) == CURLE_OK && wire >= 0)
            request.m_WireBytes = static_cast<std::uint64_t>(wire);
        std::string detail(request.m_ErrorBuffer.data());
        Detach(request);  // msg points into the handle; nothing of it is read after this
        if (code != CURLE_OK) {
            std::string text = detail.empty() ? curl_easy_strerror(code) : detail;
            // Separates a body that broke off after a 2xx status from a connection that failed
            // before any good answer; only the first counts as BodyCut.
            const bool success = status >= 200 && status < 300;
            const std::string location = request.GetResponseHeader("Location");
            WebRequestFault fault = WebRequestFault::Other;
            if (code == CURLE_OPERATION_TIMEDOUT) {
                fault = WebRequestFault::TimedOut;
            } else if (code == CURLE_PARTIAL_FILE || (code == CURLE_RECV_ERROR && success)) {
                // A redirect to a refused scheme and a bad scheme in the first URL give the same
                // libcurl code. Only the redirect comes with a 3xx status and a Location.
                fault = WebRequestFault::BodyCut;
            } else if (code == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status < 400 && !location.empty()) {
                fault = WebRequestFault::Refused;
                const bool downgrade =
                    IsHttps(request.m_Url) && location.size() >= 7 && Ascii::EqualsIgnoreCase(location.substr(0, 7), "http://");
                Log::Warning(std::string("Net: redirect refused (") +
                             (downgrade ? "from https to plain http" : "not a web address") + "): " + request.m_Url + " -> " +
                             location);
                text = "Redirect refused: " + location;
            }
            request.Finish(WebRequestResult::ConnectionError, std::move(text), fault);
        } else if (status >= 400) {
            request.Finish(WebRequestResult::ProtocolError,
                           request.m_StatusLine.empty() ? "HTTP " + std::to_string(status) : request.m_StatusLine);
        } else {
            request.Finish(WebRequestResult::Success, {});
        }
    }

    // Time-outs run on the engine's unscaled clock, so stepped frames decide them the same way every run.
    double now = Time::realtimeSinceStartup();
    // Checked after the finished transfers, so one that completed in this very frame counts as
    // completed even past its deadline. The loop uses a copy because Detach erases from `running`.
    for (auto& [id, request] : std::map(running)) {
        if (request->m_Deadline > 0 && now >= request->m_Deadline) {
            Detach(*request);
            request->Finish(WebRequestResult::ConnectionError, "Request timeout", WebRequestFault::TimedOut);
            continue;
        }
        curl_off_t wire = 0;
        if (curl_easy_getinfo(static_cast<CURL*>(request->m_Easy), CURLINFO_SIZE_DOWNLOAD_T, &wire) == CURLE_OK && wire >= 0)
            request->m_WireBytes = static_cast<std::uint64_t>(wire);
    }
    // Cleared before the callbacks run, so an Abort made inside one of them delivers its own
    // callbacks at once.
    pumping = false;
    RunCompleted();
}

// ---- WebRequest --------------------------------------------------------------------------------

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) { return std::make_unique<WebRequest>(std::move(url)); }

// libcurl and `alive` both keep the address of this object or its buffer, so a request has to stay
// where it was created.
WebRequest::WebRequest(std::string url) : m_Url(std::move(url)), m_ErrorBuffer(CURL_ERROR_SIZE + 1, '\0') {
    auto& s = S();
    m_Id = s.nextId++;
    s.alive[m_Id] = this;
}

WebRequest::~WebRequest() {
    auto& s = S();
    // Comes first, while the error buffer and the body that libcurl writes to still exist. An id
    // still waiting in `completed` is skipped by RunCompleted.
    s.Detach(*this);
    s.alive.erase(m_Id);
}

// Zero or less means no limit. Send turns the value into a deadline, so a later change does not
// affect a request already sent.
void WebRequest::SetTimeout(int seconds) { m_Timeout = std::max(seconds, 0); }
void WebRequest::SetStallTimeout(int seconds) { m_StallTimeout = std::max(seconds, 0); }

void WebRequest::SetUserAgent(std::string userAgent) {
    if (m_Sent) return;
    // A line break would end the header and start another one.
    for (unsigned char c : userAgent)
        if (c < 0x20 || c == 0x7f) {
            Log::Warning("Net: a User-Agent with control characters is refused");
            return;
        }
    m_UserAgent = std::move(userAgent);
}

void WebRequest::ResumeFrom(std::vector<std::uint8_t> prefix, std::string validator) {
    if (m_Sent) return;
    // The size is taken before the move empties the vector. The prefix waits in m_Body until
    // SettleResume decides on it; an empty one counts as settled, and Send then makes an ordinary
    // request.
    m_Prefix = prefix.size();
    m_Body = std::move(prefix);
    m_Validator = std::move(validator);
    m_ResumeSettled = m_Prefix == 0;
}

// Decides once whether the answer continues the prefix. With 100 bytes kept, a 206 whose range
// starts at 100 is appended to them; a 200 with the whole file, a 206 from another offset or an
// error drops them, so m_Body never joins parts that do not fit.
void WebRequest::SettleResume() {
    if (m_ResumeSettled) return;
    m_ResumeSettled = true;
    m_Resumed = m_ResponseCode == 206 && m_RangeStart == static_cast<std::int64_t>(m_Prefix);
    if (!m_Resumed) {
        m_Body.clear();
        m_Prefix = 0;
    }
}

void WebRequest::Send() {
    if (m_Sent) return;
    m_Sent = true;
    auto& s = S();
    CURL* easy = curl_easy_init();
    if (!easy) {
        // A failure to start is reported like any other, so the callbacks may run before Send
        // returns.
        Finish(WebRequestResult::ConnectionError, "Failed to create the request");
        s.RunCompleted();
        return;
    }
    m_Easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, m_Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(static_cast<std::uintptr_t>(m_Id)));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_ErrorBuffer.data());
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Only web addresses: a file:// or other scheme, given or redirected to, is refused.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Once on https, a redirect never drops to plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(m_Url) ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caBlob.empty()) {
        // This option takes the place of the default authority file, which is why the blob also
        // holds the system's authorities. Being copied, it may change while transfers run.
        curl_blob blob{s.caBlob.data(), s.caBlob.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &BodySink::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HeaderSink::Write);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    const std::string agent = m_UserAgent.empty() ? UserAgent() : m_UserAgent;
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());  // string options are copied
    if (m_Prefix > 0) {
        // Byte offsets count the stored form of the body, so a continued part comes uncompressed.
        const std::string range = std::to_string(m_Prefix) + "-";
        curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());  // copied by libcurl
        if (!m_Validator.empty()) {
            // With If-Range the server sends the rest only if the file still matches the
            // validator, and otherwise the whole file with a 200, which makes SettleResume drop
            // the prefix.
            auto* headers = curl_slist_append(nullptr, ("If-Range: " + m_Validator).c_str());
            m_SendHeaders = headers;
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        }
    } else {
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every encoding libcurl decodes
    }
    if (m_StallTimeout > 0) {
        // Less than 1 byte a second for this many seconds ends the transfer with
        // CURLE_OPERATION_TIMEDOUT, which Pump reports as TimedOut. libcurl measures this itself,
        // unlike m_Deadline, which follows the engine's clock.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_StallTimeout));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_StallTimeout));
    }

    if (m_Timeout > 0) m_Deadline = Time::realtimeSinceStartup() + m_Timeout;
    if (curl_multi_add_handle(s.multi, easy) != CURLM_OK) {
        s.Detach(*this);
        Finish(WebRequestResult::ConnectionError, "Failed to start the request");
        s.RunCompleted();
        return;
    }
    // Registered only once the multi handle has accepted it, so each entry in `running` has a live
    // easy handle for Pump to query.
    s.running[m_Id] = this;
}

void WebRequest::Abort() {
    if (m_Done) return;
    auto& s = S();
    s.Detach(*this);
    Finish(WebRequestResult::ConnectionError, "Request aborted");
    // A callback may destroy this request, so no member is touched after this call.
    if (!s.pumping) s.RunCompleted();
}

// Records the outcome but calls nobody; whoever calls it must see to it that RunCompleted follows.
// Settling first covers a transfer that ended before any final response, so an unconfirmed prefix
// is not left looking like received data.
void WebRequest::Finish(WebRequestResult result, std::string error, WebRequestFault fault) {
    SettleResume();
    m_Done = true;
    m_Result = result;
    m_Error = std::move(error);
    m_Fault = result == WebRequestResult::ConnectionError ? fault : WebRequestFault::None;
    S().completed.push_back(m_Id);
}

// Counts bytes as transferred, not m_Body.size(), because a decompressed body may be longer than
// the Content-Length it is compared with.
std::uint64_t WebRequest::receivedBytes() const { return (m_Resumed ? m_Prefix : 0) + m_WireBytes; }

// The length of the whole body, prefix included. For a resumed one, "bytes 100-4999/5000" gives
// 5000; with "*" as the total, 100 kept plus a Content-Length of 4900 gives the same. -1 means
// unknown.
std::int64_t WebRequest::contentLength() const {
    if (!m_Resumed) return m_ContentLength;
    if (m_RangeTotal >= 0) return m_RangeTotal;
    return m_ContentLength >= 0 ? static_cast<std::int64_t>(m_Prefix) + m_ContentLength : -1;
}

// Success gives 1 even if the length was never known. Until then an unknown length or a status
// outside 2xx gives 0, so an error page does not move a progress bar.
float WebRequest::downloadProgress() const {
    if (m_Done && m_Result == WebRequestResult::Success) return 1.0f;
    const std::int64_t length = contentLength();
    if (length <= 0 || m_ResponseCode < 200 || m_ResponseCode >= 300) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(receivedBytes()) / static_cast<double>(length)));
}

// A compressed body rules ranges out: m_Body holds the decoded bytes, and their count is no offset
// into the stored form.
bool WebRequest::acceptsRanges() const {
    const std::string encoding = GetResponseHeader("Content-Encoding");
    // A 206 that continued the body proves it, whether or not it repeats the header.
    return (m_Resumed || Ascii::EqualsIgnoreCase(GetResponseHeader("Accept-Ranges"), "bytes")) &&
           (encoding.empty() || Ascii::EqualsIgnoreCase(encoding, "identity"));
}

std::string WebRequest::validator() const {
    // A weak ETag may not be used to continue a body; Last-Modified may.
    std::string etag = GetResponseHeader("ETag");
    if (!etag.empty() && !etag.starts_with("W/")) return etag;
    return GetResponseHeader("Last-Modified");
}

// With neither a length nor chunks, an HTTP/1.1 body ends when the connection closes, so a cut one
// looks complete. 204 and 304 carry no body at all.
bool WebRequest::bodyEndsAtClose() const {
    return m_ContentLength < 0 && !ContainsIgnoreCase(GetResponseHeader("Transfer-Encoding"), "chunked") &&
           m_ResponseCode >= 200 && m_ResponseCode != 204 && m_ResponseCode != 304;
}

// The first match wins, and only the latest response is searched, since HeaderSink clears the list
// at each status line. A missing header and an empty one look the same.
std::string WebRequest::GetResponseHeader(std::string_view name) const {
    for (auto& [key, value] : m_Headers)
        if (Ascii::EqualsIgnoreCase(key, name)) return value;
    return {};
}

void WebRequest::OnCompleted(std::function<void(WebRequest&)> callback) {
    if (!callback) return;
    // The queue of a finished request may already have been run, so a late callback is called at
    // once, inside this call.
    if (m_Done) {
        callback(*this);
        return;
    }
    m_Completed.push_back(std::move(callback));
}

// ---- Settings ----------------------------------------------------------------------------------

void SetExtraCaFile(std::filesystem::path pemFile) {
    auto& s = S();
    s.extraCaFile = std::move(pemFile);
    // Cleared before reading, so if the new file cannot be read, later requests use libcurl's
    // default authorities and not the previous blob.
    s.caBlob.clear();
    if (s.extraCaFile.empty()) return;
    std::string extra;
    if (!ReadFile(s.extraCaFile, extra) || extra.empty()) {
        Log::Warning("Net: cannot read the certificate authority file " + s.extraCaFile.string());
        return;
    }
    std::string system;
    if (!ReadFile(SystemCaFile(), system))
        Log::Warning("Net: no system certificate bundle; trusting only " + s.extraCaFile.string());
    // Without the line break, the last line of one PEM file would run into the first of the next.
    if (!system.empty() && system.back() != '\n') system.push_back('\n');
    s.caBlob = system + extra;
}

void WaitForActivity(int milliseconds) {
    auto& s = S();
    // With nothing running, the poll would just sleep for the full time.
    if (s.running.empty()) return;
    // Only waits; the data is moved by the next Pump.
    curl_multi_poll(s.multi, nullptr, 0, std::max(milliseconds, 0), nullptr);
}

int RunningRequestCount() { return static_cast<int>(S().running.size()); }

}  // namespace Engine::Net
