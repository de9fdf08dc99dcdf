#include "audio/bundles/LoadAssetBundle.h"

#include <gtest/gtest.h>

#include "BundleFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/warnings/WarningPanel.h"
#include "framework/warnings/WarningTestKit.h"

#ifdef ZELQ_LOOPBACK_SERVER
namespace {
using namespace BundleTest;

class Download : public BundleFixture {
protected:
    // Attempts count from the start of the routine, so they are set before it.
    std::shared_ptr<LoadAssetBundle> Start(const std::string& file, Outcome& outcome, int attempts = 3) {
        auto loader = std::make_shared<LoadAssetBundle>(UrlOf(file));
        loader->OnComplete(outcome.Catch())->AllowRestartAfterError(attempts);
        loader->LoadAsync();
        return loader;
    }
    const Bytes voices = Archive({{"314.wav", Wav(4000)}, {"vn_qiv-12.wav", Wav()}});
};

TEST_F(Download, CachedVersionLoadsOfflineWithoutARequest) {
    ASSERT_TRUE(Engine::Caching::Store(UrlOf("english.locale"), H(1), voices));  // the global version is 1
    Offline(true);
    Outcome outcome;
    auto loader = Start("english.locale", outcome);
    ASSERT_TRUE(StepUntil([&] { return outcome.calls > 0; }, 10));
    ASSERT_TRUE(outcome.bundle);
    EXPECT_TRUE(outcome.bundle->LoadAudioClip("vn_qiv-12"));
    EXPECT_TRUE(loader->cached_version);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 0);
    EXPECT_TRUE(events.empty());  // no "Started", no "Done"
}

TEST_F(Download, ServerErrorsAreRetriedThreeTimesWithPauses) {
    server.Script(PathOf("english.locale"), {.status = 500, .body = "broken"});
    Outcome outcome;
    const float start = Engine::Time::time();
    bool healed = false;
    auto loader = Start("english.locale", outcome);
    ASSERT_TRUE(Pump([&] {
        if (!healed && server.RequestCount(PathOf("english.locale")) >= 3) {
            Serve("english.locale", voices);
            healed = true;
        }
        return outcome.calls > 0;
    }));
    ASSERT_TRUE(outcome.bundle);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 4);
    EXPECT_GE(Engine::Time::time() - start, 3 * LoadAssetBundle::RETRY_PAUSE);
    EXPECT_TRUE(Logs().Contains("Attempts left:0"));
    // One event per distinct failure text, between the start and the end.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.front(), "Started");
    EXPECT_NE(events[1].find("|Code:500"), std::string::npos);
    EXPECT_EQ(events.back(), "Done");
    EXPECT_TRUE(Engine::Caching::IsVersionCached(UrlOf("english.locale"), H(1)));
}

TEST_F(Download, GivesUpWhenTheAttemptsAreUsed) {
    server.Script(PathOf("english.locale"), {.status = 500});
    Outcome outcome;
    auto loader = Start("english.locale", outcome, 1);
    ASSERT_TRUE(Pump([&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.bundle);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 2);
    EXPECT_TRUE(loader->isDone());
}

TEST_F(Download, StalledDownloadIsAbortedByTheWatchdog) {
    project.asset_bundle_request_timeout = 0;  // only the watchdog ends it: 0 + 5 s without progress
    UseProject();
    server.Script(PathOf("english.locale"), {.body = AsText(voices), .contentType = "application/octet-stream", .holdAfter = 64});
    Outcome outcome;
    auto loader = Start("english.locale", outcome, 0);
    const double start = Engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(Pump([&] { return outcome.calls > 0; }, 0.5f));
    EXPECT_FALSE(outcome.bundle);
    EXPECT_GE(Engine::Time::realtimeSinceStartup() - start, LoadAssetBundle::STALL_EXTRA);
    EXPECT_TRUE(Logs().Contains("Load error: Timeout. URL: " + UrlOf("english.locale")));
    EXPECT_EQ(Count("Timeout"), 1);
    server.Release(PathOf("english.locale"));
}

TEST_F(Download, ShortDownloadIsRepeatedAndKeepsNothingOfIt) {
    // The short answer comes late, so the whole one is in place before the immediate repeat.
    server.Script(PathOf("english.locale"),
                  {.body = AsText(voices), .contentType = "application/octet-stream", .delaySeconds = 0.3, .truncateAfter = 100});
    Outcome outcome;
    bool healed = false;
    auto loader = Start("english.locale", outcome);
    ASSERT_TRUE(Pump([&] {
        if (!healed && server.RequestCount(PathOf("english.locale")) >= 1) {
            Serve("english.locale", voices);
            healed = true;
        }
        return outcome.calls > 0;
    }));
    ASSERT_TRUE(outcome.bundle);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 2);
    EXPECT_EQ(Count("Not fully downloaded"), 1);
    EXPECT_TRUE(Logs().Contains("Bundle was loaded not fully: " + UrlOf("english.locale") + ":100/"));
}

