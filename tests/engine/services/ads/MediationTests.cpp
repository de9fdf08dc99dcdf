// The ads mediation stand-in on a stepped clock: loads, readiness and the interstitial interval,
// shows and their events on later frames, banner panels, taps that would leave the program, and
// the call log in the data folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/services/ads/Mediation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

using namespace Engine::Ads;

namespace {

constexpr float FRAME = 0.1f;  // seconds a stepped frame lasts here
// A free function, because the parameter lambdas further down are written outside the fixture and
// cannot call its Step.
void RunFrames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame::Run(FRAME);
}

// Fixture with a scripted mediation: an ad takes 1 s to load, and a full-screen ad stays up for 2
// s. The step lengths in the tests are chosen around these two times, usually 0.2 s or more past a
// deadline to absorb the frame on which an event is raised.
class Mediation : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(1600, 800);
        auto& script = StandIn::Scripted();
        script.interstitial = {.loadDelay = 1.0f, .showDuration = 2.0f, .network = "Net", .creativeIdentifier = "c-1"};
        script.rewarded = {.loadDelay = 1.0f, .showDuration = 2.0f, .network = "Net"};
        script.banner = {.loadDelay = 1.0f, .network = "Net"};
        // With no interval, readiness depends on loading alone until a test sets one.
        Settings::SetInterstitialInterval(0);
    }
    std::shared_ptr<MediationManager> Build(AdFlags formats = AdFlags::Everything, int index = 0) {
        return ManagerBuilder().WithBannerSize(AdSize::None).WithEnabledFormats(formats).WithManagerIdAtIndex(index).Initialize();
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame. If 9.8 / 0.1 came out a hair
    // below 98, a bare cast would step only 97 frames and miss a deadline.
    void Step(float seconds) { StepFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    // The call log's lines whose "call" or "event" is `name`.
    std::vector<nlohmann::json> Lines(const std::string& name) {
        std::vector<nlohmann::json> out;
        for (auto& line : StandIn::CallLogLines()) {
            auto j = nlohmann::json::parse(line);
            // A line without the key yields the empty default instead of throwing, so calls and
            // events can be searched alike. A line matching on both keys is still added once.
            if (j.value("call", "") == name || j.value("event", "") == name) out.push_back(j);
        }
        return out;
    }
    // Looks at the overlay's direct children and skips inactive ones, so nullptr can mean that
    // there is no overlay, no such panel, or a hidden panel.
    static Engine::GameObject* Panel(const char* name) {
        auto* root = Engine::GameObject::Find("AdsMediationOverlay");
        if (!root) return nullptr;
        for (auto& child : root->children())
            if (child->name() == name && child->activeSelf()) return child.get();
        return nullptr;
    }
};

TEST_F(Mediation, KindsLoadAfterTheirDelayAndAFailedLoadTriesAgain) {
    // Set before the manager is built, so that its first rewarded load already fails.
    StandIn::Scripted().rewarded.failLoad = true;
    auto m = Build();
    int loaded = 0, failed = 0;
    m->OnInterstitialLoaded.AddListener([&] { ++loaded; });
    m->OnRewardedFailedToLoad.AddListener([&](std::string e) {
        ++failed;
        EXPECT_EQ(e, "No Fill");
    });
    Step(0.8f);
    EXPECT_FALSE(m->IsReadyAd(AdType::Interstitial));
    Step(0.4f);
    EXPECT_TRUE(m->IsReadyAd(AdType::Interstitial));
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(m->IsReadyAd(AdType::Rewarded));
    EXPECT_EQ(failed, 1);
    StandIn::Scripted().rewarded.failLoad = false;
    // The first load failed at about 1.0 s and the clock stands at 1.2 s. Waiting until about 2.0
    // s and loading until about 3.0 s fits into this step, which ends at 3.4 s. The failure flag
    // is cleared above, before the retry begins.
    Step(2.2f);  // the retry after one delay, then its own load
    EXPECT_TRUE(m->IsReadyAd(AdType::Rewarded));
}

TEST_F(Mediation, AnInterstitialIsReadyOnlyOnceItsIntervalPassedSinceTheLastRestart) {
    Settings::SetInterstitialInterval(10);
    auto m = Build();
    Step(1.2f);
    EXPECT_TRUE(m->IsReadyAd(AdType::Interstitial)) << "no restart yet: ready once loaded";
    Settings::RestartInterstitialInterval();
    EXPECT_FALSE(m->IsReadyAd(AdType::Interstitial));
    EXPECT_TRUE(m->IsReadyAd(AdType::Rewarded)) << "the interval holds interstitials only";
    // 9.8 s stays just short of the interval of 10 s; the 0.3 s further down carries the clock to
    // 10.1 s and over it.
    Step(9.8f);
    EXPECT_FALSE(m->IsReadyAd(AdType::Interstitial));
    Step(0.3f);
    EXPECT_TRUE(m->IsReadyAd(AdType::Interstitial));

    // Showing one restarts the interval: the next waits a full interval after it showed.
    m->ShowAd(AdType::Interstitial);
    // The ad appears a frame after the call and stays 2 s, so it is gone at about 2.1 s. The next
    // step ends at 3.7 s, past the new load's end at about 3.1 s, which leaves the interval as the
    // only thing holding the ad back.
    Step(2.5f);
    Step(1.2f);  // closed and loaded again
    EXPECT_FALSE(m->IsReadyAd(AdType::Interstitial));
    // 2.5 + 1.2 + 7.0 = 10.7 s since the call, so the 10 s counted from the showing have passed.
    Step(7.0f);
    EXPECT_TRUE(m->IsReadyAd(AdType::Interstitial));
}

TEST_F(Mediation, AShownInterstitialRaisesItsImpressionOnALaterFrameAndClosesAfterItsTime) {
    auto m = Build();
    Step(1.2f);
    std::vector<std::string> events;
    m->OnInterstitialImpression.AddListener([&](AdMetadata meta) {
        events.push_back("impression " + meta.network + " " + meta.creativeIdentifier);
        EXPECT_EQ(meta.type, AdType::Interstitial);
    });
    m->OnInterstitialClosed.AddListener([&] { events.push_back("closed"); });
    m->ShowAd(AdType::Interstitial);
    EXPECT_TRUE(events.empty()) << "nothing inside the call";
    // Readiness drops within the call itself, a frame before the impression, so a caller cannot
    // take the same ad for ready twice.
    EXPECT_FALSE(m->IsReadyAd(AdType::Interstitial));
    StepFrames(1, FRAME);
    EXPECT_EQ(events, std::vector<std::string>{"impression Net c-1"});
    EXPECT_TRUE(StandIn::IsFullscreenAdOnScreen());
    EXPECT_NE(Panel("FullscreenAd"), nullptr);
    // The ad has now been up for about 1.8 of its 2 s; the 0.3 s that follow bring it past the
    // end.
    Step(1.8f);
    EXPECT_EQ(events.size(), 1u);
    Step(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"impression Net c-1", "closed"}));
    EXPECT_FALSE(StandIn::IsFullscreenAdOnScreen());
    EXPECT_EQ(Panel("FullscreenAd"), nullptr);
}

