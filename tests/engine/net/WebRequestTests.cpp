#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#ifndef ZELQ_LOOPBACK_SERVER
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
        ASSERT_TRUE(server.Start());
        Engine::Net::SetExtraCaFile(server.CaFile());
    }
    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }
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
    EXPECT_EQ(Fetch("/unscripted")->responseCode(), 404);
    EXPECT_EQ(server.RequestCount("/ok"), 2);
}

TEST_F(WebRequests, ReturnBinaryBodiesUnchanged) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<char>(i % 256));
    server.Script("/bytes", {.body = bytes, .contentType = "application/octet-stream"});
    auto request = Fetch("/bytes");
    ASSERT_EQ(request->result(), WebRequestResult::Success);
    ASSERT_EQ(request->data().size(), 300u);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(request->data()[i], static_cast<std::uint8_t>(i % 256)) << i;
    EXPECT_EQ(request->downloadedBytes(), 300u);
    EXPECT_EQ(request->GetResponseHeader("content-type"), "application/octet-stream");
}

TEST_F(WebRequests, ReportContentLengthAndProgressWhileTheBodyArrives) {
    server.Script("/big", {.body = std::string(65536, 'x'), .holdAfter = 16384});
    auto request = WebRequest::Get(server.Url("/big"));
    EXPECT_EQ(request->contentLength(), -1);
    EXPECT_EQ(request->downloadProgress(), 0.0f);
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->downloadedBytes() == 16384; }));
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::InProgress);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->contentLength(), 65536);
    EXPECT_EQ(request->GetResponseHeader("Content-Length"), "65536");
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
    ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }, std::chrono::seconds(10), 0.25f));
    EXPECT_GE(Engine::Time::realtimeSinceStartup() - sentAt, 2.0);
    EXPECT_LT(Engine::Time::realtimeSinceStartup() - sentAt, 2.5);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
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
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(calls, 1);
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
    EXPECT_EQ(request->contentLength(), 1000);
    EXPECT_EQ(request->downloadedBytes(), 100u);
    EXPECT_LT(request->downloadProgress(), 1.0f);
}

TEST_F(WebRequests, RefuseAServerWhoseCertificateIsNotTrusted) {
    server.Script("/ok", {.body = "hello"});
    Engine::Net::SetExtraCaFile({});
    auto request = Fetch("/ok");
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(request->error().empty());
    EXPECT_TRUE(request->text().empty());
    EXPECT_EQ(server.RequestCount("/ok"), 0);  // refused during the handshake
    // The reset forgets the extra authority too.
    Engine::Net::SetExtraCaFile(server.CaFile());
    Engine::ResetAllState();
    EXPECT_EQ(Fetch("/ok")->result(), WebRequestResult::ConnectionError);
}

TEST_F(WebRequests, FetchOnlyWebAddressesEvenThroughRedirects) {
    server.Script("/to-file", {.status = 302, .headers = {{"Location", "file:///etc/hostname"}}});
    server.Script("/to-ok", {.status = 302, .headers = {{"Location", "/ok"}}});
    server.Script("/ok", {.body = "hello"});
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
    EXPECT_EQ(redirected->responseCode(), 200);
    EXPECT_EQ(redirected->text(), "hello");
}

TEST_F(WebRequests, RunCompletionCallbacksInTheInputPhaseOrAtOnceWhenDone) {
    server.Script("/ok", {.body = "hello"});
    auto request = WebRequest::Get(server.Url("/ok"));
    std::vector<std::string> seen;
    request->OnCompleted([&](WebRequest& r) {
        EXPECT_EQ(Engine::Frame::CurrentPhase(), Engine::Frame::Phase::Input);
        seen.push_back("first " + r.text());
    });
    request->OnCompleted([&](WebRequest&) { seen.push_back("second"); });
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"first hello", "second"}));
    request->OnCompleted([&](WebRequest&) { seen.push_back("late"); });
    EXPECT_EQ(seen.back(), "late");
    StepFrames(2);
    EXPECT_EQ(seen.size(), 3u);
}

struct Fetcher : Engine::Component {
    std::string got;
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
    ASSERT_TRUE(PumpUntil([&] { return !fetcher->got.empty(); }));
    EXPECT_EQ(fetcher->got, "hello");
}

TEST_F(WebRequests, SurviveACallbackThatThrowsAfterDestroyingAnotherRequest) {
    server.Script("/ok", {.body = "hello"});
    server.Script("/slow", {.body = "late", .delaySeconds = 30});
    auto first = WebRequest::Get(server.Url("/ok"));
    auto second = WebRequest::Get(server.Url("/slow"));
    bool secondCalled = false;
    first->OnCompleted([&](WebRequest&) {
        second.reset();
        throw std::runtime_error("listener failed");
    });
    second->OnCompleted([&](WebRequest&) { secondCalled = true; });
    first->Send();
    second->Send();
    ASSERT_TRUE(PumpUntil([&] { return first->isDone(); }));
    StepFrames(3);
    EXPECT_EQ(second, nullptr);
    EXPECT_FALSE(secondCalled);
    EXPECT_TRUE(Logs().Contains("listener failed"));
    EXPECT_EQ(Engine::Net::RunningRequestCount(), 0);
}

TEST_F(WebRequests, DestroyingOrResettingStopsTransfersWithoutCallbacks) {
    server.Script("/slow", {.body = "late", .delaySeconds = 30});
    bool called = false;
    {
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
    Engine::ResetAllState();
    EXPECT_TRUE(kept->isDone());
    EXPECT_EQ(kept->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(Engine::Net::RunningRequestCount(), 0);
    StepFrames(2);
    EXPECT_FALSE(called);
}

class PlainHttp : public ZelqTest::EngineTest {};

TEST_F(PlainHttp, WorksLikeHttps) {
    ZelqTest::LoopbackServer server(ZelqTest::LoopbackServer::Mode::Http);
    server.Script("/plain", {.body = "text"});
    ASSERT_TRUE(server.Start());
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
