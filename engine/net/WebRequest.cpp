#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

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
    std::uint64_t nextId = 1;
    std::filesystem::path extraCaFile;
    std::string caBlob;  // system authorities + the extra one; empty when no extra one is set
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

    void Detach(WebRequest& request) {
        if (request.m_Easy) {
            auto* easy = static_cast<CURL*>(request.m_Easy);
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            request.m_Easy = nullptr;
        }
        running.erase(request.m_Id);
    }

    // Back to the starting state between tests: running transfers stop without callbacks.
    void Reset() {
        for (auto& [id, request] : std::map(running)) {
            Detach(*request);
            request->m_Completed.clear();
            request->Finish(WebRequestResult::ConnectionError, "Request aborted");
        }
        completed.clear();
        extraCaFile.clear();
        caBlob.clear();
    }

    void RunCompleted() {
        while (!completed.empty()) {
            auto ids = std::exchange(completed, {});
            for (auto id : ids) {
                auto it = alive.find(id);
                if (it == alive.end()) continue;  // destroyed by an earlier callback
                auto callbacks = std::exchange(it->second->m_Completed, {});
                for (auto& callback : callbacks) {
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
    static const bool hooked = (Frame::AddHook(Frame::Phase::Input, "Net", [] { S().Pump(); }), true);
    (void)hooked;
    return *s;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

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
        if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &path) == CURLE_OK && path) result = path;
        curl_easy_cleanup(probe);
        if (!result.empty()) return result;
    }
#endif
    return "/etc/ssl/certs/ca-certificates.crt";
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& body = *static_cast<std::vector<std::uint8_t>*>(user);
    body.insert(body.end(), reinterpret_cast<std::uint8_t*>(data), reinterpret_cast<std::uint8_t*>(data) + size * count);
    return size * count;
}
}  // namespace

// Header lines arrive one at a time; a status line starts a new response (after a redirect).
struct HeaderSink {
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto& request = *static_cast<WebRequest*>(user);
        std::string_view line = Trim(std::string_view(data, size * count));
        if (line.starts_with("HTTP/")) {
            request.m_StatusLine = std::string(line);
            request.m_Headers.clear();
            request.m_ContentLength = -1;
            auto space = line.find(' ');
            if (space != std::string_view::npos) {
                long code = 0;
                auto digits = line.substr(space + 1);
                std::from_chars(digits.data(), digits.data() + digits.size(), code);
                request.m_ResponseCode = code;
            }
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            auto name = Trim(line.substr(0, colon));
            auto value = Trim(line.substr(colon + 1));
            request.m_Headers.emplace_back(std::string(name), std::string(value));
            if (Ascii::EqualsIgnoreCase(name, "Content-Length")) {
                std::int64_t length = -1;
                auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
                if (ec == std::errc() && end == value.data() + value.size() && length >= 0) request.m_ContentLength = length;
            }
        }
        return size * count;
    }
};

void NetState::Pump() {
    if (running.empty() && completed.empty()) return;
    pumping = true;
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);

    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        char* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto it = running.find(reinterpret_cast<std::uintptr_t>(priv));
        if (it == running.end()) continue;
        WebRequest& request = *it->second;
        CURLcode code = msg->data.result;
        long status = 0;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        request.m_ResponseCode = status;
        std::string detail(request.m_ErrorBuffer.data());
        Detach(request);  // msg points into the handle; nothing of it is read after this
        if (code != CURLE_OK) {
            request.Finish(WebRequestResult::ConnectionError, detail.empty() ? curl_easy_strerror(code) : detail);
        } else if (status >= 400) {
            request.Finish(WebRequestResult::ProtocolError,
                           request.m_StatusLine.empty() ? "HTTP " + std::to_string(status) : request.m_StatusLine);
        } else {
            request.Finish(WebRequestResult::Success, {});
        }
    }

    // Time-outs run on the engine's unscaled clock, so stepped frames decide them the same way every run.
    double now = Time::realtimeSinceStartup();
    for (auto& [id, request] : std::map(running)) {
        if (request->m_Deadline > 0 && now >= request->m_Deadline) {
            Detach(*request);
            request->Finish(WebRequestResult::ConnectionError, "Request timeout");
        }
    }
    pumping = false;
    RunCompleted();
}

// ---- WebRequest --------------------------------------------------------------------------------

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) { return std::make_unique<WebRequest>(std::move(url)); }

WebRequest::WebRequest(std::string url) : m_Url(std::move(url)), m_ErrorBuffer(CURL_ERROR_SIZE + 1, '\0') {
    auto& s = S();
    m_Id = s.nextId++;
    s.alive[m_Id] = this;
}

WebRequest::~WebRequest() {
    auto& s = S();
    s.Detach(*this);
    s.alive.erase(m_Id);
}

void WebRequest::SetTimeout(int seconds) { m_Timeout = std::max(seconds, 0); }

void WebRequest::Send() {
    if (m_Sent) return;
    m_Sent = true;
    auto& s = S();
    CURL* easy = curl_easy_init();
    if (!easy) {
        Finish(WebRequestResult::ConnectionError, "Failed to create the request");
        s.RunCompleted();
        return;
    }
    m_Easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, m_Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(static_cast<std::uintptr_t>(m_Id)));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_ErrorBuffer.data());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Only web addresses: a file:// or other scheme, given or redirected to, is refused.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caBlob.empty()) {
        curl_blob blob{s.caBlob.data(), s.caBlob.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &m_Body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HeaderSink::Write);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);

    if (m_Timeout > 0) m_Deadline = Time::realtimeSinceStartup() + m_Timeout;
    if (curl_multi_add_handle(s.multi, easy) != CURLM_OK) {
        s.Detach(*this);
        Finish(WebRequestResult::ConnectionError, "Failed to start the request");
        s.RunCompleted();
        return;
    }
    s.running[m_Id] = this;
}

void WebRequest::Abort() {
    if (m_Done) return;
    auto& s = S();
    s.Detach(*this);
    Finish(WebRequestResult::ConnectionError, "Request aborted");
    if (!s.pumping) s.RunCompleted();
}

void WebRequest::Finish(WebRequestResult result, std::string error) {
    m_Done = true;
    m_Result = result;
    m_Error = std::move(error);
    S().completed.push_back(m_Id);
}

float WebRequest::downloadProgress() const {
    if (m_Done && m_Result == WebRequestResult::Success) return 1.0f;
    if (m_ContentLength <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(m_Body.size()) / static_cast<double>(m_ContentLength)));
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    for (auto& [key, value] : m_Headers)
        if (Ascii::EqualsIgnoreCase(key, name)) return value;
    return {};
}

void WebRequest::OnCompleted(std::function<void(WebRequest&)> callback) {
    if (!callback) return;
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
    if (!system.empty() && system.back() != '\n') system.push_back('\n');
    s.caBlob = system + extra;
}

void WaitForActivity(int milliseconds) {
    auto& s = S();
    if (s.running.empty()) return;
    curl_multi_poll(s.multi, nullptr, 0, std::max(milliseconds, 0), nullptr);
}

int RunningRequestCount() { return static_cast<int>(S().running.size()); }

}  // namespace Engine::Net