TEST_F(Mediation, ARewardedAdCompletesThenCloses) {
    auto m = Build();
    Step(1.2f);
    std::vector<std::string> events;
    m->OnRewardedImpression.AddListener([&](AdMetadata) { events.push_back("impression"); });
    m->OnRewardedCompleted.AddListener([&] { events.push_back("completed"); });
    m->OnRewardedClosed.AddListener([&] { events.push_back("closed"); });
    m->ShowAd(AdType::Rewarded);
    Step(2.5f);
    // The order matters as much as the events: the reward is reported before the closing. 2.5 s
    // cover the frame until the ad appears and its 2 s on screen.
    EXPECT_EQ(events, (std::vector<std::string>{"impression", "completed", "closed"}));
}

// One reason for refusing a show: arrange brings the program into that state, and error is the
// exact text the listener must receive.
struct RefusedShow {
    // Becomes part of the generated test name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::function<void(MediationManager&)> arrange;
    const char* error;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const RefusedShow& c, std::ostream* os) { *os << c.name; }

class RefusedShows : public Mediation, public ::testing::WithParamInterface<RefusedShow> {};

TEST_P(RefusedShows, RaiseFailedToShowOnTheNextFrame) {
    auto m = Build();
    // Runs before the listeners are attached, so what they record comes from the ShowAd below and
    // not from the arranging.
    GetParam().arrange(*m);
    std::vector<std::string> errors;
    int impressions = 0;
    m->OnInterstitialFailedToShow.AddListener([&](std::string e) { errors.push_back(e); });
    m->OnInterstitialImpression.AddListener([&](AdMetadata) { ++impressions; });
    m->ShowAd(AdType::Interstitial);
    EXPECT_TRUE(errors.empty());
    StepFrames(1, FRAME);
    EXPECT_EQ(errors, std::vector<std::string>{GetParam().error});
    EXPECT_EQ(impressions, 0);
    EXPECT_FALSE(StandIn::IsFullscreenAdOnScreen());
}

