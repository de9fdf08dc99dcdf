#include "engagement/review/InAppReview.h"

#include <gtest/gtest.h>

#include <thread>

#include "../EngagementTestKit.h"
#include "engagement/gate/ParentalCheck.h"
#include "engine/services/CallRecord.h"
#include "framework/warnings/WarningPanel.h"

namespace {
using Engine::Platform::AppReviewStandIn;
using Zelq::WarningPanel;
using Zelq::Services::InAppReview;
using Zelq::Services::ParentalCheck;

// The referrer is percent-encoded, %3D for "=" and %26 for "&", so that both utm fields travel
// inside the one referrer parameter and do not become parameters of the link itself.
const std::string STORE_LINK =
    "market://details?id=com.zelq.colouringbook&referrer=utm_source%3DOpenSelf%26utm_medium%3Dzelq_referral";

// The counters and `opened` live as long as the fixture, so a test that loops over cases has to
// clear them at the start of each one.
class Review : public EngagementTest::ServicesTest {
protected:
    // The callback: how often it ran and on which thread.
    Engine::Action Callback() {
        // Captures the fixture, so a test must let the flow finish before it ends.
        return [this] {
            ++calls;
            thread = std::this_thread::get_id();
        };
    }
    int calls = 0;
    std::thread::id thread;
};
}  // namespace

TEST_F(Review, ACompletedFlowHidesThePanelAndRunsTheCallbackOnTheNextFrame) {
    InAppReview::Launch(Callback());
    WarningPanel* panel = WarningPanel::Current();
    ASSERT_NE(panel, nullptr) << "the please-wait panel shows while the flow runs";
    // Unlike the raw pointer, this reference turns false once the panel has been destroyed. It is
    // the one to ask after a frame has run.
    Engine::Ref<WarningPanel> ref = panel;

    Engine::Platform::JoinWorkers();  // the plug-in has called onComplete on its thread
    EXPECT_EQ(calls, 0) << "nothing runs on the plug-in's thread";
    EXPECT_FALSE(panel->IsDisposed());
    StepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(thread, std::this_thread::get_id());
    // Closing may leave the panel disposed or already destroyed at this point, and both count as
    // hidden.
    EXPECT_TRUE(!ref || ref->IsDisposed());
    StepFrames(60);
    EXPECT_FALSE(ref) << "closed and gone";
    EXPECT_TRUE(opened.empty());

    auto records = Engine::Services::ReadJsonLines(AppReviewStandIn::RECORD_FILE);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (nlohmann::json{{"method", "launch"}, {"listener", "com.vovizevodov.review.AppReviewListener"}}));
    EXPECT_EQ(records[1], (nlohmann::json{{"callback", "onComplete"}}));
}

TEST_F(Review, AFailedFlowOpensTheStorePageAndStillRunsTheCallback) {
    struct Case {
        const char* name;
        // Runs after the common set-up of the case, so each script changes just one thing.
        std::function<void()> script;
        const char* log;  // an exception line, or none
    };
    const Case cases[] = {
        {"the plug-in reports a failure", [] { AppReviewStandIn::Settings().outcome = AppReviewStandIn::Outcome::Fail; },
         nullptr},
        {"the launch throws", [] { AppReviewStandIn::Settings().outcome = AppReviewStandIn::Outcome::Throw; },
         "Launch In-App review failed"},
        {"the plug-in is missing", [] { Engine::Platform::JavaBridge::Unregister(AppReviewStandIn::CLASS_NAME); },
         "java.lang.ClassNotFoundException: com.vovizevodov.review.AppReviewBridge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a whole new settings object also puts the outcome of the case before back to
        // its default.
        AppReviewStandIn::Settings() = {.delay = std::chrono::milliseconds(5)};
        // Registered again for every case, since the last script takes the class away.
        Engine::Platform::JavaBridge::Register(AppReviewStandIn::CLASS_NAME, [] { return std::make_shared<AppReviewStandIn>(); });
        Logs().Clear();
        opened.clear();
        calls = 0;
        c.script();

        InAppReview::Launch(Callback());
        Engine::Ref<WarningPanel> panel = WarningPanel::Current();
        ASSERT_TRUE(panel);
        // Even a launch that throws at once, inside Launch, leaves the store page to the next
        // frame, so callers see the same order for every kind of failure.
        EXPECT_TRUE(opened.empty()) << "not before the next frame";
        FinishPlugins();
        EXPECT_EQ(opened, std::vector<std::string>{STORE_LINK});
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(!panel || panel->IsDisposed());
        if (c.log) {
            EXPECT_TRUE(Logs().Contains(c.log));
        }
        StepFrames(60);  // the panel is gone before the next case
    }
}

TEST_F(Review, OffTheDeviceTheStorePageStandsInAndTheCallbackRunsAtOnce) {
    struct Case {
        Engine::RuntimePlatform platform;
        std::vector<std::string> opened;
    };
    // The link here carries no referrer, so it is written out and not compared with STORE_LINK.
    const Case cases[] = {
        {Engine::RuntimePlatform::LinuxPlayer, {"market://details?id=com.zelq.colouringbook"}},
        {Engine::RuntimePlatform::WindowsPlayer, {}},  // no store link there: nothing opens
        {Engine::RuntimePlatform::IPhonePlayer, {}},   // no store record with the app's id yet
    };
    for (const auto& c : cases) {
        opened.clear();
        calls = 0;
        Engine::Application::SetPlatform(c.platform);
        InAppReview::Launch(Callback());
        // No frame is stepped after Launch: the callback has to have run before it returned.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(opened, c.opened);
        EXPECT_FALSE(WarningPanel::IsShown());
    }
    // An empty record shows that none of the three platforms reached the plug-in.
    EXPECT_TRUE(Engine::Services::ReadJsonLines(AppReviewStandIn::RECORD_FILE).empty());
}

TEST_F(Review, AChildsTapReachesTheStoreOnlyThroughTheParentalCheck) {
    // No check set: refused, and the caller's callback still ends its flow.
    InAppReview::LaunchAfterCheck(Callback());
    InAppReview::OpenBrowserAfterCheck();
    FinishPlugins();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(WarningPanel::IsShown());
    EXPECT_TRUE(Logs().Contains("ParentalCheck: no parental gate is set, so the request is refused"));

    bool pass = false;
    int asked = 0;
    // Answers at once with exactly one of the two actions. `pass` is captured by reference, so the
    // same gate refuses now and agrees further down.
    ParentalCheck::SetGate([&](Engine::Action passed, Engine::Action refused) {
        ++asked;
        pass ? passed() : refused();
    });
    calls = 0;
    InAppReview::LaunchAfterCheck(Callback());  // the grown-up closes the check
    InAppReview::OpenBrowserAfterCheck();
    FinishPlugins();
    // Each request asks for itself; one answer does not cover the next request.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Engine::Services::ReadJsonLines(AppReviewStandIn::RECORD_FILE).empty());

    pass = true;
    calls = 0;
    InAppReview::LaunchAfterCheck(Callback());
    InAppReview::OpenBrowserAfterCheck();
    FinishPlugins();
    EXPECT_EQ(calls, 1);
    // The single address comes from OpenBrowserAfterCheck. The review itself completes, and a
    // completed flow opens no page.
    EXPECT_EQ(opened, std::vector<std::string>{STORE_LINK});
    EXPECT_EQ(Engine::Services::ReadJsonLines(AppReviewStandIn::RECORD_FILE).size(), 2u) << "launch and onComplete";
}
