// The small banner's lifecycle over the stand-in: its refusals, real scene switches and fades,
// the scenes without a banner, overrides until the end of a scene, other ordered views and
// full-screen ads over it, and the hand-over from one lifecycle to the next.
#include <stdexcept>

#include "engagement/ads/AdsTest.h"
#include "engagement/ads/banner/SmallBannerLifecycle.h"
#include "framework/fade/ServiceFade.h"
#include "framework/views/OrderedViewsManager.h"

using namespace AdsTesting;
using Zelq::ADS::SmallBannerLifecycle;
using Zelq::ADS::Core::AdsInterop;
using Zelq::ADS::Core::BaseBannerLifecycle;
using Zelq::SceneManagement::SceneLoaderBase;

namespace {

// Fixture for the tests here. Most call Start(), while those about the order of things call
// StaticAwake, SetBannerLifecycle and CreateManagers themselves, since which comes first decides
// who is in charge when the banner view is made.
class Banner : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // A scene whose set-up hides the banner while the switch still covers the screen.
        Engine::SceneManager::Register("Dressing", [] { AdsManager::HideSmallBanner(); });
    }
    // The game's policy in charge, the managers made, the banner loaded.
    void Start() {
        // The policy goes in before the managers exist, so it is the one asked when the banner
        // first comes up. TheGamesLifecycleTakesOverTheDefaultOne covers the reverse order.
        SmallBannerLifecycle::StaticAwake();
        CreateManagers();
    }
    // Runs a whole switch, fades included. The ASSERT lines leave this helper and not the test
    // that called it, so after a failure here the rest of the test still runs and may report more.
    void SwitchTo(const std::string& scene) {
        SceneLoaderBase::SwitchToScene(scene, 0.2f);
        // One frame goes by before the wait below, so that it doesn't ask about a switch that has
        // had no frame to begin in.
        RunFrames(1);
        ASSERT_TRUE(StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 200, FRAME));
        ASSERT_EQ(Engine::SceneManager::GetActiveScene().name(), scene);
        RunFrames(1);
    }
    // Dereferences what the facade holds, so a lifecycle must be in charge; after
    // SetBannerLifecycle(nullptr) this can't be used.
    static BaseBannerLifecycle& Lifecycle() { return *AdsManager::bannerLifecycle(); }
    // The banner as the facade, the view and the screen see it.
    static bool Shown() {
        // Three sources must agree, and any mismatch fails the test wherever Shown() is called.
        // With no view yet the second check expects the facade to say false. EXPECT is needed
        // here, as a gtest ASSERT can't be used in a function that returns a value.
        const bool facade = AdsManager::GetBannerVisible();
        EXPECT_EQ(facade, AdsManager::bannerView() && AdsManager::bannerView()->isActive());
        EXPECT_EQ(facade, BannerPanelShown());
        return facade;
    }
};

// A dialog or panel that takes part in the ordered views.
struct Dialog : Zelq::IOrderedView {
    // Holds the last answer of the ordered views; it starts false, so true proves that the manager
    // called back.
    bool visible = false;
    void OnVisibilityChanged(bool v) override { visible = v; }
};

// ---- Refusals ------------------------------------------------------------------------------------

struct Refusal {
    const char* name;
    // Sets the refusal up and gives the lifecycle to ask.
    std::function<BaseBannerLifecycle*()> arrange;
    bool allowed;
    const char* line;  // empty: no line
};
// gtest finds this by argument lookup and prints the row's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
class Refusals : public Banner, public ::testing::WithParamInterface<Refusal> {};

// Each row gets a fresh fixture, so a platform, a lifecycle or an enabled kind set by one arrange
// step isn't there for the next row by way of this test.
TEST_P(Refusals, AreCheckedInOrder) {
    Start();
    // Arranged after Start(), because the rows spoil one thing in a banner that is otherwise ready
    // to show. That way the refusal comes from the spoiled condition.
    BaseBannerLifecycle* lifecycle = GetParam().arrange();
    // Start() and the arrange step may log lines of their own; without this they could satisfy
    // LogHas or break the check for an empty log.
    Logs().Clear();
    EXPECT_EQ(lifecycle->IsAllowedToShow(), GetParam().allowed);
    // A row with an empty line demands total silence: not one log entry from the call, whether it
    // was allowed or refused.
    if (*GetParam().line) EXPECT_TRUE(LogHas(GetParam().line)) << GetParam().line;
    else EXPECT_TRUE(Logs().Entries().empty());
}

