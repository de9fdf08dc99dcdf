#include "support/LoopbackServer.h"

// The library was built with these; its classes must be seen with the same layout.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <csignal>
#include <cstdio>

#include "engine/core/Ascii.h"
#include "engine/core/Frame.h"
#include "engine/net/WebRequest.h"

namespace ZelqTest {
namespace {

// ---- Throwaway certificate ---------------------------------------------------------------------
// One EC P-256 key and a self-signed certificate for IP 127.0.0.1, valid from an hour ago for a day.
// It is its own authority, so trusting the file trusts exactly this server.

struct PkeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct X509Deleter {
    void operator()(X509* x) const { X509_free(x); }
};
struct FileCloser {
    // unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
    void operator()(FILE* f) const { std::fclose(f); }
};

bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject because it signs itself; the "hash" key
    // identifier also takes the public key from this context.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stores a copy, so the extension is freed here whether or not adding it worked.
    X509_EXTENSION_free(ext);
    return ok;
}

// Each step runs only while ok holds, so the first failure skips the rest and no file is opened.
// The order matters: the public key must be set before the key identifier is hashed from it, and
// signing comes last because the signature covers everything before it.
bool MakeCertificate(const std::filesystem::path& certFile, const std::filesystem::path& keyFile) {
    std::unique_ptr<EVP_PKEY, PkeyDeleter> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, X509Deleter> cert(X509_new());
    if (!key || !cert) return false;

    unsigned char serial[8];
    if (RAND_bytes(serial, sizeof serial) != 1) return false;
    serial[0] &= 0x7f;  // a positive serial number
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    bool ok = bn && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // The version field counts from zero, so 2 means X.509 version 3, the one that allows
    // extensions.
    ok = ok && X509_set_version(cert.get(), 2) == 1;
    ok = ok && X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    ok = ok && X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    ok = ok && X509_set_pubkey(cert.get(), key.get()) == 1;
    X509_NAME* name = X509_get_subject_name(cert.get());
    ok = ok && X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                                          0) == 1;
    ok = ok && X509_set_issuer_name(cert.get(), name) == 1;
    ok = ok && AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    ok = ok && AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    ok = ok && AddExtension(cert.get(), NID_ext_key_usage, "serverAuth");
    ok = ok && AddExtension(cert.get(), NID_subject_key_identifier, "hash");
    // Clients that connect by IP address match it against this entry, so the common name alone
    // would not do.
    ok = ok && AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1");
    ok = ok && X509_sign(cert.get(), key.get(), EVP_sha256()) > 0;
    if (!ok) return false;

    // Both files are closed, and so flushed, when the function returns, before Start gives their
    // paths to the SSL server.
    std::unique_ptr<FILE, FileCloser> certOut(std::fopen(certFile.c_str(), "wb"));
    std::unique_ptr<FILE, FileCloser> keyOut(std::fopen(keyFile.c_str(), "wb"));
    if (!certOut || !keyOut) return false;
    return PEM_write_X509(certOut.get(), cert.get()) == 1 &&
           PEM_write_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
}

}  // namespace

// ---- Request handling --------------------------------------------------------------------------

namespace {
// What one answer sends of its body, and how.
struct Plan {
    // Shared, so the copies of a plan held by the content callbacks use one body that lives until
    // the last of them is gone.
    std::shared_ptr<const std::string> body;
    std::size_t cut = std::string::npos;   // drop the connection at this offset
    std::size_t hold = std::string::npos;  // wait for Release(path) at this offset
    // 0 means no pacing.
    std::size_t bytesPerSecond = 0;
    std::string path;
};

// The tag follows from the content, so a script with a new body gets a new tag and an old If-Range
// no longer matches. Sixteen hex digits, two quotes and the end mark take 19 of the 32 characters.
std::string ETagOf(const std::string& body) {
    char text[32];
    std::snprintf(text, sizeof text, "\"%016zx\"", std::hash<std::string>{}(body));
    return text;
}

// The first byte of a "bytes=N-" request; nullopt for anything else (no range, several, a suffix).
std::optional<std::size_t> RangeStart(const std::string& header) {
    // The prefix test comes first, so back() never sees an empty string. "bytes=5-9" and
    // "bytes=-500" fail here because they do not end in a dash.
    if (!header.starts_with("bytes=") || header.back() != '-' || header.find(',') != std::string::npos) return std::nullopt;
    // "bytes=100-" has 10 characters, so 3 are taken from position 6: "100". For "bytes=-" nothing
    // is left, and the next line turns it down.
    std::string digits = header.substr(6, header.size() - 7);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return static_cast<std::size_t>(std::stoull(digits));
}
}  // namespace

