// The ads facade over the mediation stand-in: when its managers are made and with what, each
// branch of a show request, the callbacks' events and preferences, and the enabled kinds.
#include "engagement/ads/AdsTest.h"

#include "engagement/gate/ParentalCheck.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "framework/services/NextFrameCall.h"

using namespace AdsTesting;
using Zelq::ADS::AdTypeFlags;
using Zelq::ADS::Core::AdsInterop;
namespace Sdk = Engine::Ads;

namespace {

class AdsFacade : public AdsTest {};

TEST_F(AdsFacade, MakesItsManagersFiveSecondsOfScaledTimeAfterTheFirstSceneEvenAcrossASceneLoad) {
    Sdk::Settings::SetDebugMode(true);
    // The channel starts switched off here, since the fixture's set-up turns it on and the check
    // below would otherwise prove nothing.
    Zelq::Utility::ZelqDebugExtensions::SetEnabled(Zelq::Utility::ZelqDebug::ADS, false);
    AdsManager::AwakeManager();
    EXPECT_TRUE(Zelq::Utility::ZelqDebugExtensions::IsEnabled(Zelq::Utility::ZelqDebug::ADS))
        << "the channel follows the service";

    Engine::Time::SetTimeScale(0.5f);
    RunFor(5.0f);
    EXPECT_EQ(AdsManager::current(), nullptr) << "5 s of real time are 2.5 s of game time";
    Engine::Time::SetTimeScale(1.0f);
    Engine::SceneManager::LoadSceneImmediate("Puzzle");  // the delayed call is bound to no scene
    // At full speed this adds 24 frames of 0.1 s to the 2.5 s of game time already counted, giving
    // 4.9 s, just short of the delay. The 0.2 s further down brings it to 5.1 s, and the managers
    // appear.
    RunFor(2.4f);
    EXPECT_EQ(AdsManager::current(), nullptr);
    EXPECT_FALSE(AdsManager::IsAdReady(AdType::Interstitial));
    EXPECT_EQ(AdsManager::GetBannerSizeInPX(), (Engine::Vector2{0, 0}));
    RunFor(0.2f);
    ASSERT_NE(AdsManager::current(), nullptr);
    EXPECT_EQ(LogLines("Builder.Initialize").size(), 1u);
    // The fixture's screen has 2 px a banner point, so a banner of 320 by 50 points measures 640
    // by 100 px. Before the managers exist the answer is zero by zero.
    EXPECT_EQ(AdsManager::GetBannerSizeInPX(), (Engine::Vector2{640, 100}));
    AdsManager::CreateManager();
    EXPECT_EQ(LogLines("Builder.Initialize").size(), 1u) << "once per run";
}

TEST_F(AdsFacade, CreatesTheManagerWithTheEnabledKindsAndNoBannerOfTheServicesOwn) {
    // Stored before the creation, because the kinds handed to the builder are derived from this
    // preference.
    Engine::PlayerPrefs::SetInt(AdsInterop::enabledAdTypesInPrefs, 0);  // only the minimum set: none
    AdsManager::CreateManager();
    auto init = LogLines("Builder.Initialize");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0]["bannerSize"], 0);
    EXPECT_EQ(init[0]["formats"], nlohmann::json::array());
    EXPECT_EQ(init[0]["extras"][Sdk::EXTRA_DATA_PROCESSING_OPTIONS], "LDU");
    EXPECT_EQ(AdsManager::bannerSize(), Sdk::AdSize::Banner) << "the preset's size, for our own view";
    EXPECT_EQ(LogLines("Settings.RestartInterstitialInterval").size(), 1u) << "interstitial_ad_startup_delay";
    EXPECT_TRUE(Sdk::Settings::allowInterstitialAdsWhenVideoCostAreLower());
    EXPECT_FALSE(AdsManager::IsAdsEnabled(AdTypeFlags::Interstitial));
    // One second is well past the 0.3 s load time, so the ad is missing because its kind is
    // disabled and not because it is still loading.
    RunFor(1.0f);
    EXPECT_FALSE(AdsManager::IsAdReady(AdType::Interstitial));
}

// Tracking is off unless consent was given plainly; an unknown consent does not count as given.
struct ConsentCase {
    Sdk::ConsentStatus consent;
    const char* tracking;
};
class Consent : public AdsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(Consent, DecidesTheTrackingExtra) {
    // The consent has to be set before the creation, since the tracking extra is part of the
    // builder's initialisation call.
    Sdk::Settings::SetUserConsent(GetParam().consent);
    AdsManager::CreateManager();
    auto init = LogLines("Builder.Initialize");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0]["extras"][Sdk::EXTRA_ADVERTISER_TRACKING], GetParam().tracking);
}