// At namespace scope, so the lambdas of the table can return its address without a capture and the
// pointer stays valid through the whole run.
Zelq::ADS::Core::SmallBannerAdLifecycle g_Outsider{nullptr};  // a lifecycle that was never put in charge

INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(Refusal{"NoLifecycleInCharge",
                              [] {
                                  // With nothing in charge the facade has no lifecycle to hand
                                  // out, so the outsider is the one asked.
                                  Zelq::ADS::AdsManager::SetBannerLifecycle(nullptr);
                                  return &g_Outsider;
                              },
                              false, "Banner not visible: Banner Lifecycle not found"},
                      Refusal{"NotTheOneInCharge", [] { return static_cast<BaseBannerLifecycle*>(&g_Outsider); }, false, ""},
                      Refusal{"DesktopPlatform",
                              [] {
                                  // The managers and the view were made before the platform
                                  // changes, so the refusal is about the platform and not about a
                                  // view that is absent.
                                  Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
                                  return Zelq::ADS::AdsManager::bannerLifecycle();
                              },
                              false, "Banner not visible: current runtime platform not supported!"},
                      Refusal{"TheServicesOwnBannerInTheScene",
                              [] {
                                  // The object's presence in the active scene is enough for the
                                  // refusal; nothing is loaded or shown through it.
                                  Engine::GameObject::Create("SDK banner")->AddComponent<Engine::Ads::BannerAdObject>();
                                  return Zelq::ADS::AdsManager::bannerLifecycle();
                              },
                              false, "Banner not visible: found the ads service's own banner object on the scene"},
                      Refusal{"BannerKindDisabled",
                              [] {
                                  // The call sets the whole group of enabled kinds: naming
                                  // Interstitial alone leaves the banner out.
                                  AdsInterop::SetEnabledAds(Zelq::ADS::AdTypeFlags::Interstitial);
                                  return Zelq::ADS::AdsManager::bannerLifecycle();
                              },
                              false, "Banner not visible: the banner is disabled in the ads manager"},
                      Refusal{"Allowed", [] { return Zelq::ADS::AdsManager::bannerLifecycle(); }, true, ""}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Covers the time between the policy's start and the managers' creation, so it can't use Start().
// A show request made in that gap has no effect that can be seen, yet the banner is up as soon as
// the managers are made.
TEST_F(Banner, IsRefusedUntilTheServicesBannerViewExists) {
    SmallBannerLifecycle::StaticAwake();
    EXPECT_FALSE(Lifecycle().IsAllowedToShow());
    EXPECT_TRUE(LogHas("Banner not visible: the ads service's banner view is not created yet"));
    AdsManager::ShowSmallBanner();
    EXPECT_FALSE(AdsManager::GetBannerVisible());
    CreateManagers();  // the facade restores the scene's banner once it has the view
    EXPECT_TRUE(Shown());
}

// ---- Scenes and fades ----------------------------------------------------------------------------

TEST_F(Banner, ShowsAtTheBottomCentreOfAllowedScenesAndFollowsTheSwitches) {
    Start();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::BottomCenter);
    // One showing counts as one impression, so a banner shown twice during the start would fail
    // here.
    EXPECT_EQ(LogLines("BannerView.OnImpression").size(), 1u);
    SwitchTo("Painter");
    EXPECT_FALSE(Shown());
    // The line names the scene, which tells this refusal apart from one by a fade or a view above
    // the banner.
    EXPECT_TRUE(LogHas("Banner not visible: Scene Painter in lifecycle black list"));
    SwitchTo("Puzzle");
    EXPECT_TRUE(Shown());
    SwitchTo("InitScene");
    EXPECT_FALSE(Shown()) << "never on the start scene without an override";
}