// Being nested, it can reach the server's private members.
struct LoopbackServer::Handler {
    // Sends the next piece of the body at `offset`; false closes the connection there.
    static bool Feed(LoopbackServer& self, const Plan& plan, std::size_t offset, httplib::DataSink& sink, bool markEnd) {
        const std::size_t size = plan.body->size();
        // Tested before the end of the body, so a cut at the full size still drops a chunked
        // answer without its end mark.
        if (offset >= plan.cut) return false;
        if (offset >= size) {
            // Chunked and close-framed answers have no stated length, so the end has to be told;
            // with a length the library counts the bytes itself.
            if (markEnd) sink.done();
            return true;
        }
        // An equality test is enough, because the piece before it is made to end exactly at the
        // hold.
        if (offset == plan.hold && !self.WaitHeld(plan.path)) return false;
        // With 100 bytes, a hold at 40 and a cut at 70, unpaced, the pieces are 0 to 40, a wait,
        // then 40 to 70, and the next call closes the connection.
        std::size_t end = std::min(size, plan.cut);
        if (offset < plan.hold) end = std::min(end, plan.hold);
        std::size_t piece = end - offset;
        if (plan.bytesPerSecond > 0) {
            // Twenty pieces a second at most, so the pace stays even.
            piece = std::min(piece, std::max<std::size_t>(1, plan.bytesPerSecond / 20));
            if (!self.Pause(static_cast<double>(piece) / static_cast<double>(plan.bytesPerSecond))) return false;
        }
        return sink.write(plan.body->data() + offset, piece);
    }

