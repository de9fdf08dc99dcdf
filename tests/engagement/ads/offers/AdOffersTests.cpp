// The ad offers in real scene switches: an interstitial between two scenes, the switch going on
// when it closes or fails, the scenes after which none is shown, and the promo offer's place
// above the main one.
#include "engagement/ads/AdsTest.h"
#include "engagement/ads/offers/InterstitialAdsBaseOffer.h"

using namespace AdsTesting;
using Zelq::ADS::Core::AdsInterop;
using Zelq::SceneManagement::InterstitialAdsOffer;
using Zelq::SceneManagement::PremiumInterAdOffer;
using Zelq::SceneManagement::SceneLoaderBase;

namespace {

// A promo offer with scenes, as a game that uses it would have.
struct PromoAfterMaze final : Zelq::ADS::PremiumInterAdBaseOffer {
    // Names the scene that is being left: the offer is meant for a switch out of Maze.
    std::set<std::string> ScenesList() override { return {"Maze"}; }
};

class AdOffers : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The loader knows the offers by class name and makes them through these factories. Being
        // registered isn't being listed: an empty offer isn't found later on.
        SceneLoaderBase::RegisterOfferClass("Zelq.SceneManagement.InterstitialAdsOffer",
                                            [] { return std::make_shared<InterstitialAdsOffer>(); });
        SceneLoaderBase::RegisterOfferClass("Zelq.SceneManagement.PremiumInterAdOffer",
                                            [] { return std::make_shared<PremiumInterAdOffer>(); });
    }
    // Switches from the active scene to `target`; returns the frames until `target` is active.
    int SwitchTo(const std::string& target) {
        SceneLoaderBase::SwitchToScene(target, 0.2f);
        int frames = 0;
        // The limit of 300 frames keeps a stuck switch from hanging the run; the checks on the
        // active scene then fail instead.
        while (Engine::SceneManager::GetActiveScene().name() != target && frames < 300) {
            RunFrames(1);
            ++frames;
            // Sampled after every frame, and the last sample stays. An ad still up in the frame
            // that opened the target would leave the target's name here.
            if (Engine::Ads::StandIn::IsFullscreenAdOnScreen()) adSeenIn = Engine::SceneManager::GetActiveScene().name();
        }
        // Finishes the rest of the switch so that the next one can begin. These frames aren't part
        // of the count returned.
        StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 100, FRAME);
        return frames;
    }
    std::string adSeenIn;  // the scene under the full-screen ad, when one was shown
};

class BetweenScenes : public AdOffers, public ::testing::WithParamInterface<Engine::Ads::Audience> {};

TEST_P(BetweenScenes, AnInterstitialShowsAndTheSwitchGoesOnWhenItCloses) {
    // Set before the managers are made, so the audience is already in place when they start up and
    // load their ads.
    Engine::Ads::Settings::SetTaggedAudience(GetParam());
    CreateManagers();
    const int frames = SwitchTo("Puzzle");
    EXPECT_EQ(adSeenIn, "Maze") << "shown while the switch covers the old scene";
    // Frames times seconds a frame gives game time. A switch that ran on under the ad would finish
    // sooner than SHOW.
    EXPECT_GE(frames * FRAME, SHOW) << "the switch waited for the ad";
    auto closed = LogLines("Interstitial.OnClosed");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Puzzle");
}

INSTANTIATE_TEST_SUITE_P(Audiences, BetweenScenes,
                         ::testing::Values(Engine::Ads::Audience::Children, Engine::Ads::Audience::NotChildren),
                         [](const auto& info) { return std::string(Engine::Ads::Name(info.param)); });

TEST_F(AdOffers, AnInterstitialThatFailsToShowLetsTheSwitchGoOn) {
    CreateManagers();
    // Only the showing is scripted to fail, so the switch does ask for the ad and has to cope with
    // the failure.
    Engine::Ads::StandIn::Scripted().interstitial.failShow = true;
    const int frames = SwitchTo("Puzzle");
    EXPECT_EQ(LogLines("Interstitial.OnFailedToShow").size(), 1u);
    EXPECT_TRUE(adSeenIn.empty());
    // Below the time of a full ad: the failure itself released the switch, not the end of some
    // wait as long as SHOW.
    EXPECT_LT(frames * FRAME, SHOW);
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
}