class BlockedScenes : public Banner, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(BlockedScenes, HaveNoBanner) {
    // A bare lifecycle that isn't put in charge: IsVisible is asked by scene name, so neither
    // managers nor a real switch is needed.
    SmallBannerLifecycle lifecycle;
    EXPECT_EQ(lifecycle.IsVisible(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Table, BlockedScenes,
                         ::testing::Values(std::pair{"RateMeScene", false}, std::pair{"HomeADSBox", false},
                                           std::pair{"Fireworks", false}, std::pair{"Painter", false},
                                           std::pair{"MenuCutScene", false}, std::pair{"NeonPainting", false},
                                           std::pair{"InitScene", false}, std::pair{"Maze", true}, std::pair{"MainMenu", true},
                                           std::pair{"PianoPlayMelody", true}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(Banner, AFadeHidesItAndItsEndRestoresTheScenesRule) {
    Start();
    int hidden = 0, shown = 0;
    // The counters are attached after Start(), so the first showing isn't counted and both begin
    // at zero for the fade.
    AdsManager::OnBannerHidden() += Engine::Action([&] { ++hidden; });
    AdsManager::OnBannerShown() += Engine::Action([&] { ++shown; });
    // No frame runs between this call and the checks, so the banner has to go when the fade
    // starts, not when the screen is dark.
    Zelq::ServiceFade::FadeScreen(1, 0.3f, {});
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Lifecycle().screenIsFaded);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(LogHas("Banner Hidden on screen began to get dark"));
    AdsManager::ShowSmallBanner();  // recorded only while the screen is covered
    EXPECT_FALSE(Shown());
    // The flag is cleared and the banner is back within this call as well. A count of one below
    // also shows that the request made in the dark raised no event.
    Zelq::ServiceFade::FadeScreen(0, 0.3f, {});
    EXPECT_FALSE(Lifecycle().screenIsFaded);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(shown, 1);
}

TEST_F(Banner, OverridesLastUntilTheNextSwitchBegins) {
    Start();
    SwitchTo("Painter");
    // Leaves a request that beats the scene's black list. It is dropped when the next switch
    // begins, which is why Fireworks, listed too, has no banner.
    AdsManager::ShowSmallBanner();
    EXPECT_TRUE(Shown()) << "shown by request on a scene without a banner";
    AdsManager::SetBannerPosition(AdPosition::TopLeft);
    EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::TopLeft);
    SwitchTo("Fireworks");
    EXPECT_FALSE(Shown());
    // Zero stands for no request; the other tests here see 1 after ShowSmallBanner and 2 after
    // HideSmallBanner.
    EXPECT_EQ(Lifecycle().visibleByAPI, 0);
    EXPECT_EQ(Lifecycle().positionByAPI, AdPosition::Undefined);
    // An allowed scene is needed to see the position again: TopLeft was asked for on Painter and
    // must not have travelled along.
    SwitchTo("Maze");
    EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::BottomCenter);

    AdsManager::HideSmallBanner();
    EXPECT_FALSE(Shown());
    // Drops the hide request without a switch. Maze is an allowed scene, so its rule brings the
    // banner back.
    AdsManager::RefreshSmallBannerForCurrentScene();
    EXPECT_TRUE(Shown()) << "the scene's own rule again";
}

// The counterpart of the test above: a request made before a switch is dropped as it begins, but
// one made by the new scene's set-up comes after that point and must survive the end of the fade.
TEST_F(Banner, AHideRequestedWhileTheSwitchCoversTheScreenHoldsForTheNewScene) {
    Start();
    SwitchTo("Dressing");
    EXPECT_FALSE(Shown());
    // 2 is the recorded hide request. Without it the end of the switch would have shown the
    // banner, as Dressing itself isn't refused by name.
    EXPECT_EQ(Lifecycle().visibleByAPI, 2);
    EXPECT_TRUE(LogHas("Banner not visible: lifecycle is overridden until end of scene."));
    SwitchTo("Maze");
    EXPECT_TRUE(Shown());
}

TEST_F(Banner, ScenesCanPlaceItAndAFadePositionKeepsItUpWhileTheScreenIsCovered) {
    struct KeepsUp : SmallBannerLifecycle {
        AdPosition GetPositionOnScreenFade() override { return AdPosition::TopCenter; }
    };
    auto lifecycle = std::make_unique<KeepsUp>();
    // Filled in while the test still owns the object; the move on the next line leaves `lifecycle`
    // null.
    lifecycle->position_override_scenes["Puzzle"] = AdPosition::TopRight;
    AdsManager::SetBannerLifecycle(std::move(lifecycle));
    CreateManagers();
    // Not the SwitchTo helper, which returns when the switch is over: the position under the cover
    // has to be read in the middle.
    SceneLoaderBase::SwitchToScene("Puzzle", 0.2f);
    RunFrames(1);
    EXPECT_TRUE(AdsManager::bannerView()->isActive()) << "up during the switch";
    EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::TopCenter);
    ASSERT_TRUE(StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 200, FRAME));
    RunFrames(1);
    EXPECT_TRUE(Shown());
    // Two positions compete: TopCenter from the fade hook and TopRight from the scene's entry. The
    // fade's one holds while the screen is covered, then the scene's one takes over.
    EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::TopRight);
}