    static void Answer(LoopbackServer& self, const httplib::Request& request, httplib::Response& response) {
        std::optional<ScriptedResponse> script;
        {
            // The script is copied out and the lock dropped before anything waits: Pause locks the
            // same mutex, and the test may change scripts meanwhile. Paths without a script are
            // counted too.
            std::scoped_lock lock(self.m_Mutex);
            ++self.m_Counts[request.path];
            self.m_LastHeaders[request.path].assign(request.headers.begin(), request.headers.end());
            self.m_LastTargets[request.path] = request.target;
            if (auto it = self.m_Scripts.find(request.path); it != self.m_Scripts.end()) script = it->second;
        }
        // Ranges are answered here, by the script; the library's own handling would cut the body
        // of any status, so it is switched off for this request (the object is the library's own,
        // handed over as const).
        const_cast<httplib::Request&>(request).ranges.clear();
        if (!script) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        if (script->delaySeconds > 0 && !self.Pause(script->delaySeconds)) return;
        response.status = script->status;
        for (auto& [name, value] : script->headers) response.set_header(name, value);

        auto body = std::make_shared<std::string>(std::move(script->body));
        if (script->status == 200 && script->ranges) {
            const std::string etag = ETagOf(*body);
            response.set_header("Accept-Ranges", "bytes");
            response.set_header("ETag", etag);
            const std::string ifRange = request.get_header_value("If-Range");
            auto from = RangeStart(request.get_header_value("Range"));
            // A range is honoured when the client names no tag or the current one. With an old tag
            // it gets the whole body and status 200, so it cannot join pieces of two different
            // bodies.
            if (from && (ifRange.empty() || ifRange == etag)) {
                const std::size_t size = body->size();
                if (*from >= size) {
                    response.status = 416;
                    response.set_header("Content-Range", "bytes */" + std::to_string(size));
                    response.set_content("range not satisfiable", "text/plain");
                    return;
                }
                response.status = 206;
                // A start of 40 in 100 bytes gives "bytes 40-99/100" and a body of 60 bytes.
                response.set_header("Content-Range", "bytes " + std::to_string(*from) + "-" + std::to_string(size - 1) + "/" +
                                                         std::to_string(size));
                body = std::make_shared<std::string>(body->substr(*from));
            }
        }

        Plan plan;
        plan.body = body;
        plan.path = request.path;
        plan.bytesPerSecond = script->bytesPerSecond;
        // Cut and hold are measured from the start of what is sent, after a range has shortened
        // the body: truncateAfter 10 on a range from 40 ends after byte 49 of the whole.
        if (script->truncateAfter) plan.cut = std::min(*script->truncateAfter, body->size());
        if (script->holdAfter) plan.hold = std::min(*script->holdAfter, body->size());
        const bool plain = !script->truncateAfter && !script->holdAfter && script->bytesPerSecond == 0;
        // The callbacks run after Answer has returned, so they keep the server by pointer and
        // their own copy of the plan, nothing from this stack.
        LoopbackServer* server = &self;
        switch (script->framing) {
            case Framing::Length:
                if (plain) {
                    response.set_content(*body, script->contentType);  // the library may compress this one
                    return;
                }
                response.set_content_provider(body->size(), script->contentType,
                                              [server, plan](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                                  return Feed(*server, plan, offset, sink, false);
                                              });
                return;
            case Framing::Chunked:
                response.set_chunked_content_provider(script->contentType,
                                                      [server, plan](std::size_t offset, httplib::DataSink& sink) {
                                                          return Feed(*server, plan, offset, sink, true);
                                                      });
                return;
            case Framing::Close:
                // No length is given, so the client takes the closing of the connection as the end
                // of the body.
                response.set_content_provider(script->contentType, [server, plan](std::size_t offset, httplib::DataSink& sink) {
                    return Feed(*server, plan, offset, sink, true);
                });
                return;
        }
    }
};

bool LoopbackServer::Pause(double seconds) {
    std::unique_lock lock(m_Mutex);
    // A Release wakes this wait too, but the condition looks at m_Stopping alone, so the pause
    // goes on for the rest of its time.
    m_Wake.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return m_Stopping; });
    return !m_Stopping;
}

bool LoopbackServer::WaitHeld(const std::string& path) {
    std::unique_lock lock(m_Mutex);
    // Bounded, so a test that forgets to release cannot hang the run.
    m_Wake.wait_for(lock, std::chrono::seconds(30), [&] { return m_Stopping || m_Released.contains(path); });
    // Checked again because the wait may have run out. Start and Stop leave m_Released as it is,
    // so a path once released no longer holds later requests.
    return !m_Stopping && m_Released.contains(path);
}

// ---- Server ------------------------------------------------------------------------------------

LoopbackServer::LoopbackServer(Mode mode) : m_Mode(mode) {
    // Writing to a client that has gone away must fail the write, not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
}

LoopbackServer::~LoopbackServer() { Stop(); }

