// The program with its ads, headless: the stand-in scripted from the data folder, the managers
// made 5 s after start, an interstitial between two scenes, the banner only where it may be (not on
// the colouring home, which hides it, nor in the painter), and
// a tap on the banner or the interstitial that meets the parental gate, drawn above both, before
// anything leaves the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/StartupOrder.h"
#include "engagement/ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/services/ads/Mediation.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "shell/gate/ParentalGate.h"
#include "support/ProgramTest.h"

namespace {

using Zelq::SceneManagement::SceneLoaderBase;
constexpr int W = 960, H = 540;

class AdsInTheProgram : public ZelqTest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Quick loads and shows, no interval: what a tester would write into the data folder.
        std::filesystem::create_directories(DataFolder());
        std::ofstream(DataFolder() / "AdsMediationSettings.json") << R"({
            "interstitialInterval": 0,
            "standIn": {"Banner": {"loadDelay": 0.5}, "Interstitial": {"loadDelay": 0.5, "showDuration": 2},
                        "Rewarded": {"loadDelay": 0.5}}})";
        OpenWindow(W, H);
        App::StartContent("MainMenu");
        EXPECT_TRUE(Open("MainMenu"));
    }
    bool Open(const std::string& scene) {
        const bool opened = StepUntil([&] {
            if (Engine::Ads::StandIn::IsFullscreenAdOnScreen()) {
                adSeen = true;
                adShot = m_Backend->ReadPixels();
            }
            return Engine::SceneManager::GetActiveScene().name() == scene;
        });
        StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 300);
        StepFrames(40);
        return opened;
    }
    bool SwitchTo(const std::string& scene) {
        adSeen = false;
        SceneLoaderBase::SwitchToScene(scene);
        return Open(scene);
    }
    static bool Near(Engine::Color32 a, int r, int g, int b) {
        return std::abs(a.r - r) < 8 && std::abs(a.g - g) < 8 && std::abs(a.b - b) < 8;
    }
    // A point of the banner panel, clear of its "Ad" (picture rows count from the bottom).
    bool BannerDrawn() {
        const Engine::Image shot = m_Backend->ReadPixels();
        return Near(shot.At(W / 2 - 150, 8), 219, 222, 227);
    }
    void Keep(const Engine::Image& shot, const std::string& name) {
        if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS")) Engine::SaveImageFile(std::string(dir) + "/" + name + ".png", shot);
    }
    bool adSeen = false;
    Engine::Image adShot;
};

TEST_F(AdsInTheProgram, AnInterstitialComesBetweenScenesAndTheBannerOnlyWhereItMayBe) {
    EXPECT_EQ(Zelq::ADS::AdsManager::current(), nullptr);
    ASSERT_TRUE(StepUntil([] { return Zelq::ADS::AdsManager::current() != nullptr; }, 400));
    StepFrames(60);  // loaded
    EXPECT_FALSE(Zelq::AdsManager::GetBannerVisible()) << "the colouring home hides the banner itself";
    EXPECT_FALSE(BannerDrawn());

    ASSERT_TRUE(SwitchTo("FunGamesMenu"));
    EXPECT_FALSE(adSeen) << "no interstitial after the home";
    EXPECT_TRUE(Zelq::AdsManager::GetBannerVisible()) << "the games menu has a banner";
    EXPECT_TRUE(BannerDrawn());
    Keep(m_Backend->ReadPixels(), "ads_banner_on_the_games_menu");

    ASSERT_TRUE(SwitchTo("Painter"));
    EXPECT_TRUE(adSeen) << "an interstitial after the games menu";
    Keep(adShot, "ads_interstitial_between_scenes");
    EXPECT_TRUE(Near(adShot.At(10, 10), 41, 46, 56)) << "the full-screen panel covers the screen";
    EXPECT_FALSE(Zelq::AdsManager::GetBannerVisible()) << "the painter has no banner";
    EXPECT_FALSE(BannerDrawn());
    Keep(m_Backend->ReadPixels(), "ads_painter_without_banner");

    StepFrames(60);  // the next interstitial loads
    ASSERT_TRUE(SwitchTo("FunGamesMenu"));
    EXPECT_TRUE(adSeen);
    EXPECT_TRUE(BannerDrawn()) << "the banner is back with the games menu";
}

TEST_F(AdsInTheProgram, ATapOnTheBannerMeetsTheParentalGateFirst) {
    ASSERT_TRUE(StepUntil([] { return Zelq::ADS::AdsManager::current() != nullptr; }, 400));
    StepFrames(60);
    ASSERT_TRUE(SwitchTo("FunGamesMenu"));
    ASSERT_TRUE(BannerDrawn());
    // Pointer positions have their origin at the lower-left corner.
    Engine::Input::QueuePointerDown(0, {W / 2.0f - 150, 8});
    Engine::Input::QueuePointerUp(0, {W / 2.0f - 150, 8});
    StepFrames(5);
    auto* gate = Engine::GameObject::Find("ParentCheckPopup");
    ASSERT_NE(gate, nullptr) << "the gate opened over everything";
    Keep(m_Backend->ReadPixels(), "ads_parental_gate_over_the_banner");
    auto* popup = gate->GetComponent<ParentCheckPopup>();
    popup->RightAnswer();
    StepFrames(2);
    int left = 0;
    for (auto& line : Engine::Ads::StandIn::CallLogLines())
        left += nlohmann::json::parse(line).value("event", "") == "LeaveProgram";
    EXPECT_EQ(left, 1);
}

TEST_F(AdsInTheProgram, ATapOnTheInterstitialShowsTheParentalGateAboveIt) {
    ASSERT_TRUE(StepUntil([] { return Zelq::ADS::AdsManager::current() != nullptr; }, 400));
    StepFrames(60);
    ASSERT_TRUE(SwitchTo("FunGamesMenu"));
    SceneLoaderBase::SwitchToScene("Painter");
    ASSERT_TRUE(StepUntil([] { return Engine::Ads::StandIn::IsFullscreenAdOnScreen(); }));
    Engine::Input::QueuePointerDown(0, {W / 2.0f, H / 2.0f});
    Engine::Input::QueuePointerUp(0, {W / 2.0f, H / 2.0f});
    StepFrames(5);
    ASSERT_NE(Engine::GameObject::Find("ParentCheckPopup"), nullptr);
    EXPECT_TRUE(Engine::Ads::StandIn::IsFullscreenAdOnScreen()) << "the ad waits for the answer";
    const Engine::Image shot = m_Backend->ReadPixels();
    Keep(shot, "ads_parental_gate_over_the_interstitial");
    EXPECT_TRUE(Near(shot.At(W / 2, H / 2), 252, 247, 232)) << "the gate's card is drawn above the ad";
}

}  // namespace