TEST_F(Banner, AFailingPositionHookIsLoggedAndTheBannerStillMoves) {
    struct Throws : SmallBannerLifecycle {
        // The exception has to be caught on the far side of the hook. If it came out of
        // SetBannerPosition, gtest would fail the test.
        void OnPositionChanged(AdPosition) override { throw std::runtime_error("layout broke"); }
    };
    AdsManager::SetBannerLifecycle(std::make_unique<Throws>());
    CreateManagers();
    AdsManager::SetBannerPosition(AdPosition::BottomLeft);
    // The move doesn't depend on the hook, so the new position stands although the hook threw.
    EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::BottomLeft);
    EXPECT_TRUE(LogHas("On position changed"));
    EXPECT_TRUE(LogHas("layout broke"));
}

// ---- Views above it ------------------------------------------------------------------------------

TEST_F(Banner, ADialogHidesItUntilItGoesAway) {
    Start();
    Dialog dialog;
    // The manager is handed a pointer to a local, so the dialog has to be removed before the test
    // ends.
    Zelq::OrderedViewsManager::AddView(&dialog, 0);
    EXPECT_TRUE(dialog.visible);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(LogHas("Banner not visible: found view with higher order"));
    Zelq::OrderedViewsManager::RemoveView(&dialog);
    EXPECT_TRUE(Shown());

    // Asked for while a dialog is open, it waits under the dialog.
    AdsManager::HideSmallBanner();
    Zelq::OrderedViewsManager::AddView(&dialog, 0);
    AdsManager::ShowSmallBanner();
    // shouldVisible keeps the wish while the view above blocks it. Removing the dialog then shows
    // the banner with no second request.
    EXPECT_TRUE(Lifecycle().shouldVisible);
    EXPECT_FALSE(Shown());
    Zelq::OrderedViewsManager::RemoveView(&dialog);
    EXPECT_TRUE(Shown());
}

TEST_F(Banner, AFullScreenAdHidesItUntilItCloses) {
    Start();
    AdsManager::ShowInterstitial();
    EXPECT_FALSE(Shown());
    // The ad's full time on the screen plus two frames, so that its closing has been handled
    // before the checks.
    RunFor(SHOW + 2 * FRAME);
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    EXPECT_TRUE(Shown());
}

// ---- Hand-over -----------------------------------------------------------------------------------

TEST_F(Banner, TheGamesLifecycleTakesOverTheDefaultOne) {
    CreateManagers();  // the default lifecycle shows it everywhere
    SwitchTo("Painter");
    // Leaves a request in the default lifecycle, so that there is some state to carry over to the
    // next one.
    AdsManager::ShowSmallBanner();
    ASSERT_TRUE(Shown());
    // Kept for comparing addresses and not dereferenced later, as the hand-over may end the life
    // of the old object.
    auto* before = AdsManager::bannerLifecycle();
    SmallBannerLifecycle::StaticAwake();
    auto* after = AdsManager::bannerLifecycle();
    ASSERT_NE(after, before);
    EXPECT_NE(dynamic_cast<SmallBannerLifecycle*>(after), nullptr);
    // The request and both visibility flags move to the new lifecycle. Otherwise the banner would
    // vanish here, for Painter is on the game's black list.
    EXPECT_EQ(after->visibleByAPI, 1);
    EXPECT_TRUE(after->visibleNow);
    EXPECT_TRUE(after->shouldVisible);
    // Exactly one banner lifecycle may listen to fades. If the old one were still registered, a
    // fade would reach both.
    auto receivers = Zelq::ServiceFade::Receivers();
    EXPECT_EQ(std::count_if(receivers.begin(), receivers.end(), [](auto* r) { return dynamic_cast<BaseBannerLifecycle*>(r); }),
              1);
    // It answers the ordered views from now on.
    Dialog dialog;
    Zelq::OrderedViewsManager::AddView(&dialog, 0);
    EXPECT_FALSE(Shown());
    Zelq::OrderedViewsManager::RemoveView(&dialog);
    EXPECT_TRUE(Shown());
    // The switch ends the request that was carried over, and from then on the new lifecycle's own
    // rule counts.
    SwitchTo("Fireworks");
    EXPECT_FALSE(Shown()) << "the game's black list";
}

}  // namespace
