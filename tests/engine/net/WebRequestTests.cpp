/*
 * Runs WebRequest through real transfers against a scripted loopback server; without that server a
 * single skipped test stands in. A test typically scripts a path, sends a request and pumps frames
 * until the request is done or has a certain number of bytes, then compares the client's view with
 * what the server recorded. Bodies that are held, delayed, paced or cut short make the states in
 * the middle of a transfer observable. The fixture starts the server and registers its certificate
 * authority first, since the https requests depend on both.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#ifndef ZELQ_LOOPBACK_SERVER
// Makes the absent server visible in the test report instead of silently dropping the whole group.
TEST(WebRequests, NeedTheLoopbackServer) {
    GTEST_SKIP() << "the loopback server is not linked: include tests/support/CMakeLists.support.cmake";
}
#else
namespace {
using Engine::Net::WebRequest;
using Engine::Net::WebRequestResult;
using ZelqTest::PumpUntil;
using ZelqTest::ScriptedResponse;

class WebRequests : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on without
        // a server. TearDown() still runs then and calls Stop().
        ASSERT_TRUE(server.Start());
        Engine::Net::SetExtraCaFile(server.CaFile());
    }
    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }
    // Sends a GET and pumps frames until it ends; a time-out of 0 sets no limit. EXPECT is used
    // because ASSERT needs a function returning void, so after a failed wait the caller gets a
    // request that is still unfinished.
    std::unique_ptr<WebRequest> Fetch(const std::string& path, int timeout = 0) {
        auto request = WebRequest::Get(server.Url(path));
        request->SetTimeout(timeout);
        request->Send();
        EXPECT_TRUE(PumpUntil([&] { return request->isDone(); })) << path;
        return request;
    }
    ZelqTest::LoopbackServer server;
};

struct StatusCase {
    const char* path;
    int status;
    WebRequestResult result;
    const char* error;
};

TEST_F(WebRequests, ReportStatusBodyAndResult) {
    server.Script("/ok", {.body = "hello"});
    server.Script("/missing", {.status = 404, .body = "gone"});
    server.Script("/broken", {.status = 500, .body = "oops"});
    // An error status is a ProtocolError whose text is the status line, while a success leaves the
    // error text empty.
    const StatusCase cases[] = {
        {"/ok", 200, WebRequestResult::Success, ""},
        {"/missing", 404, WebRequestResult::ProtocolError, "HTTP/1.1 404 Not Found"},
        {"/broken", 500, WebRequestResult::ProtocolError, "HTTP/1.1 500 Internal Server Error"},
    };
    for (auto& c : cases) {
        auto request = Fetch(c.path);
        EXPECT_EQ(request->result(), c.result) << c.path;
        EXPECT_EQ(request->responseCode(), c.status) << c.path;
        EXPECT_EQ(request->error(), c.error) << c.path;
    }
    // A protocol error keeps the body the server sent.
    EXPECT_EQ(Fetch("/missing")->text(), "gone");
    EXPECT_EQ(Fetch("/ok")->text(), "hello");
    // The server answers a path without a script with 404.
    EXPECT_EQ(Fetch("/unscripted")->responseCode(), 404);
    // One fetch came from the loop and one from the text check above.
    EXPECT_EQ(server.RequestCount("/ok"), 2);
}

TEST_F(WebRequests, ReturnBinaryBodiesUnchanged) {
    std::string bytes;
    // 300 bytes run through all 256 values and then 0 to 43 again. The very first byte is zero, so
    // code treating the body as a C string would return nothing.
    for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<char>(i % 256));
    server.Script("/bytes", {.body = bytes, .contentType = "application/octet-stream"});
    auto request = Fetch("/bytes");
    ASSERT_EQ(request->result(), WebRequestResult::Success);
    ASSERT_EQ(request->data().size(), 300u);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(request->data()[i], static_cast<std::uint8_t>(i % 256)) << i;
    EXPECT_EQ(request->downloadedBytes(), 300u);
    // The name is in lower case here and capitalised in other tests: the lookup must not depend on
    // case.
    EXPECT_EQ(request->GetResponseHeader("content-type"), "application/octet-stream");
}

TEST_F(WebRequests, ReportContentLengthAndProgressWhileTheBodyArrives) {
    server.Script("/big", {.body = std::string(65536, 'x'), .holdAfter = 16384});
    auto request = WebRequest::Get(server.Url("/big"));
    // Before Send() the length is unknown, which is reported as -1, and the progress is 0.
    EXPECT_EQ(request->contentLength(), -1);
    EXPECT_EQ(request->downloadProgress(), 0.0f);
    request->Send();
    // Waiting for an exact count works because the server pauses after 16384 bytes, so the count
    // cannot run past it.
    ASSERT_TRUE(PumpUntil([&] { return request->downloadedBytes() == 16384; }));
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::InProgress);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->contentLength(), 65536);
    EXPECT_EQ(request->GetResponseHeader("Content-Length"), "65536");
    // 16384 of 65536 bytes is exactly a quarter.
    EXPECT_FLOAT_EQ(request->downloadProgress(), 0.25f);

    server.Release("/big");
    ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->downloadedBytes(), 65536u);
    EXPECT_EQ(request->downloadProgress(), 1.0f);
}

TEST_F(WebRequests, TimeOutOnTheEngineClock) {
    server.Script("/slow", {.body = "late", .delaySeconds = 30});
    auto request = WebRequest::Get(server.Url("/slow"));
    request->SetTimeout(2);
    request->Send();
    double sentAt = Engine::Time::realtimeSinceStartup();
    // Each frame moves the engine clock by 0.25 s, so about eight frames reach the 2 s time-out.
    // The upper bound of 2.5 s below leaves two frames of slack, and the 10 s only limit the wait
    // itself.
    ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }, std::chrono::seconds(10), 0.25f));
    EXPECT_GE(Engine::Time::realtimeSinceStartup() - sentAt, 2.0);
    EXPECT_LT(Engine::Time::realtimeSinceStartup() - sentAt, 2.5);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
    // No status line arrived before the time-out, so there is no code to report.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(Engine::Net::RunningRequestCount(), 0);
}

TEST_F(WebRequests, WaitForADelayedAnswerWithoutATimeout) {
    server.Script("/later", {.body = "here", .delaySeconds = 0.2});
    auto request = Fetch("/later");
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->text(), "here");
}

TEST_F(WebRequests, AbortEndsTheRequestAtOnceAndRunsTheCallbackOnce) {
    server.Script("/held", {.body = std::string(4096, 'y'), .holdAfter = 1024});
    auto request = WebRequest::Get(server.Url("/held"));
    int calls = 0;
    request->OnCompleted([&](WebRequest& r) {
        ++calls;
        EXPECT_EQ(&r, request.get());
    });
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->downloadedBytes() == 1024; }));
    // Abort() finishes the request inside the call: the state is final and the callback has run
    // before the next line, with no frame stepped.
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(calls, 1);
    // The remaining 3072 bytes may now be sent. The frames give them a chance to arrive, and
    // neither they nor a second Abort() may change the byte count or run the callback again.
    server.Release("/held");
    StepFrames(5);
    request->Abort();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->downloadedBytes(), 1024u);
    EXPECT_EQ(Engine::Net::RunningRequestCount(), 0);
}

TEST_F(WebRequests, ReportATruncatedBodyAsAnError) {
    server.Script("/short", {.body = std::string(1000, 'z'), .truncateAfter = 100});
    auto request = Fetch("/short");
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(request->error().empty());
    // The announced length stays as the server gave it, so 100 of 1000 bytes leaves the progress
    // well below 1.
    EXPECT_EQ(request->contentLength(), 1000);
    EXPECT_EQ(request->downloadedBytes(), 100u);
    EXPECT_LT(request->downloadProgress(), 1.0f);
}

// One way of marking where a body ends: a Content-Length, a final empty chunk, or the closing of
// the connection. Only the first announces the size, so the other two expect -1.
struct FramingCase {
    const char* name;
    ZelqTest::Framing framing;
    std::int64_t announced;  // the Content-Length the client sees
    bool endsAtClose;
};
// Shared by the test with whole bodies and the one with bodies cut off, so a framing added here is
// covered by both.
const FramingCase FRAMINGS[] = {
    {"length", ZelqTest::Framing::Length, 5000, false},
    {"chunked", ZelqTest::Framing::Chunked, -1, false},
    {"close", ZelqTest::Framing::Close, -1, true},
};

TEST_F(WebRequests, FindTheEndOfABodyInEveryFraming) {
    const std::string body(5000, 'b');
    for (const auto& c : FRAMINGS) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/whole-") + c.name;
        // At 50000 bytes a second the body takes about 0.1 s, which spreads it over time instead
        // of sending it in one go. The binary content type keeps the server from compressing it;
        // otherwise receivedBytes() would not be 5000.
        server.Script(path,
                      {.body = body, .contentType = "application/octet-stream", .framing = c.framing, .bytesPerSecond = 50000});
        auto request = Fetch(path);
        EXPECT_EQ(request->result(), WebRequestResult::Success);
        EXPECT_EQ(request->text(), body);
        EXPECT_EQ(request->contentLength(), c.announced);
        EXPECT_EQ(request->bodyEndsAtClose(), c.endsAtClose);
        EXPECT_EQ(request->receivedBytes(), 5000u);
    }
}

TEST_F(WebRequests, ReportABodyCutOffAsOneFaultWhereverTheFramingShowsIt) {
    const std::string body(5000, 'c');
    for (const auto& c : FRAMINGS) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/cut-") + c.name;
        // The cut leaves 3800 bytes unsent. With a length the count falls short, and with chunks
        // the closing one is missing, so both give BodyCut.
        server.Script(path,
                      {.body = body, .contentType = "application/octet-stream", .framing = c.framing, .truncateAfter = 1200});
        auto request = Fetch(path);
        EXPECT_EQ(request->downloadedBytes(), 1200u);
        EXPECT_EQ(request->responseCode(), 200);
        if (c.endsAtClose) {
            // Closing is how this body ends, so the cut cannot be seen here; the caller checks the content.
            EXPECT_EQ(request->result(), WebRequestResult::Success);
            EXPECT_EQ(request->fault(), Engine::Net::WebRequestFault::None);
        } else {
            EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
            EXPECT_EQ(request->fault(), Engine::Net::WebRequestFault::BodyCut);
            // This holds for the chunked body too, although its total is unknown: a cut transfer
            // must not look complete.
            EXPECT_LT(request->downloadProgress(), 1.0f);
        }
        // A cut does not take away the offer of ranges, which a later request needs to continue
        // the body.
        EXPECT_TRUE(request->acceptsRanges());
    }
}

TEST_F(WebRequests, GiveUpOnAStalledTransferButNotOnASlowOne) {
    // 6000 bytes at 1500 bytes a second take four seconds, twice the stall time-out; the time-out
    // is two seconds so that a busy machine pausing the server's thread does not look like a stall.
    server.Script("/slow", {.body = std::string(6000, 's'),
                            .contentType = "application/octet-stream",  // compressed, it would come only at the end
                            .framing = ZelqTest::Framing::Chunked,
                            .bytesPerSecond = 1500});
    // Nothing after the headers: libcurl's rate is 0 at once (a stall after some bytes shows up to
    // 5 s later, as the rate is averaged over that long).
    server.Script("/stalled", {.body = std::string(3000, 's'), .holdAfter = 0});
    // Short frames keep the engine clock close to the real one the stall time-out runs on.
    auto slow = WebRequest::Get(server.Url("/slow"));
    slow->SetStallTimeout(2);
    slow->Send();
    // The whole transfer lasts longer than the stall time-out and must still succeed, because that
    // limit applies to a lack of data and not to the total duration.
    ASSERT_TRUE(PumpUntil([&] { return slow->isDone(); }, std::chrono::seconds(20), 1.0f / 200));
    EXPECT_EQ(slow->result(), WebRequestResult::Success) << slow->error();
    EXPECT_EQ(slow->downloadedBytes(), 6000u);

    auto stalled = WebRequest::Get(server.Url("/stalled"));
    stalled->SetStallTimeout(2);
    stalled->Send();
    ASSERT_TRUE(PumpUntil([&] { return stalled->isDone(); }, std::chrono::seconds(20), 1.0f / 200));
    EXPECT_EQ(stalled->result(), WebRequestResult::ConnectionError);
    // A stall has a fault of its own, distinct from BodyCut. The code is 200 because the headers
    // arrived before the data stopped.
    EXPECT_EQ(stalled->fault(), Engine::Net::WebRequestFault::TimedOut);
    EXPECT_EQ(stalled->responseCode(), 200);
    server.Release("/stalled");
}

// First gets a body cut after 1000 bytes, then offers those bytes and the validator to a new
// request in three situations: the server continues, its content has changed, or it ignores
// ranges. In each of them the final text must be exactly what the server now holds.
TEST_F(WebRequests, ContinueABrokenBodyWithARangeRequest) {
    std::string body;
    // The letters repeat every 26 bytes and 1000 is not a multiple of 26: the first missing byte
    // is 'm', since 1000 % 26 is 12. A rest joined on at the wrong place, such as from the start
    // of the body, therefore gives a different text.
    for (int i = 0; i < 5000; ++i) body.push_back(static_cast<char>('a' + i % 26));
    server.Script("/data", {.body = body, .contentType = "application/octet-stream", .truncateAfter = 1000});
    auto broken = Fetch("/data");
    // The cases below build on this broken transfer, so the test stops here if it was not cut,
    // offers no ranges or has no validator.
    ASSERT_EQ(broken->fault(), Engine::Net::WebRequestFault::BodyCut);
    ASSERT_TRUE(broken->acceptsRanges());
    const std::string etag = broken->validator();
    ASSERT_FALSE(etag.empty());
    const std::vector<std::uint8_t> prefix(broken->data().begin(), broken->data().end());

    struct Case {
        const char* name;
        std::string served;
        bool ranges;
        bool continues;
    };
    std::string changed = body;
    // The changed byte lies within the 1000 bytes already held and the length stays the same, so
    // only a client that drops its old prefix ends up with the right text.
    changed[10] = '!';
    const Case cases[] = {
        {"continued", body, true, true},
        {"changed on the server", changed, true, false},  // the If-Range does not match: the whole new body
        {"no ranges", body, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripting a path again replaces its earlier script, so this answer is no longer cut.
        server.Script("/data", {.body = c.served,
                                .contentType = "application/octet-stream",
                                .framing = ZelqTest::Framing::Chunked,
                                .ranges = c.ranges});
        auto request = WebRequest::Get(server.Url("/data"));
        request->ResumeFrom(prefix, etag);
        request->Send();
        ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }));
        EXPECT_EQ(request->result(), WebRequestResult::Success);
        EXPECT_EQ(request->resumed(), c.continues);
        // 206 means that only the requested part follows; 200 means the whole body does, and the
        // bytes held before must be discarded.
        EXPECT_EQ(request->responseCode(), c.continues ? 206 : 200);
        EXPECT_EQ(request->text(), c.served);
        // The bytes held are numbered 0 to 999, so the request asks for everything from 1000 on.
        EXPECT_EQ(server.RequestHeader("/data", "Range"), "bytes=1000-");
        EXPECT_EQ(server.RequestHeader("/data", "If-Range"), etag);
        if (c.continues) {
            // The expected length is that of the whole body, not of the 4000 bytes still to come.
            // A chunked answer has no Content-Length, but a 206 answer gives the total in
            // Content-Range.
            EXPECT_EQ(request->contentLength(), 5000);
        }
    }
}

TEST_F(WebRequests, RefuseARedirectFromHttpsToPlainHttp) {
    // The fixture's server speaks https, so a second one is needed as the plain http target.
    ZelqTest::LoopbackServer plain(ZelqTest::LoopbackServer::Mode::Http);
    plain.Script("/ok", {.body = "plain"});
    ASSERT_TRUE(plain.Start());
    server.Script("/down", {.status = 302, .headers = {{"Location", plain.Url("/ok")}}});
    auto request = Fetch("/down");
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->fault(), Engine::Net::WebRequestFault::Refused);
    EXPECT_EQ(request->error(), "Redirect refused: " + plain.Url("/ok"));
    EXPECT_TRUE(request->text().empty());
    // The redirect is refused before anything is sent to its target: the plain server never sees a
    // request.
    EXPECT_EQ(plain.RequestCount("/ok"), 0);
    EXPECT_TRUE(
        Logs().Contains("Net: redirect refused (from https to plain http): " + server.Url("/down") + " -> " + plain.Url("/ok")));
}

TEST_F(WebRequests, NameTheProgramAndTakeCompressedBodies) {
    // One letter repeated 20000 times compresses very well, so the gap between received and
    // decoded bytes is large.
    const std::string text(20000, 't');
    server.Script("/text", {.body = text, .contentType = "text/plain"});  // a text body the server compresses
    auto request = Fetch("/text");
    ASSERT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->text(), text);
    EXPECT_FALSE(request->GetResponseHeader("Content-Encoding").empty());
    EXPECT_LT(request->receivedBytes(), 20000u);  // fewer bytes came over the wire than were decoded
    EXPECT_FALSE(request->acceptsRanges());       // offsets of a compressed body do not count its bytes
    EXPECT_NE(server.RequestHeader("/text", "Accept-Encoding").find("gzip"), std::string::npos);
    const std::string agent = server.RequestHeader("/text", "User-Agent");
    // Only the part up to the opening parenthesis is fixed here; what follows is left open.
    EXPECT_TRUE(agent.starts_with("ZelqColouringBook/" + Engine::Application::version() + " (")) << agent;
}

TEST_F(WebRequests, SendTheirOwnUserAgentButNoLineBreakInIt) {
    server.Script("/page", {.body = "page"});
    auto request = WebRequest::Get(server.Url("/page"));
    request->SetUserAgent("Mozilla/5.0 (Windows; U)");
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }));
    EXPECT_EQ(server.RequestHeader("/page", "User-Agent"), "Mozilla/5.0 (Windows; U)");

    auto smuggled = WebRequest::Get(server.Url("/page"));
    // Sent as it stands, this value would end the User-Agent line and add a header X-Extra. The
    // whole value is refused, not just the part after the break, and the request goes out with the
    // default agent.
    smuggled->SetUserAgent("Agent\r\nX-Extra: 1");
    smuggled->Send();
    ASSERT_TRUE(PumpUntil([&] { return smuggled->isDone(); }));
    // RequestHeader() answers for the latest request to the path, so the agent of the first
    // request is no longer seen here.
    EXPECT_TRUE(server.RequestHeader("/page", "User-Agent").starts_with("ZelqColouringBook/"));
    EXPECT_EQ(server.RequestHeader("/page", "X-Extra"), "");
    EXPECT_TRUE(Logs().Contains("Net: a User-Agent with control characters is refused"));
}

TEST_F(WebRequests, CountAnErrorPageAsNoProgress) {
    // Counted as progress, 153 of 4000 bytes would give about 0.04. The bytes are still counted in
    // downloadedBytes(), but the progress stays 0 even once the error page is complete.
    server.Script("/gone", {.status = 404, .body = std::string(4000, 'e'), .holdAfter = 153});
    auto request = WebRequest::Get(server.Url("/gone"));
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->downloadedBytes() == 153; }));
    EXPECT_EQ(request->contentLength(), 4000);
    EXPECT_EQ(request->downloadProgress(), 0.0f);
    server.Release("/gone");
    ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(request->downloadProgress(), 0.0f);
}

TEST_F(WebRequests, ServeAgainOnTheSamePortAfterARestart) {
    server.Script("/ok", {.body = "hello"});
    // The address is taken while the server runs, so that the port can be compared after the
    // restart.
    const std::string url = server.Url("/ok");
    server.Stop();
    auto refused = WebRequest::Get(url);
    refused->Send();
    ASSERT_TRUE(PumpUntil([&] { return refused->isDone(); }));
    // A connection that nobody accepts counts as Other; the fault Refused is what a forbidden
    // redirect gives.
    EXPECT_EQ(refused->fault(), Engine::Net::WebRequestFault::Other);
    ASSERT_TRUE(server.Start());
    EXPECT_EQ(server.Url("/ok"), url);
    // The path is not scripted again, so the scripts outlive Stop() and Start() as well.
    EXPECT_EQ(Fetch("/ok")->text(), "hello");  // the same certificate is still trusted
}

TEST_F(WebRequests, RefuseAServerWhoseCertificateIsNotTrusted) {
    server.Script("/ok", {.body = "hello"});
    // An empty path withdraws the authority that SetUp() registered.
    Engine::Net::SetExtraCaFile({});
    auto request = Fetch("/ok");
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(request->error().empty());
    EXPECT_TRUE(request->text().empty());
    EXPECT_EQ(server.RequestCount("/ok"), 0);  // refused during the handshake
    // The reset forgets the extra authority too.
    Engine::Net::SetExtraCaFile(server.CaFile());
    // The authority is registered again first, so the failure that follows can only come from the
    // reset. The server itself keeps running.
    Engine::ResetAllState();
    EXPECT_EQ(Fetch("/ok")->result(), WebRequestResult::ConnectionError);
}

TEST_F(WebRequests, FetchOnlyWebAddressesEvenThroughRedirects) {
    server.Script("/to-file", {.status = 302, .headers = {{"Location", "file:///etc/hostname"}}});
    // A relative Location is resolved against the address that was requested, so this one stays on
    // the same server.
    server.Script("/to-ok", {.status = 302, .headers = {{"Location", "/ok"}}});
    server.Script("/ok", {.body = "hello"});
    // The scheme is checked for the first address and again for a redirect target, so both ways to
    // a file are tried.
    auto local = WebRequest::Get("file:///etc/hostname");
    local->Send();
    ASSERT_TRUE(PumpUntil([&] { return local->isDone(); }));
    EXPECT_EQ(local->result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(local->text().empty());

    auto redirectedToFile = Fetch("/to-file");
    EXPECT_EQ(redirectedToFile->result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(redirectedToFile->text().empty());

    auto redirected = Fetch("/to-ok");
    EXPECT_EQ(redirected->result(), WebRequestResult::Success);
    // The code is that of the final answer, not the 302 before it.
    EXPECT_EQ(redirected->responseCode(), 200);
    EXPECT_EQ(redirected->text(), "hello");
}

TEST_F(WebRequests, RunCompletionCallbacksInTheInputPhaseOrAtOnceWhenDone) {
    server.Script("/ok", {.body = "hello"});
    auto request = WebRequest::Get(server.Url("/ok"));
    std::vector<std::string> seen;
    request->OnCompleted([&](WebRequest& r) {
        // The transfer may end at another moment, but callbacks wait for the input phase of a
        // frame and then run in the order they were added.
        EXPECT_EQ(Engine::Frame::CurrentPhase(), Engine::Frame::Phase::Input);
        seen.push_back("first " + r.text());
    });
    request->OnCompleted([&](WebRequest&) { seen.push_back("second"); });
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"first hello", "second"}));
    // The request is already done, so OnCompleted() calls this one before it returns; no frame is
    // needed. The two frames stepped afterwards must not run any callback again, which leaves
    // three entries.
    request->OnCompleted([&](WebRequest&) { seen.push_back("late"); });
    EXPECT_EQ(seen.back(), "late");
    StepFrames(2);
    EXPECT_EQ(seen.size(), 3u);
}

struct Fetcher : Engine::Component {
    std::string got;
    // The request is held by reference across the co_await, so it must outlive the routine.
    Engine::Routine Fetch(WebRequest& request) {
        co_await request;
        got = request.text();
    }
};

TEST_F(WebRequests, CanBeAwaitedByARoutine) {
    server.Script("/ok", {.body = "hello"});
    auto request = WebRequest::Get(server.Url("/ok"));
    request->Send();
    auto* fetcher = Engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    Engine::StartRoutine(fetcher, fetcher->Fetch(*request));
    // The wait is for the routine's result and not for isDone(), because the routine has to resume
    // before the text is copied.
    ASSERT_TRUE(PumpUntil([&] { return !fetcher->got.empty(); }));
    EXPECT_EQ(fetcher->got, "hello");
}

TEST_F(WebRequests, SurviveACallbackThatThrowsAfterDestroyingAnotherRequest) {
    server.Script("/ok", {.body = "hello"});
    server.Script("/slow", {.body = "late", .delaySeconds = 30});
    auto first = WebRequest::Get(server.Url("/ok"));
    auto second = WebRequest::Get(server.Url("/slow"));
    bool secondCalled = false;
    // The callback destroys a request that is still running and then throws. The engine must
    // neither use the destroyed request afterwards nor let the exception escape the frame.
    first->OnCompleted([&](WebRequest&) {
        second.reset();
        throw std::runtime_error("listener failed");
    });
    second->OnCompleted([&](WebRequest&) { secondCalled = true; });
    first->Send();
    second->Send();
    ASSERT_TRUE(PumpUntil([&] { return first->isDone(); }));
    // Further frames would reach the second request if it were still listed as running.
    StepFrames(3);
    EXPECT_EQ(second, nullptr);
    EXPECT_FALSE(secondCalled);
    // The exception ends up in the log instead of leaving PumpUntil().
    EXPECT_TRUE(Logs().Contains("listener failed"));
    EXPECT_EQ(Engine::Net::RunningRequestCount(), 0);
}

TEST_F(WebRequests, DestroyingOrResettingStopsTransfersWithoutCallbacks) {
    server.Script("/slow", {.body = "late", .delaySeconds = 30});
    bool called = false;
    {
        // The request goes out of scope while its transfer runs; destroying it must end the
        // transfer, so the count falls from 1 to 0.
        auto request = WebRequest::Get(server.Url("/slow"));
        request->OnCompleted([&](WebRequest&) { called = true; });
        request->Send();
        StepFrames(2);
        EXPECT_EQ(Engine::Net::RunningRequestCount(), 1);
    }
    EXPECT_EQ(Engine::Net::RunningRequestCount(), 0);

    auto kept = WebRequest::Get(server.Url("/slow"));
    kept->OnCompleted([&](WebRequest&) { called = true; });
    kept->Send();
    StepFrames(2);
    // After a reset the caller's object remains usable and reports a ConnectionError, but unlike
    // Abort() the reset does not run the callback.
    Engine::ResetAllState();
    EXPECT_TRUE(kept->isDone());
    EXPECT_EQ(kept->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(Engine::Net::RunningRequestCount(), 0);
    StepFrames(2);
    EXPECT_FALSE(called);
}

// Has no server or extra authority of its own, so plain http is tested without the https set-up.
class PlainHttp : public ZelqTest::EngineTest {};

TEST_F(PlainHttp, WorksLikeHttps) {
    ZelqTest::LoopbackServer server(ZelqTest::LoopbackServer::Mode::Http);
    server.Script("/plain", {.body = "text"});
    ASSERT_TRUE(server.Start());
    // A plain http server has no certificate, so there is no authority file to register.
    EXPECT_TRUE(server.CaFile().empty());
    auto request = WebRequest::Get(server.Url("/plain"));
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->text(), "text");
    EXPECT_EQ(server.RequestCount("/plain"), 1);
}

}  // namespace
#endif  // ZELQ_LOOPBACK_SERVER
