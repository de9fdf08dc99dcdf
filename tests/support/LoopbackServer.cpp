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
#include <atomic>
#include <csignal>
#include <cstdio>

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
    void operator()(FILE* f) const { std::fclose(f); }
};

bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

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
    ok = ok && AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1");
    ok = ok && X509_sign(cert.get(), key.get(), EVP_sha256()) > 0;
    if (!ok) return false;

    std::unique_ptr<FILE, FileCloser> certOut(std::fopen(certFile.c_str(), "wb"));
    std::unique_ptr<FILE, FileCloser> keyOut(std::fopen(keyFile.c_str(), "wb"));
    if (!certOut || !keyOut) return false;
    return PEM_write_X509(certOut.get(), cert.get()) == 1 &&
           PEM_write_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
}

}  // namespace

// ---- Request handling --------------------------------------------------------------------------

struct LoopbackServer::Handler {
    static void Answer(LoopbackServer& self, const httplib::Request& request, httplib::Response& response) {
        std::optional<ScriptedResponse> script;
        {
            std::scoped_lock lock(self.m_Mutex);
            ++self.m_Counts[request.path];
            if (auto it = self.m_Scripts.find(request.path); it != self.m_Scripts.end()) script = it->second;
        }
        if (!script) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        if (script->delaySeconds > 0) {
            std::unique_lock lock(self.m_Mutex);
            self.m_Wake.wait_for(lock, std::chrono::duration<double>(script->delaySeconds), [&] { return self.m_Stopping; });
            if (self.m_Stopping) return;
        }
        response.status = script->status;
        for (auto& [name, value] : script->headers) response.set_header(name, value);

        auto body = std::make_shared<std::string>(std::move(script->body));
        if (script->truncateAfter) {
            std::size_t cut = std::min(*script->truncateAfter, body->size());
            response.set_content_provider(body->size(), script->contentType,
                                          [body, cut](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              if (offset >= cut) return false;  // closes the connection
                                              sink.write(body->data() + offset, std::min(length, cut - offset));
                                              return true;
                                          });
        } else if (script->holdAfter) {
            std::size_t hold = std::min(*script->holdAfter, body->size());
            std::string path = request.path;
            LoopbackServer* server = &self;
            response.set_content_provider(
                body->size(), script->contentType,
                [body, hold, path, server](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    if (offset == hold && !server->WaitHeld(path)) return false;
                    std::size_t end = offset < hold ? hold : body->size();
                    sink.write(body->data() + offset, std::min(length, end - offset));
                    return true;
                });
        } else {
            response.set_content(*body, script->contentType);
        }
    }
};

bool LoopbackServer::WaitHeld(const std::string& path) {
    std::unique_lock lock(m_Mutex);
    // Bounded, so a test that forgets to release cannot hang the run.
    m_Wake.wait_for(lock, std::chrono::seconds(30), [&] { return m_Stopping || m_Released.contains(path); });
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
        m_CertFile = m_Folder.path() / "loopback-cert.pem";
        m_KeyFile = m_Folder.path() / "loopback-key.pem";
        if (!MakeCertificate(m_CertFile, m_KeyFile)) return false;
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
        m_Stopping = false;
    }
    // One request per connection: a stop then never waits for an idle keep-alive connection.
    m_Server->set_keep_alive_max_count(1);
    m_Server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Handler::Answer(*this, request, response);
    });
    m_Port = m_Server->bind_to_any_port("127.0.0.1");
    if (m_Port <= 0) {
        m_Server.reset();
        return false;
    }
    m_Thread = std::thread([server = m_Server.get()] { server->listen_after_bind(); });
    // The socket already listens after the bind; wait until the accept loop runs too.
    for (int i = 0; i < 5000 && !m_Server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_Server->is_running();
}

void LoopbackServer::Stop() {
    if (!m_Server) return;
    {
        std::scoped_lock lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    m_Server->stop();
    if (m_Thread.joinable()) m_Thread.join();
    m_Server.reset();
    m_Port = 0;
}

bool LoopbackServer::IsRunning() const { return m_Server && m_Server->is_running(); }

std::string LoopbackServer::Url(std::string_view path) const {
    return std::string(m_Mode == Mode::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_Port) + std::string(path);
}

void LoopbackServer::Script(std::string path, ScriptedResponse response) {
    std::scoped_lock lock(m_Mutex);
    m_Scripts[std::move(path)] = std::move(response);
}

int LoopbackServer::RequestCount(std::string_view path) const {
    std::scoped_lock lock(m_Mutex);
    auto it = m_Counts.find(path);
    return it == m_Counts.end() ? 0 : it->second;
}

void LoopbackServer::Release(std::string_view path) {
    {
        std::scoped_lock lock(m_Mutex);
        m_Released.emplace(path);
    }
    m_Wake.notify_all();
}

// ---- Waiting -----------------------------------------------------------------------------------

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit, float frameSeconds) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        Engine::Frame::Run(frameSeconds);
        Engine::Net::WaitForActivity(5);
        std::this_thread::yield();
    }
    return true;
}

}  // namespace ZelqTest