INSTANTIATE_TEST_SUITE_P(Table, Consent,
                         ::testing::Values(ConsentCase{Sdk::ConsentStatus::Undefined, "0"},
                                           ConsentCase{Sdk::ConsentStatus::Denied, "0"},
                                           ConsentCase{Sdk::ConsentStatus::Accepted, "1"}),
                         [](const ::testing::TestParamInfo<ConsentCase>& info) {
                             return std::string(Sdk::Name(info.param.consent));
                         });

// Ads are asked for a children's audience when the service's settings say so; only otherwise do
// ads come back when the user returns to the program.
struct AudienceCase {
    Sdk::Audience audience;
    bool children;
};
class Audience : public AdsTest, public ::testing::WithParamInterface<AudienceCase> {};

TEST_P(Audience, TagsTheSharedStateOrTurnsReturnAdsOn) {
    Sdk::Settings::SetTaggedAudience(GetParam().audience);
    AdsManager::CreateManager();
    EXPECT_EQ(AdsInterop::isChildrenAudience(), GetParam().children);
    // The two settings exclude each other: a children's audience sets the shared flag and leaves
    // return ads off, while an undefined audience counts as not children and turns them on.
    EXPECT_EQ(AdsManager::current()->returnAdsEnabled(), !GetParam().children);
    EXPECT_EQ(LogLines("Builder.Initialize")[0]["audience"], std::string(Sdk::Name(GetParam().audience)));
}

INSTANTIATE_TEST_SUITE_P(Table, Audience,
                         ::testing::Values(AudienceCase{Sdk::Audience::Children, true},
                                           AudienceCase{Sdk::Audience::NotChildren, false},
                                           AudienceCase{Sdk::Audience::Undefined, false}),
                         [](const ::testing::TestParamInfo<AudienceCase>& info) {
                             return std::string(Sdk::Name(info.param.audience));
                         });

TEST_F(AdsFacade, AFailedInitialisationIsLoggedAndLeavesTheFacadeInert) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    AdsManager::CreateManager();
    EXPECT_EQ(AdsManager::current(), nullptr);
    EXPECT_TRUE(LogHas("Ads mediation is not supported on this platform"));
    // Counted before the show request below, so that only the failed creation can have added an
    // error.
    EXPECT_EQ(Logs().Count(Engine::LogType::Error), 1);
    EXPECT_FALSE(AdsManager::ShowRewardedVideoAd());
    EXPECT_TRUE(LogHas("Show Rewarded failed: Ads Manager bridge not created"));

    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    Sdk::StandIn::Scripted().initializeError = "the network is down";
    // The earlier failure does not use up the one creation per run: this second call gets as far
    // as the initialisation. The scripted error ends up in the log as an exception entry and does
    // not leave CreateManager.
    AdsManager::CreateManager();
    EXPECT_EQ(AdsManager::current(), nullptr);
    EXPECT_EQ(Logs().Count(Engine::LogType::Exception), 1);
    EXPECT_TRUE(LogHas("Initialization"));
    EXPECT_TRUE(LogHas("the network is down"));
}