// The Disabled case runs no frames, so its ad is not loaded either; the expected text shows that
// being disabled is reported ahead of not being ready.
INSTANTIATE_TEST_SUITE_P(Refusals, RefusedShows,
                         ::testing::Values(RefusedShow{"NotLoaded", [](MediationManager&) {}, "Ad not ready"},
                                           RefusedShow{"Disabled",
                                                       [](MediationManager& m) { m.SetEnableAd(AdType::Interstitial, false); },
                                                       "Manager is disabled"},
                                           RefusedShow{"IntervalNotPassed",
                                                       [](MediationManager&) {
                                                           Settings::SetInterstitialInterval(30);
                                                           // 12 frames of 0.1 s outlast the 1 s load. The ad is
                                                           // then ready in itself, and only the interval
                                                           // restarted below can refuse it.
                                                           RunFrames(12);
                                                           Settings::RestartInterstitialInterval();
                                                       },
                                                       "Interval not yet passed"},
                                           RefusedShow{"ScriptedFailure",
                                                       [](MediationManager&) {
                                                           // The ad has to be loaded first; otherwise the show
                                                           // would end at "Ad not ready" and never reach the
                                                           // scripted failure.
                                                           RunFrames(12);
                                                           StandIn::Scripted().interstitial.failShow = true;
                                                       },
                                                       "Internal error"}),
                         [](const ::testing::TestParamInfo<RefusedShow>& info) { return std::string(info.param.name); });

TEST_F(Mediation, OneFullScreenAdAtATime) {
    auto m = Build();
    Step(1.2f);
    std::string error;
    m->OnRewardedFailedToShow.AddListener([&](std::string e) { error = e; });
    // Both calls fall into the same frame, before the interstitial has appeared. The first call
    // already claims the screen, so the loaded rewarded ad is refused.
    m->ShowAd(AdType::Interstitial);
    m->ShowAd(AdType::Rewarded);
    StepFrames(1, FRAME);
    EXPECT_EQ(error, "Ad already displayed");
}

TEST_F(Mediation, InitialisingAnIndexAgainGivesTheSameManagerAndOffThePhonesItIsRefused) {
    // Two ids make 0 and 1 the valid indices; index 2 below is out of range.
    StandIn::CurrentPreset().managerIds = {"main", "promo"};
    auto a = Build();
    // The index alone decides which manager comes back: asking with other formats still gives the
    // existing one.
    EXPECT_EQ(Build(AdFlags::Interstitial), a);
    auto b = Build(AdFlags::Interstitial, 1);
    EXPECT_NE(b, a);
    EXPECT_EQ(b->managerId(), "promo");
    EXPECT_THROW(Build(AdFlags::Interstitial, 2), std::out_of_range);

    // Index 0 was built above, yet the platform is checked again on this call and refuses it.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    EXPECT_THROW(Build(), NotSupportedException);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
    EXPECT_NO_THROW(Build());
    StandIn::Scripted().initializeError = "the network is down";
    EXPECT_THROW(Build(), std::runtime_error);
}

