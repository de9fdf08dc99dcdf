// The hidden menu's ads page against the mediation stand-in: its information line, the banner's
// side and column, the status lines of each kind, a button per preset manager, and the
// interstitial interval set to 0 while the page is open and given back when the menu closes.
#include "engagement/ads/HiddenMenuAdsExtension.h"

#include "AdsTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/gui/CanvasConstructor.h"

namespace {
using namespace AdsTesting;
using Zelq::CanvasConstructor;
using Zelq::ADS::HiddenMenuAdsExtension;

// Opens the hidden menu's ads page inside a scroll view and works it as a user would, through its
// toggles and labelled buttons, then compares its texts with the state of the ads facade. Open
// builds the page and keeps its content, scroll view and height for the test, while the page
// itself is reached through the extension's static instance until OnClosedMenu drops it. Managers
// are made before the page where a test needs ready ads, a banner position or one debugger button
// per manager.
class AdsPage : public AdsTest {
protected:
    // A page in a scroll view, as the menu's window holds its blocks.
    HiddenMenuAdsExtension* Open() {
        Engine::RectTransform* view = nullptr;
        // The content is returned, while the scroll view around it comes back through the
        // reference argument; the page's rows go into the first, and the banner's room is taken
        // from the second.
        content = CanvasConstructor::AddRectView(CanvasConstructor::CreateSimpleCanvas(), 1000, view);
        scroll = view;
        // The 100 passed in is the height already in use, and the result adds the page's own rows
        // to it.
        height = HiddenMenuAdsExtension::OnCreateMenu(content, 100);
        return HiddenMenuAdsExtension::instance();
    }
    template <class T>
    T* Labeled(const std::string& label) {
        // Finds the first component whose first text below it equals the label, or returns null.
        // The `template` keyword is needed because the type of c depends on T.
        for (auto* c : content->gameObject()->GetComponentsInChildren<T>())
            if (auto* t = c->gameObject()->template GetComponentInChildren<Engine::UI::Text>(); t && t->text() == label) return c;
        return nullptr;
    }
    std::vector<std::string> ButtonLabels() {
        std::vector<std::string> out;
        for (auto* b : content->gameObject()->GetComponentsInChildren<Engine::UI::Button>())
            if (auto* t = b->gameObject()->GetComponentInChildren<Engine::UI::Text>()) out.push_back(t->text());
        return out;
    }
    static std::string Status(const HiddenMenuAdsExtension& page, AdType type) {
        // The status line can be absent, and a readable placeholder then makes a failed comparison
        // clear instead of dereferencing null.
        const auto* t = page.Format(type).adStatus.Get();
        return t ? t->text() : "<none>";
    }
    Engine::RectTransform* content = nullptr;
    Engine::RectTransform* scroll = nullptr;
    float height = 0;
};

TEST_F(AdsPage, TheInformationLineNamesTheServiceAndItsSettings) {
    Engine::Ads::Settings::SetInterstitialInterval(45);
    std::string info;
    HiddenMenuAdsExtension::AddAdsInfo(info);
    EXPECT_EQ(info,
              "<b>Mediation 1.0.0-standin</b>|Audience:<b>Children</b>|Inter delay:<b>45</b>|Banner refresh:<b>30</b>"
              "|Consent:<b>Undefined</b>\n");
}

TEST_F(AdsPage, TheIntervalIsZeroWhileOpenAndComesBackWithAFullWaitAfterTheMenuCloses) {
    CreateManagers();
    // Set after the managers are made, so about half a second has passed against a 60 s interval
    // when the page opens.
    Engine::Ads::Settings::SetInterstitialInterval(60);
    auto* page = Open();
    ASSERT_TRUE(page);
    EXPECT_FLOAT_EQ(Engine::Ads::Settings::interstitialInterval(), 0);
    // The page keeps the former interval in this field while the setting is 0, and closing the
    // menu writes it back.
    EXPECT_FLOAT_EQ(page->interstiitalInterval, 60);
    EXPECT_EQ(page->Format(AdType::Rewarded).adReadyInfo->text(), "Ready") << "loaded before the page opened";
    EXPECT_EQ(page->Format(AdType::Interstitial).adReadyInfo->text(), "") << "its interval had not passed";
    // Rows of the header (32), three kinds (75 each), the banner's side row (75), three network lines (42) and the debuggers (75).
    EXPECT_FLOAT_EQ(height, 100 + 32 + 3 * 75 + 75 + 3 * 42 + 75);

    HiddenMenuAdsExtension::OnClosedMenu();
    EXPECT_EQ(HiddenMenuAdsExtension::instance(), nullptr);
    EXPECT_FLOAT_EQ(Engine::Ads::Settings::interstitialInterval(), 60);
    EXPECT_FALSE(AdsManager::IsAdReady(AdType::Interstitial)) << "the next interstitial waits a full interval";
    // One second more than the interval, so the wait that began when the menu closed is over.
    RunFor(61);
    EXPECT_TRUE(AdsManager::IsAdReady(AdType::Interstitial));
}

TEST_F(AdsPage, SwitchingTheBannerToTheTopKeepsItsColumnAndMovesTheViewOutOfItsWay) {
    CreateManagers();
    // Placed before the page opens, because the page takes its side toggle and the room for the
    // banner from the current position.
    AdsManager::SetBannerPosition(AdPosition::BottomLeft);
    auto* page = Open();
    ASSERT_TRUE(page);
    EXPECT_FLOAT_EQ(scroll->anchorMin().y, 0.17f) << "room for the banner at the bottom";
    EXPECT_FLOAT_EQ(scroll->anchorMax().y, 1);
    auto* side = page->bannerDownToggle.Get();
    ASSERT_TRUE(side && side->isOn());

    // The toggle changes only the side, so the left column is kept. The free strip moves with it:
    // the view gives up 0.17 at the top, which puts its upper anchor at 0.83.
    side->SetIsOn(false);
    EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::TopLeft);
    EXPECT_FLOAT_EQ(scroll->anchorMin().y, 0);
    EXPECT_FLOAT_EQ(scroll->anchorMax().y, 0.83f);