// Each branch of a show request, its answer and its line.
struct ShowCase {
    const char* name;
    Sdk::AdType type;
    bool managers;          // made and loaded first
    bool fullscreenBefore;  // a full-screen ad is already up
    // Kept apart from `shows` because the two can differ: with a full-screen ad already up the
    // request answers true although no new ad goes on screen.
    bool answer;
    const char* line;  // empty: none expected
    bool shows;        // the ad goes on screen
};
// Lets GoogleTest print the case's name in its messages instead of the raw bytes of the struct.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }
class ShowInternal : public AdsTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowInternal, AnswersAndLogs) {
    const ShowCase& c = GetParam();
    if (c.managers) CreateManagers();
    // Only the shared flag is raised, with no ad behind it, which shows that the refusal depends
    // on the flag alone.
    if (c.fullscreenBefore) AdsInterop::SetFullscreenAdVisible(true);
    int shown = 0;
    AdsManager::OnInterstitialShown() += Engine::Action([&] { ++shown; });
    AdsManager::OnRewardedShown() += Engine::Action([&] { ++shown; });
    // Cleared after the managers are made, so that the lines of their creation cannot satisfy the
    // checks or spoil the one that expects an empty log.
    Logs().Clear();
    EXPECT_EQ(AdsManager::ShowInternal(c.type, AdsManager::current()), c.answer);
    if (*c.line) EXPECT_TRUE(LogHas(c.line)) << c.line;
    else EXPECT_TRUE(Logs().Entries().empty());
    // No frame runs between the request and this check, so the shown event has to come from within
    // the call itself.
    EXPECT_EQ(shown, c.shows ? 1 : 0);
    // A refused request must leave the flag as it was: still up if another ad had raised it, down
    // otherwise.
    EXPECT_EQ(AdsInterop::isFullscreenAdVisible(), c.shows || c.fullscreenBefore);
    EXPECT_EQ(LogLines("Manager.ShowAd").size(), c.shows ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, ShowInternal,
    ::testing::Values(ShowCase{"Banner", Sdk::AdType::Banner, true, false, false, "", false},
                      ShowCase{"FullscreenAlreadyVisible", Sdk::AdType::Interstitial, true, true, true,
                               "Show Interstitial failed: Fullscreen Ad already visible", false},
                      ShowCase{"NoManager", Sdk::AdType::Interstitial, false, false, false,
                               "Show Interstitial failed: Ads Manager bridge not created", false},
                      ShowCase{"ReadyInterstitial", Sdk::AdType::Interstitial, true, false, true, "Call Show Interstitial", true},
                      ShowCase{"ReadyRewarded", Sdk::AdType::Rewarded, true, false, true, "Call Show Rewarded", true}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST_F(AdsFacade, AnAdThatIsNotLoadedIsRefusedWithItsLine) {
    AdsManager::CreateManager();  // nothing loaded yet
    // No frame has run since the creation, so the 0.3 s load cannot have finished even though the
    // manager exists.
    EXPECT_FALSE(AdsManager::ShowInternal(AdType::Interstitial, AdsManager::current()));
    EXPECT_TRUE(LogHas("Show Interstitial failed. Ad not ready."));
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
}

TEST_F(AdsFacade, ARefusedInterstitialStillClosesOnTheNextFrame) {
    std::vector<std::string> events;
    AdsManager::OnInterstitialClosed() += Engine::Action([&] { events.push_back("closed"); });
    AdsInterop::OnFullscreenAdVisibilityChanged() +=
        Engine::Delegate<bool>([&](bool v) { events.push_back(v ? "visible" : "gone"); });
    AdsManager::ShowInterstitial();
    EXPECT_TRUE(LogHas("Show Interstitial failed: Ads Manager bridge not created"));
    // The closed event is put off to the next frame, so a caller that waits for it never hears it
    // from inside its own request.
    EXPECT_TRUE(events.empty());
    RunFrames(1);
    // The order matters to listeners: closed comes first, then the visibility change. No "visible"
    // is recorded, because no ad went up.
    EXPECT_EQ(events, (std::vector<std::string>{"closed", "gone"}));
}

TEST_F(AdsFacade, ARewardedAdThatIsNotReadyFailsOnTheNextFrame) {
    CreateManagers();
    // Disabling the kind after everything has loaded is what makes the rewarded ad not ready,
    // while the manager itself is there.
    AdsManager::current()->SetEnableAd(AdType::Rewarded, false);
    int closed = 0;
    AdsManager::OnRewardedClosed() += Engine::Action([&] { ++closed; });
    EXPECT_FALSE(AdsManager::ShowRewardedVideoAd());
    EXPECT_EQ(closed, 0);
    RunFrames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(LogHas("Rewarded Ad Failed to Show: Not ready"));
}

TEST_F(AdsFacade, ASecondRequestWhileAnInterstitialIsUpQueuesNothingAndTheCloseComesOnce) {
    CreateManagers();
    int closed = 0;
    AdsManager::OnInterstitialClosed() += Engine::Action([&] { ++closed; });
    AdsManager::ShowInterstitial();
    RunFrames(1);
    AdsManager::ShowInterstitial();
    // A call left pending here would raise a closed event on the next frame, while the first ad is
    // still on screen, and the count below would reach 2.
    EXPECT_FALSE(Zelq::NextFrameCall::IsPending());
    // The ad stays for 1.0 s; 1.2 s, or 12 frames, carries the run past its end with a margin of
    // two frames.
    RunFor(SHOW + 2 * FRAME);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    EXPECT_TRUE(LogHas("Callback Interstitial Ad Closed"));
}

TEST_F(AdsFacade, ARewardedAdCompletesClosesAndRestartsTheInterstitialInterval) {
    // Set before the managers are made, so the restart during their creation already uses the 30
    // s.
    Sdk::Settings::SetInterstitialInterval(30);
    CreateManagers();
    // The creation restarted the interval; let it pass.
    RunFor(30.0f);
    ASSERT_TRUE(AdsManager::IsAdReady(AdType::Interstitial));
    std::vector<std::string> events;
    AdsManager::OnRewardedShown() += Engine::Action([&] { events.push_back("shown"); });
    AdsManager::OnRewardedComplete() += Engine::Action([&] { events.push_back("complete"); });
    // Records the flag as it stands inside the handler. For a rewarded ad that completes, the
    // closed event arrives while the flag is still up, and the flag drops afterwards.
    AdsManager::OnRewardedClosed() +=
        Engine::Action([&] { events.push_back(AdsInterop::isFullscreenAdVisible() ? "closed, still up" : "closed"); });
    EXPECT_TRUE(AdsManager::ShowRewardedVideoAd());
    RunFor(SHOW + 2 * FRAME);
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "complete", "closed, still up"}));
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    // The interstitial was ready just before the rewarded ad, so only the restarted interval can
    // have made it unavailable.
    EXPECT_FALSE(AdsManager::IsAdReady(AdType::Interstitial)) << "the interval starts again";
    EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdType::Rewarded), "Net");
}

