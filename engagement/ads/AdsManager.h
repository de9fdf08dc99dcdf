#pragma once
// The ads facade: the one place the program shows advertising through the ads mediation service.
// It makes the service's main manager (and a second, promo manager for interstitials when the
// preset has one) 5 s after the first scene, holds the banner view and the banner lifecycle that
// decides when the banner shows, shows interstitial and rewarded ads, and turns the service's
// callbacks into its own events, preferences and the shared ads state (AdsInterop).
//
// The framework, the shell and the colouring studio reach it through the framework's seam
// Zelq::AdsManager (framework/ads/AdsManager.h), whose service this facade provides (MakeService).
// Everything runs on the main thread.
//
// Index: state · queries · banner · full-screen ads · start-up · events · callbacks · program hooks
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/services/ads/Mediation.h"
#include "framework/ads/AdsManager.h"
#include "framework/events/SafeEvent.h"

namespace Zelq::ADS {

namespace Core {
class BaseBannerLifecycle;
}

class AdsManager {
public:
    AdsManager() = delete;  // class-wide state only

    using AdType = Engine::Ads::AdType;
    using AdPosition = Engine::Ads::AdPosition;
    using MediationManager = Engine::Ads::MediationManager;

    // Kinds that stay enabled whatever the stored choice is.
    static constexpr AdTypeFlags MINIMUM_ADS = AdTypeFlags::None;
    // Seconds of scaled time between the first scene and the making of the managers, off the editor.
    static constexpr float CREATE_DELAY = 5.0f;

    // ---- State ----
    // The main manager; null until CreateManager succeeded.
    [[nodiscard]] static MediationManager* current();
    // The second manager, interstitials only; null unless the preset has one.
    [[nodiscard]] static MediationManager* promo();
    [[nodiscard]] static Engine::Ads::BannerView* bannerView();
    // The lifecycle in charge of the banner; there is one from the class's set-up on.
    [[nodiscard]] static Core::BaseBannerLifecycle* bannerLifecycle();
    // Makes `next` the lifecycle in charge (null leaves none): it joins the fade receivers unless one
    // of its class is there, and takes the place of the one before among the ordered views.
    static void SetBannerLifecycle(std::unique_ptr<Core::BaseBannerLifecycle> next);
    [[nodiscard]] static Engine::Ads::AdSize bannerSize();

    // ---- Queries ----
    // Every kind in `types` is enabled (None always is).
    [[nodiscard]] static bool IsAdsEnabled(AdTypeFlags types);
    [[nodiscard]] static bool IsAdReady(AdType type);
    // Which network served the last impression of the kind; empty when none is stored.
    [[nodiscard]] static std::string GetInfoLastActiveAd(AdType type);
    [[nodiscard]] static bool GetBannerVisible();
    [[nodiscard]] static AdPosition GetAdPos();  // bottom centre without a banner view
    // Pixels while the main manager exists, else (0, 0).
    [[nodiscard]] static Engine::Vector2 GetBannerSizeInPX();

    // ---- Banner (each until the end of the scene) ----
    static void HideSmallBanner();
    static void ShowSmallBanner();
    static void SetBannerPosition(AdPosition position);
    // Drops the scene's overrides and applies the scene's own rule.
    static void RefreshSmallBannerForCurrentScene();
    // Shows or hides the banner view itself, raising OnBannerShown or OnBannerHidden first.
    static void SetBannerActiveInternal(bool active);

    // ---- Full-screen ads ----
    // The next interstitial waits one full interval from now.
    static void ResetLastInterstitialTime();
    // A refusal still "closes" the interstitial, on the next frame.
    static void ShowInterstitial();
    // A refusal fails the rewarded ad ("Not ready") on the next frame, and answers false.
    static bool ShowRewardedVideoAd();
    // Shows an interstitial or rewarded ad through `manager`. True when it started, and also when a
    // full-screen ad is already up (its own close follows); false when refused.
    static bool ShowInternal(AdType type, MediationManager* manager);

    // ---- Start-up ----
    // The gated hook after the first scene: the ADS channel follows the service's debug flag, and
    // the managers are made at once in the editor, else CREATE_DELAY later.
    static void AwakeManager();
    static void CreateManager();

    // ---- Events (a listener is added at most once) ----
    static SafeEvent<Engine::Delegate<bool>>& OnAdsEnabled();  // with AdsInterop::AllowAdditionalAd
    static SafeEvent<Engine::Action>& OnBannerShown();
    static SafeEvent<Engine::Action>& OnBannerHidden();
    static SafeEvent<Engine::Action>& OnInterstitialShown();
    static SafeEvent<Engine::Action>& OnInterstitialClosed();  // the seam's event, heard there too
    static SafeEvent<Engine::Action>& OnRewardedShown();
    static SafeEvent<Engine::Action>& OnRewardedComplete();
    static SafeEvent<Engine::Action>& OnRewardedClosed();

    // ---- Callbacks of the service ----
    static void CallbackSaveImpression(Engine::Ads::AdMetadata metadata);
    static void CallbackBannerImpression(Engine::Ads::BannerView* view, Engine::Ads::AdMetadata metadata);
    static void CallbackBannerFail(Engine::Ads::BannerView* view, std::string error);
    static void CallbackInterstitialClosed();
    static void CallbackInterstitialFail(std::string error);
    static void CallbackRewardCompleted();
    static void CallbackRewardFail(std::string error);
    static void CallbackRewardClosed();
    static void CallMuteSoundsChanged(bool mute);
    static void CallEnabledAdsChanged(AdTypeFlags flags);

    // ---- Program hooks ----
    // The service behind the framework's seam.
    [[nodiscard]] static std::unique_ptr<IAdsService> MakeService();
};

// The flags' names as the enumeration prints them: "None", "Everything", or "Small, Interstitial".
[[nodiscard]] std::string FlagsName(AdTypeFlags flags);

}  // namespace Zelq::ADS