TEST_F(Download, ShortDownloadsRepeatOnlyWithinTheAttempts) {
    server.Script(PathOf("english.locale"),
                  {.body = AsText(voices), .contentType = "application/octet-stream", .truncateAfter = 100});
    Outcome outcome;
    auto loader = Start("english.locale", outcome);
    ASSERT_TRUE(Pump([&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.bundle);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 4);  // the first try and three attempts
    EXPECT_FALSE(Engine::Caching::IsVersionCached(UrlOf("english.locale"), H(1)));
}

TEST_F(Download, FailureOnTheMainServerSwitchesEveryLaterLoadToTheAlternative) {
    ZelqTest::LoopbackServer down;
    ASSERT_TRUE(down.Start());
    const std::string deadRoot = down.Url("/cdn/");
    down.Stop();
    project.global_bundle_storage_path = deadRoot;
    UseProject();
    bundles.global_bundle_storage_alernativePath = server.Url("/cdn/");
    UseBundles();
    Serve("english.locale", voices);
    Serve("nonlanguage.locale", voices);

    Outcome first, second;
    auto a = std::make_shared<LoadAssetBundle>(deadRoot + "AndroidBundles/english.locale");
    a->OnComplete(first.Catch())->LoadAsync();
    ASSERT_TRUE(Pump([&] { return first.calls > 0; }));
    ASSERT_TRUE(first.bundle);
    EXPECT_TRUE(LoadAssetBundle::isUsingAlternativeServer());
    EXPECT_TRUE(Logs().Contains("Change server from: " + deadRoot + " to: " + server.Url("/cdn/")));
    EXPECT_EQ(a->attempts_left, 3);  // the switch used no attempt

    auto b = std::make_shared<LoadAssetBundle>(deadRoot + "AndroidBundles/nonlanguage.locale");
    b->OnComplete(second.Catch())->LoadAsync();
    ASSERT_TRUE(Pump([&] { return second.calls > 0; }));
    ASSERT_TRUE(second.bundle);
    EXPECT_EQ(server.RequestCount(PathOf("nonlanguage.locale")), 1);
    EXPECT_EQ(Count("Change server"), 1);
}

TEST_F(Download, NotFoundWithoutTheDialogAnswersNone) {
    ZelqTest::RegisterTestWarningPanel();
    struct Case {
        const char* name;
        bool allowDialog;
        Engine::RuntimePlatform platform;
    };
    for (const Case& c : {Case{"refused", false, Engine::RuntimePlatform::Android},
                          Case{"desktop", true, Engine::RuntimePlatform::WindowsPlayer}}) {
        SCOPED_TRACE(c.name);
        Engine::Application::SetPlatform(c.platform);
        Outcome outcome;
        auto loader = std::make_shared<LoadAssetBundle>(UrlOf(std::string("missing-") + c.name));
        loader->AllowUpdateApp(c.allowDialog)->OnComplete(outcome.Catch())->LoadAsync();
        ASSERT_TRUE(Pump([&] { return outcome.calls > 0; }));
        EXPECT_FALSE(outcome.bundle);
        EXPECT_FALSE(Zelq::WarningPanel::IsShown());
        EXPECT_EQ(server.RequestCount(PathOf(std::string("missing-") + c.name)), 1);
    }
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
}

TEST_F(Download, NotFoundShowsTheUpdateDialogAndClosingItEndsTheWait) {
    ZelqTest::RegisterTestWarningPanel();
    Outcome outcome;
    auto loader = Start("english.locale", outcome);
    ASSERT_TRUE(Pump([&] { return Zelq::WarningPanel::IsShown(); }));
    auto* panel = Zelq::WarningPanel::Current();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->warning_text->text(), "Please update!");
    EXPECT_EQ(Count("Not found " + UrlOf("english.locale")), 1);

    StepFrames(120);  // the dialog holds the loader as long as it is up
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 1);

    ZelqTest::TapPanel(panel);  // the user closes it
    ASSERT_TRUE(StepUntil([&] { return outcome.calls > 0; }, 10));
    EXPECT_FALSE(outcome.bundle);
    EXPECT_TRUE(loader->isDone());
}

TEST_F(Download, OfflineWithoutWaitingSkipsAtOnce) {
    Offline(true);
    Outcome outcome;
    auto loader = std::make_shared<LoadAssetBundle>(UrlOf("english.locale"));
    loader->SetWaitNetworkReachable(false)->OnComplete(outcome.Catch())->LoadAsync();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.bundle);
    EXPECT_TRUE(Logs().Contains("Skip Load: " + UrlOf("english.locale") + " Not Reachable network"));
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 0);
}

TEST_F(Download, OfflineWithWaitingRequestsNothingUntilTheNetworkReturns) {
    Offline(true);
    Serve("english.locale", voices);
    Outcome outcome;
    auto loader = Start("english.locale", outcome);
    StepFrames(60);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 0);
    EXPECT_FALSE(Zelq::WarningPanel::IsShown());  // started directly: no dialog
    Offline(false);
    ASSERT_TRUE(Pump([&] { return outcome.calls > 0; }));
    EXPECT_TRUE(outcome.bundle);
}
}  // namespace
#endif