bool LoopbackServer::Start() {
    if (m_Server) return true;
    if (m_Mode == Mode::Https) {
        if (m_CertFile.empty()) {  // a restart keeps the certificate its clients trust
            m_CertFile = m_Folder.path() / "loopback-cert.pem";
            m_KeyFile = m_Folder.path() / "loopback-key.pem";
            if (!MakeCertificate(m_CertFile, m_KeyFile)) {
                // Cleared so that the next Start makes the certificate again instead of using
                // files that were not finished.
                m_CertFile.clear();
                return false;
            }
        }
        m_Server = std::make_unique<httplib::SSLServer>(m_CertFile.c_str(), m_KeyFile.c_str());
    } else {
        m_Server = std::make_unique<httplib::Server>();
    }
    if (!m_Server->is_valid()) {
        m_Server.reset();
        return false;
    }
    {
        std::scoped_lock lock(m_Mutex);
        // Must come before listening; left true after a Stop, it would end every pause and hold of
        // the new run at once.
        m_Stopping = false;
    }
    // One request per connection: a stop then never waits for an idle keep-alive connection.
    m_Server->set_keep_alive_max_count(1);
    // The pattern takes every path, so unknown ones also reach Answer and get its 404.
    m_Server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Handler::Answer(*this, request, response);
    });
    // A restart asks for its earlier port, so addresses clients already hold stay good; if that
    // port is taken, the start fails. The first start lets the system choose.
    if (m_LastPort > 0) m_Port = m_Server->bind_to_port("127.0.0.1", m_LastPort) ? m_LastPort : 0;
    else m_Port = m_Server->bind_to_any_port("127.0.0.1");
    if (m_Port <= 0) {
        m_Server.reset();
        return false;
    }
    m_LastPort = m_Port;
    // The thread uses the bare pointer, which stays valid because Stop joins the thread before it
    // destroys the server.
    m_Thread = std::thread([server = m_Server.get()] { server->listen_after_bind(); });
    // The socket already listens after the bind; wait until the accept loop runs too.
    for (int i = 0; i < 5000 && !m_Server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // False after about five seconds without a running loop; m_Server is then still set, and Stop
    // cleans it up.
    return m_Server->is_running();
}

void LoopbackServer::Stop() {
    if (!m_Server) return;
    {
        std::scoped_lock lock(m_Mutex);
        // Set and announced before the join, because the listening thread cannot finish while an
        // answer sleeps in Pause or WaitHeld. Setting it under the lock means a waiter about to
        // sleep cannot miss it.
        m_Stopping = true;
    }
    m_Wake.notify_all();
    m_Server->stop();
    if (m_Thread.joinable()) m_Thread.join();
    m_Server.reset();
    // m_LastPort is kept for the next Start, while Url gives port 0 until then.
    m_Port = 0;
}

bool LoopbackServer::IsRunning() const { return m_Server && m_Server->is_running(); }

std::string LoopbackServer::Url(std::string_view path) const {
    return std::string(m_Mode == Mode::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_Port) + std::string(path);
}

void LoopbackServer::Script(std::string path, ScriptedResponse response) {
    std::scoped_lock lock(m_Mutex);
    // Replaces an earlier script for the path; an answer already under way goes on with its own
    // copy.
    m_Scripts[std::move(path)] = std::move(response);
}

// Looks at the latest request for the path, ignores the case of the name and returns the first
// match. An absent header and an empty one both give an empty string.
std::string LoopbackServer::RequestHeader(std::string_view path, std::string_view name) const {
    std::scoped_lock lock(m_Mutex);
    auto it = m_LastHeaders.find(path);
    if (it == m_LastHeaders.end()) return {};
    for (auto& [key, value] : it->second)
        if (Engine::Ascii::EqualsIgnoreCase(key, name)) return value;
    return {};
}

std::string LoopbackServer::RequestTarget(std::string_view path) const {
    std::scoped_lock lock(m_Mutex);
    auto it = m_LastTargets.find(path);
    // The target keeps the query string, while the key is the path without it.
    return it == m_LastTargets.end() ? std::string() : it->second;
}

int LoopbackServer::RequestCount(std::string_view path) const {
    std::scoped_lock lock(m_Mutex);
    auto it = m_Counts.find(path);
    return it == m_Counts.end() ? 0 : it->second;
}

void LoopbackServer::Release(std::string_view path) {
    {
        // The lock ends before the notify, so the woken answers do not run straight into a held
        // mutex.
        std::scoped_lock lock(m_Mutex);
        m_Released.emplace(path);
    }
    m_Wake.notify_all();
}

// ---- Waiting -----------------------------------------------------------------------------------

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit, float frameSeconds) {
    // The limit is real time, which the sockets need, while frameSeconds sets how far engine time
    // moves per frame.
    auto until = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so a result that arrives in the last frame counts
    // even past the limit.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        Engine::Frame::Run(frameSeconds);
        Engine::Net::WaitForActivity(5);
        std::this_thread::yield();
    }
    return true;
}

}  // namespace ZelqTest
