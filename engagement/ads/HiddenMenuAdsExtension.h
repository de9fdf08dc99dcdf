#pragma once
// The ads section of the hidden developer menu: an information line, the "Debug Ads" toggle, a
// block to show an interstitial or a rewarded ad, to show, hide and move the banner, watch each
// kind's load and show states and the network of its last ad, open the service's debugger and
// run its integration check; and the clean-up when the menu closes. While the page is open the
// interstitial interval is 0, so a tester can show one after another.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/services/ads/Mediation.h"
#include "framework/gui/CanvasConstructor.h"

namespace Zelq::ADS {

class HiddenMenuAdsExtension : public CanvasConstructor {
public:
    struct AdFormat {
        Engine::Ads::AdType type = Engine::Ads::AdType::None;
        bool completeCalled = false;
        Engine::Ref<Engine::UI::Text> adStatus;
        Engine::Ref<Engine::UI::InputField> lastAdNetwork;  // read-only
        Engine::Ref<Engine::UI::Text> adReadyInfo;

        void SetStatus(const std::string& status) const;
        void SetReady(const std::string& ready) const;
        void UpdateLastNetwork(const std::string& network) const;
    };

    // The extension functions, registered with the menu by RegisterHiddenMenu.
    static void AddAdsInfo(std::string& infoBuilder);
    static void AddDebugModeToggle(Engine::RectTransform* parent);
    static float OnCreateMenu(Engine::RectTransform* parent, float contentHeight);
    static void OnClosedMenu();
    static void RegisterHiddenMenu();

    // The open page, or nullptr.
    [[nodiscard]] static HiddenMenuAdsExtension* instance();

    explicit HiddenMenuAdsExtension(Engine::RectTransform* parent);
    ~HiddenMenuAdsExtension() override;
    HiddenMenuAdsExtension(const HiddenMenuAdsExtension&) = delete;  // its handlers point at this page
    HiddenMenuAdsExtension& operator=(const HiddenMenuAdsExtension&) = delete;

    float Build(float contentHeight);
    void OnShowInterstitial();
    void OnShowRewarded();
    void ChangeBannerSide(bool toBotSide);
    // Column 0 left, 1 centre, 2 right, on the side the "Ad Bot|Top" toggle names.
    void SetBannerColumn(int column);
    void OpenMediationDebugger(int managerIndex);
    void RefreshParentViewForBannerPosition(bool bottom);
    void UpdateLastInfo(Engine::Ads::AdType type);
    void OnClosedInstance();

    [[nodiscard]] const AdFormat& Format(Engine::Ads::AdType type) const { return adFormats[Index(type)]; }

    Engine::RectTransform* contentRect = nullptr;
    std::shared_ptr<Engine::Ads::MediationManager> adManager;
    Engine::Ref<Engine::UI::Toggle> bannerDownToggle;
    std::array<AdFormat, 3> adFormats;  // banner 0, interstitial 1, rewarded 2
    float interstiitalInterval = 0;

private:
    static size_t Index(Engine::Ads::AdType type) { return static_cast<size_t>(type); }
    float CreateFormatScope(Engine::Ads::AdType type, float height);
    void Subscribe();
    void Unsubscribe();
    void OnFullScreenAdClosed();
    // The facade's events: the page's own delegates, so they can be taken off again.
    void BannerShown();
    void BannerHidden();
    void InterstitialShown();
    void InterstitialClosed();
    void RewardedShown();
    void RewardedComplete();
    void RewardedClosed();

    std::vector<Engine::Subscription> m_ManagerEvents;
    bool m_Subscribed = false;
};

}  // namespace Zelq::ADS