TEST_F(AdsFacade, AFailedInterstitialClearsTheFullscreenFlagBeforeItsClosedEvent) {
    CreateManagers();
    // Scripted after loading, so the ad counts as ready and the failure happens at the show
    // itself.
    Sdk::StandIn::Scripted().interstitial.failShow = true;
    // Starts as true so that the check also fails if the closed event never comes.
    bool visibleAtClose = true;
    AdsManager::OnInterstitialClosed() += Engine::Action([&] { visibleAtClose = AdsInterop::isFullscreenAdVisible(); });
    AdsManager::ShowInterstitial();
    RunFrames(1);
    EXPECT_FALSE(visibleAtClose);
    EXPECT_TRUE(LogHas("Interstitial Ad Failed to Show: Internal error"));
}

TEST_F(AdsFacade, AnImpressionKeepsItsNetworkAndCreativeAsTheLastActiveNetwork) {
    struct Case {
        Sdk::AdType type;
        const char* creative;
        const char* stored;
    };
    // With a creative the stored text is the network followed by the creative in brackets, so
    // "Net" and "c-7" give "Net(c-7)"; with an empty creative the brackets are left out.
    for (auto c : {Case{Sdk::AdType::Interstitial, "c-7", "Net(c-7)"}, Case{Sdk::AdType::Banner, "", "Net"}}) {
        AdsManager::CallbackSaveImpression({c.type, "Net", c.creative});
        // The preference key ends in the kind's name, so each kind keeps its own last network and
        // one impression does not overwrite that of another kind.
        EXPECT_EQ(Engine::PlayerPrefs::GetString(std::string("LastActiveNetwork") + std::string(Sdk::Name(c.type))), c.stored);
        EXPECT_EQ(AdsManager::GetInfoLastActiveAd(c.type), c.stored);
    }
    EXPECT_EQ(AdsManager::GetInfoLastActiveAd(Sdk::AdType::Rewarded), "");
}

TEST_F(AdsFacade, FollowsTheEnabledKindsAndTheMuteOfTheSharedState) {
    CreateManagers();
    std::vector<bool> allow;
    AdsManager::OnAdsEnabled() += Engine::Delegate<bool>([&](bool a) { allow.push_back(a); });
    // The change is made on the shared state, not on the facade, and has to reach the manager
    // through the facade's subscription.
    AdsInterop::SetEnabledAds(AdTypeFlags::Small);
    EXPECT_TRUE(LogHas("Call Enabled Ads Changed to Small"));
    EXPECT_TRUE(AdsManager::current()->IsEnabledAd(AdType::Banner));
    EXPECT_FALSE(AdsManager::current()->IsEnabledAd(AdType::Interstitial));
    EXPECT_FALSE(AdsManager::IsAdReady(AdType::Rewarded));
    AdsInterop::SetEnabledAds(AdTypeFlags::Everything);
    EXPECT_TRUE(LogHas("Call Enabled Ads Changed to Small, Interstitial, Rewarded"));
    // One event for each of the two changes, and both carry true: enabling just the small ads
    // still counts as ads being allowed.
    EXPECT_EQ(allow, (std::vector<bool>{true, true}));

    AdsInterop::SetMuteSounds(true);
    EXPECT_TRUE(Sdk::Settings::isMutedAdSounds());
    EXPECT_TRUE(LogHas("Call Mute Sounds Changed to True"));
}

