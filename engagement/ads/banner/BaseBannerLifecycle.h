#pragma once
// The small banner's policy: a plain object (not a scene component) that follows the screen fades
// and the stack of ordered views, applies the per-scene rules of its class (scenes without a
// banner, a position per scene) and the overrides game code sets for the current scene. One
// lifecycle is in charge at a time (AdsManager::bannerLifecycle); a new one takes over the state
// of the one before.
//
// Per scene: a switch's fade start clears the overrides and hides the banner (or moves it to the
// fade position); the fade's end applies the new scene's rule. While it should show, the banner is
// an ordered view of the lowest order, so every dialog or panel hides it until it goes away.
#include <climits>
#include <cstdint>
#include <string>

#include "engine/services/ads/Mediation.h"
#include "framework/fade/IFadeCallbackReceiver.h"
#include "framework/views/IOrderedView.h"

namespace Zelq::ADS::Core {

class BaseBannerLifecycle : public IFadeCallbackReceiver, public IOrderedView {
public:
    using AdPosition = Engine::Ads::AdPosition;

    ~BaseBannerLifecycle() override = default;

    // Another lifecycle of the same class.
    [[nodiscard]] bool Equals(const BaseBannerLifecycle& other) const;
    [[nodiscard]] size_t GetHashCode() const;

    void OnScreenBeganToGetDark() override;
    void OnScreenBecameFullyVisible() override;
    void OnVisibilityChanged(bool visible) override;

    // ---- Policy of the class ----
    [[nodiscard]] virtual bool IsVisibleOnScene(const std::string& scene_name);
    [[nodiscard]] virtual int GetVisibleOrder() { return INT_MIN; }
    [[nodiscard]] virtual AdPosition GetPositionOnScene(const std::string& scene_name);
    // Undefined: the banner hides while the screen is covered.
    [[nodiscard]] virtual AdPosition GetPositionOnScreenFade() { return AdPosition::Undefined; }
    virtual void OnPositionChanged(AdPosition) {}

    // ---- Overrides until the end of the scene ----
    void Show();
    void Hide();
    void SetPositionInternal(AdPosition position);
    void RefreshForCurrentScene();

    [[nodiscard]] bool IsVisible() const { return visibleNow; }
    [[nodiscard]] bool IsVisible(const std::string& onScene);
    [[nodiscard]] AdPosition GetPosition(const std::string& onScene);

    // Applies the active scene's rule, unless the screen is covered.
    void RestoreImpression();
    void ShowInternal();
    void HideInternal();
    void SetPositionNative(AdPosition position);
    // In this order: a lifecycle in charge, this one, a platform with ads, a banner view, no banner
    // object of the service in the scene, the banner kind enabled.
    [[nodiscard]] bool IsAllowedToShow();

    uint8_t visibleByAPI = 0;                          // 0 none, 1 shown, 2 hidden
    AdPosition positionByAPI = AdPosition::Undefined;  // Undefined: none
    bool visibleNow = false;                           // the banner view is active now
    bool shouldVisible = false;                        // registered as an ordered view
    bool screenIsFaded = false;                        // a screen fade is running

protected:
    // Takes over `previous` (may be null): it leaves the fade receivers and hands over its state.
    explicit BaseBannerLifecycle(BaseBannerLifecycle* previous);
};

// The default lifecycle, with the base policy.
class SmallBannerAdLifecycle : public BaseBannerLifecycle {
public:
    // Takes over the lifecycle in charge.
    SmallBannerAdLifecycle();
    explicit SmallBannerAdLifecycle(BaseBannerLifecycle* previous) : BaseBannerLifecycle(previous) {}
};

}  // namespace Zelq::ADS::Core