    struct Case {
        const char* button;
        bool bottom;
        AdPosition expected;
    } cases[] = {{"Ad Right", false, AdPosition::TopRight},
                 {"Ad Center", false, AdPosition::TopCenter},
                 {"Ad Left", true, AdPosition::BottomLeft},
                 {"Ad Center", true, AdPosition::BottomCenter},
                 {"Ad Right", true, AdPosition::BottomRight}};
    for (const auto& c : cases) {
        // The toggle picks the side and the button picks the column, so the expected position is
        // made from both. The cases pass through both sides to show that the buttons respect the
        // toggle.
        side->SetIsOn(c.bottom);
        auto* b = Labeled<Engine::UI::Button>(c.button);
        ASSERT_TRUE(b) << c.button;
        b->onClick.Invoke();
        EXPECT_EQ(AdsManager::GetAdPos(), c.expected) << c.button << (c.bottom ? " at the bottom" : " at the top");
    }
}

TEST_F(AdsPage, StatusLinesFollowEachKind) {
    CreateManagers();
    auto* page = Open();
    ASSERT_TRUE(page);
    // A rewarded ad closed without its completion, then one that completed.
    AdsManager::OnRewardedShown().Invoke();
    EXPECT_EQ(Status(*page, AdType::Rewarded), "Visible");
    AdsManager::OnRewardedClosed().Invoke();
    // A close without a completion before it counts as a lost reward; the second round below
    // raises the completion first and so ends differently.
    EXPECT_EQ(Status(*page, AdType::Rewarded), "Reward failed");
    AdsManager::OnRewardedShown().Invoke();
    AdsManager::OnRewardedComplete().Invoke();
    AdsManager::OnRewardedClosed().Invoke();
    EXPECT_EQ(Status(*page, AdType::Rewarded), "Reward received");

    // A real interstitial through the stand-in: shown, tapped, closed; its network line is filled.
    Labeled<Engine::UI::Button>("Interstitial")->onClick.Invoke();
    // The interstitial can be shown at once because the interval is 0 while the page is open.
    RunFrames(2);
    EXPECT_EQ(Status(*page, AdType::Interstitial), "Visible");
    Engine::Ads::StandIn::TapFullscreenAd();
    RunFrames(1);
    EXPECT_EQ(Status(*page, AdType::Interstitial), "Clicked");
    RunFor(SHOW + 2 * FRAME);
    EXPECT_EQ(Status(*page, AdType::Interstitial), "Completed");
    EXPECT_EQ(page->Format(AdType::Interstitial).lastAdNetwork->text(), "Last Interstitial: Net");
    // The rewarded events above were raised by hand with no ad behind them, so no impression was
    // saved for that kind.
    EXPECT_EQ(page->Format(AdType::Rewarded).lastAdNetwork->text(), "Last Rewarded information not found");

    // Closed, the page hears nothing more.
    HiddenMenuAdsExtension::OnClosedMenu();
    // The page is gone by now, so a handler still subscribed would be working on a page that no
    // longer exists.
    EXPECT_NO_THROW(AdsManager::OnRewardedShown().Invoke());
}

TEST_F(AdsPage, EachPresetManagerHasItsDebuggerButtonThenTheIntegrationCheck) {
    Engine::Ads::StandIn::CurrentPreset().managerIds = {"main", "promo"};
    CreateManagers();
    Open();
    const auto labels = ButtonLabels();
    // Only the last three labels are compared, because buttons from the page's earlier rows come
    // before them.
    const std::vector<std::string> last(labels.end() - 3, labels.end());
    EXPECT_EQ(last, (std::vector<std::string>{"Open Debugger 0", "Open Debugger 1", "ValidateAd"}));
    Labeled<Engine::UI::Button>("Open Debugger 1")->onClick.Invoke();
    Labeled<Engine::UI::Button>("ValidateAd")->onClick.Invoke();
    ASSERT_EQ(LogLines("Manager.TryOpenDebugger").size(), 1u);
    // The number in the label is the manager's index, so pressing button 1 has to reach the second
    // manager.
    EXPECT_EQ(LogLines("Manager.TryOpenDebugger")[0]["manager"], 1);
    EXPECT_EQ(LogLines("ValidateIntegration").size(), 1u);
}

TEST_F(AdsPage, TheDebugToggleSwitchesTheChannelAndTheService) {
    auto* canvas = CanvasConstructor::CreateSimpleCanvas();
    HiddenMenuAdsExtension::AddDebugModeToggle(canvas);
    auto* toggle = canvas->gameObject()->GetComponentInChildren<Engine::UI::Toggle>();
    ASSERT_TRUE(toggle);
    // The fixture has already switched the ADS channel on, yet the toggle starts off: it shows the
    // service's debug mode, not the channel's state.
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOn(true);
    EXPECT_TRUE(Engine::Ads::Settings::debugMode());
    toggle->SetIsOn(false);
    EXPECT_FALSE(Engine::Ads::Settings::debugMode());
    // Switching the toggle off turns off the channel as well, although it was the fixture that had
    // enabled it.
    EXPECT_FALSE(Zelq::Utility::ZelqDebugExtensions::IsEnabled(Zelq::Utility::ZelqDebug::ADS));
}

}  // namespace