TEST_F(AdOffers, AnInterstitialThatIsNotReadyIsNotAskedForAndTheSwitchGoesOnAtOnce) {
    Engine::Ads::Settings::SetInterstitialInterval(600);
    CreateManagers();  // the creation restarted the interval
    SwitchTo("Puzzle");
    EXPECT_TRUE(LogLines("Manager.ShowAd").empty());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Puzzle");
}

class AfterScene : public AdOffers, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

// The scene left behind decides, not the target. No row starts in Puzzle, so every row makes a
// real switch.
TEST_P(AfterScene, ShowsAnInterstitialUnlessTheSceneIsExcluded) {
    Engine::SceneManager::LoadSceneImmediate(GetParam().first);
    CreateManagers();
    SwitchTo("Puzzle");
    // Counts requests to show, which is where an excluded scene must stop the offer.
    EXPECT_EQ(LogLines("Manager.ShowAd").size(), GetParam().second ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, AfterScene,
                         ::testing::Values(std::pair{"MainMenu", false}, std::pair{"RateMeScene", false},
                                           std::pair{"HomeADSBox", false}, std::pair{"PianoPlayMelody", false},
                                           std::pair{"InitScene", false}, std::pair{"Maze", true}, std::pair{"Painter", true}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(AdOffers, TheGamesPromoOfferIsEmptyAndNeverListed) {
    EXPECT_NE(SceneLoaderBase::FindOffer<InterstitialAdsOffer>(), nullptr);
    // Its factory was registered in SetUp like the other one, so it is missing because it is
    // empty.
    EXPECT_EQ(SceneLoaderBase::FindOffer<PremiumInterAdOffer>(), nullptr);
    EXPECT_TRUE(PremiumInterAdOffer().IsEmpty());
    InterstitialAdsOffer offer;
    EXPECT_FALSE(offer.IsEmpty());
    EXPECT_EQ(offer.priority(), -300);
    EXPECT_TRUE(offer.type());
    EXPECT_TRUE(offer.OfferScene().empty());
}

TEST_F(AdOffers, APromoOfferWithScenesComesFirstButNeverWhileMoreThanTheMinimumAdsAreOn) {
    // The order gives the index seen in the log: manager 0 serves the main offer and 1 the promo
    // one. It has to be set before the managers are made.
    Engine::Ads::StandIn::CurrentPreset().managerIds = {"main", "promo"};
    CreateManagers();
    SceneLoaderBase::AddOffer(std::make_shared<PromoAfterMaze>());
    // A precondition: while additional ads are allowed, the promo offer has to stand back even
    // though Maze is on its list.
    ASSERT_TRUE(AdsInterop::AllowAdditionalAd());
    SwitchTo("Puzzle");
    auto shows = LogLines("Manager.ShowAd");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["manager"], 0) << "the main offer, as the promo one may not show";

    // Off the phones no additional ads are allowed: the promo offer, higher up, shows after Maze.
    SwitchTo("Maze");
    // Changed after the return to Maze, so of the three switches the last one alone runs without
    // additional ads.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    ASSERT_FALSE(AdsInterop::AllowAdditionalAd());
    // Leaves time for a new load, as a switch passes over an ad that isn't ready.
    RunFor(LOAD + 2 * FRAME);
    SwitchTo("Puzzle");
    shows = LogLines("Manager.ShowAd");
    // The total isn't fixed, since the switch back to Maze may have shown an ad too. The checks
    // look at the last show and at how many came from manager 1.
    ASSERT_FALSE(shows.empty());
    EXPECT_EQ(shows.back()["manager"], 1);
    EXPECT_EQ(std::count_if(shows.begin(), shows.end(), [](auto& s) { return s["manager"] == 1; }), 1);
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
}

}  // namespace