TEST_F(Mediation, ABannerViewIsAPanelOfItsSizeAtItsPositionReadingAd) {
    auto m = Build();
    auto view = m->GetAdView(AdSize::Banner);
    EXPECT_EQ(m->GetAdView(AdSize::Banner), view) << "one view per size";
    int impressions = 0;
    view->OnImpression.AddListener([&](BannerView*, AdMetadata meta) {
        ++impressions;
        EXPECT_EQ(meta.type, AdType::Banner);
    });
    view->SetActive(true);
    StepFrames(1, FRAME);
    EXPECT_EQ(Panel("Banner"), nullptr) << "not loaded yet";
    // The view was activated before its ad had loaded; it appears by itself once the load ends,
    // with no second SetActive.
    Step(1.2f);
    auto* panel = Panel("Banner");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(impressions, 1);
    // The shorter side of 800 px is 400 points: 2 px a point.
    const Engine::Rect r = view->rectInPixels();
    // The banner measures 320 by 50 points, so 640 by 100 px. Centred, it starts at x = 480, and y
    // = 0 is the bottom edge of the screen.
    EXPECT_EQ(r, (Engine::Rect{(1600 - 640) / 2, 0, 640, 100}));
    EXPECT_EQ(panel->rectTransform()->sizeDelta(), (Engine::Vector2{640, 100}));
    auto* label = panel->GetComponentInChildren<Engine::UI::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Ad");
    EXPECT_LT(label->fontSize, 50) << "small type";

    struct Where {
        AdPosition position;
        Engine::Rect rect;
    };
    // y counts upwards: the top row starts at 800 - 100 = 700 and the middle one at (800 - 100) /
    // 2 = 350. The right column starts at 1600 - 640 = 960.
    for (auto [position, rect] :
         {Where{AdPosition::TopLeft, {0, 700, 640, 100}}, Where{AdPosition::BottomRight, {960, 0, 640, 100}},
          Where{AdPosition::MiddleCenter, {480, 350, 640, 100}}}) {
        view->SetPosition(position);
        EXPECT_EQ(view->rectInPixels(), rect) << Name(position);
    }
    view->SetPosition(AdPosition::Undefined);
    EXPECT_EQ(view->position(), AdPosition::MiddleCenter) << "undefined keeps the position";

    view->SetActive(false);
    EXPECT_EQ(Panel("Banner"), nullptr);
    view->SetActive(true);
    // Disabling the format on the manager hides a view that is itself still set active.
    m->SetEnableAd(AdType::Banner, false);
    EXPECT_FALSE(view->isReady());
    EXPECT_EQ(Panel("Banner"), nullptr);
    StepFrames(3, FRAME);
    EXPECT_EQ(impressions, 1) << "one impression per load";
}

TEST_F(Mediation, ATapThatWouldLeaveAsksTheGuardAndTheAdWaitsForTheAnswer) {
    auto m = Build();
    Step(1.2f);
    auto view = m->GetAdView(AdSize::Banner);
    view->SetActive(true);
    Step(1.2f);

    StandIn::TapBanner(view.get());
    EXPECT_EQ(Lines("LeaveRefused").size(), 1u) << "no guard: the tap stays in the program";

    std::function<void(bool)> answer;
    // The guard keeps the callback instead of answering at once, like a question that stays open
    // over several frames.
    StandIn::SetLeaveProgramGuard([&](std::function<void(bool)> done) { answer = std::move(done); });
    int closed = 0;
    m->OnInterstitialClosed.AddListener([&] { ++closed; });
    m->ShowAd(AdType::Interstitial);
    StepFrames(1, FRAME);
    StandIn::TapFullscreenAd();
    ASSERT_TRUE(answer);
    // Twice the ad's 2 s, so without the pending answer it would have closed by now.
    Step(4.0f);
    EXPECT_EQ(closed, 0) << "the ad stays while the gate is open";
    answer(true);
    answer(false);  // a second answer to one tap counts for nothing
    StepFrames(1, FRAME);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Lines("LeaveProgram").size(), 1u);
    // Still the one line from the banner tap at the start; had the second answer counted, there
    // would be two.
    EXPECT_EQ(Lines("LeaveRefused").size(), 1u);
}

TEST_F(Mediation, EveryCallAndEventIsAJsonLineInTheDataFolder) {
    Settings::SetUserConsent(ConsentStatus::Denied);
    auto m = ManagerBuilder()
                 .WithBannerSize(AdSize::None)
                 .WithEnabledFormats(AdFlags::Interstitial)
                 .WithMediationExtras(EXTRA_ADVERTISER_TRACKING, "0")
                 .Initialize();
    Step(1.2f);
    m->ShowAd(AdType::Interstitial);
    Step(2.5f);
    ASSERT_TRUE(std::filesystem::exists(DataFolder() / StandIn::CallLogFileName()));
    auto init = Lines("Builder.Initialize");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0]["extras"][EXTRA_ADVERTISER_TRACKING], "0");
    // The consent was set before the manager was built, and the line for Initialize carries it
    // along.
    EXPECT_EQ(init[0]["consent"], "Denied");
    EXPECT_EQ(init[0]["formats"], nlohmann::json::array({"Interstitial"}));
    EXPECT_EQ(Lines("Settings.SetUserConsent").size(), 1u);
    EXPECT_EQ(Lines("Manager.ShowAd").size(), 1u);
    EXPECT_EQ(Lines("Interstitial.OnImpression").size(), 1u);
    auto closed = Lines("Interstitial.OnClosed");
    ASSERT_EQ(closed.size(), 1u);
    // The log keeps the frame number of each line, which shows that the closing came on a later
    // frame than the call.
    EXPECT_GT(closed[0]["frame"].get<int>(), Lines("Manager.ShowAd")[0]["frame"].get<int>());
}

}  // namespace