TEST_F(AdsFacade, TellsWhichKindsAreEnabled) {
    AdsInterop::SetEnabledAds(AdTypeFlags::Small);  // first derivation gave everything; now only the banner
    // Asking for no kinds at all is answered with true, since nothing that was asked for is
    // missing.
    EXPECT_TRUE(AdsManager::IsAdsEnabled(AdTypeFlags::None));
    EXPECT_TRUE(AdsManager::IsAdsEnabled(AdTypeFlags::Small));
    // A combined question needs all of its flags: the banner is enabled but the interstitial is
    // not, so the answer is false.
    EXPECT_FALSE(AdsManager::IsAdsEnabled(AdTypeFlags::Small | AdTypeFlags::Interstitial));
    EXPECT_EQ(Zelq::ADS::FlagsName(AdTypeFlags::None), "None");
    EXPECT_EQ(Zelq::ADS::FlagsName(AdTypeFlags::Everything), "Everything");
}

TEST_F(AdsFacade, APresetWithTwoManagersGetsAPromoManagerForInterstitialsOnly) {
    // The ids have to be in the preset before the creation, which makes the second manager from
    // the second id.
    Sdk::StandIn::CurrentPreset().managerIds = {"main", "promo"};
    CreateManagers();
    ASSERT_NE(AdsManager::promo(), nullptr);
    EXPECT_NE(AdsManager::promo(), AdsManager::current());
    auto init = LogLines("Builder.Initialize");
    ASSERT_EQ(init.size(), 2u);
    EXPECT_EQ(init[1]["manager"], 1);
    EXPECT_EQ(init[1]["formats"], nlohmann::json::array({"Interstitial"}));
    EXPECT_TRUE(init[1]["extras"].empty());
    // Its failures and closes are the facade's too.
    int closed = 0;
    AdsManager::OnInterstitialClosed() += Engine::Action([&] { ++closed; });
    // The promo manager is passed in directly, yet its close arrives through the same facade event
    // and clears the same shared flag.
    EXPECT_TRUE(AdsManager::ShowInternal(AdType::Interstitial, AdsManager::promo()));
    RunFor(SHOW + 2 * FRAME);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
}

TEST_F(AdsFacade, ATapOnAnAdLeavesOnlyThroughTheParentalGate) {
    CreateManagers();
    AdsManager::ShowInterstitial();
    RunFrames(1);
    Sdk::StandIn::TapFullscreenAd();
    EXPECT_TRUE(LogHas("no parental gate is set"));
    EXPECT_EQ(LogLines("LeaveRefused").size(), 1u);

    // The gate keeps both continuations without calling either, so the test decides when the gate
    // is passed or refused.
    std::vector<std::pair<Engine::Action, Engine::Action>> gates;  // passed, refused
    Zelq::Services::ParentalCheck::SetGate(
        [&](Engine::Action passed, Engine::Action refused) { gates.emplace_back(std::move(passed), std::move(refused)); });
    Sdk::StandIn::TapFullscreenAd();
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_TRUE(LogLines("LeaveProgram").empty()) << "nothing leaves before the gate is passed";
    gates[0].second();
    // Two by now: the first came from the tap made while no gate was set, the second from this
    // refusal.
    EXPECT_EQ(LogLines("LeaveRefused").size(), 2u);
    // A refusal leaves the ad on screen, and a new tap asks the gate again instead of reusing the
    // earlier answer.
    Sdk::StandIn::TapFullscreenAd();
    ASSERT_EQ(gates.size(), 2u);
    gates[1].first();
    EXPECT_EQ(LogLines("LeaveProgram").size(), 1u);
}

TEST_F(AdsFacade, AnswersTheFrameworksSeam) {
    // From here on the framework's own Zelq::AdsManager is called; it forwards to the service made
    // by the facade, which the fixture's alias AdsManager still names.
    Zelq::AdsManager::SetService(AdsManager::MakeService());
    EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::BottomCenter) << "no view yet";
    CreateManagers();
    EXPECT_TRUE(Zelq::AdsManager::IsAdReady(AdTypeFlags::Interstitial));
    EXPECT_TRUE(Zelq::AdsManager::IsAdReady(AdTypeFlags::Small));
    EXPECT_FALSE(Zelq::AdsManager::IsAdReady(AdTypeFlags::AppOpen));
    // The framework has its own position type, so this also checks that the position is translated
    // into the mediation's type on the way through.
    Zelq::AdsManager::SetBannerPosition(Zelq::BannerPosition::TopRight);
    EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::TopRight);
    Zelq::AdsManager::ShowInterstitial();
    EXPECT_TRUE(AdsInterop::isFullscreenAdVisible());
}

}  // namespace
