/*
 * Decides whether the small banner shows and where, and passes the result to AdsManager and its
 * banner view. Requests and fade ends lead to ShowInternal or HideInternal. ShowInternal only
 * registers this object with OrderedViewsManager; the banner is switched on later, in
 * OnVisibilityChanged. While screenIsFaded is set, Show, Hide and SetPositionInternal only record
 * their override, and OnScreenBecameFullyVisible applies it through RestoreImpression.
 */
#include "engagement/ads/banner/BaseBannerLifecycle.h"

#include <typeinfo>

#include "engagement/ads/AdsLog.h"
#include "engagement/ads/AdsManager.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "framework/fade/ServiceFade.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/views/OrderedViewsManager.h"

namespace Zelq::ADS::Core {

using Engine::Ads::Name;

BaseBannerLifecycle::BaseBannerLifecycle(BaseBannerLifecycle* previous) {
    if (!previous) return;
    // The old lifecycle must stop hearing fades, or two objects would steer one banner. Copying
    // visibleNow lets OnVisibilityChanged recognise a state the banner already has.
    ServiceFade::RemoveReceiver(previous);
    visibleNow = previous->visibleNow;
    shouldVisible = previous->shouldVisible;
    visibleByAPI = previous->visibleByAPI;
    positionByAPI = previous->positionByAPI;
}

// Reads the lifecycle in charge while constructing, so the old one has to stay alive until this
// constructor returns.
SmallBannerAdLifecycle::SmallBannerAdLifecycle() : BaseBannerLifecycle(AdsManager::bannerLifecycle()) {}

// Compares the dynamic class only, not the state: two objects of one class are equal even with
// different overrides. GetHashCode uses the same type, so equal objects have equal hashes.
bool BaseBannerLifecycle::Equals(const BaseBannerLifecycle& other) const { return typeid(*this) == typeid(other); }
size_t BaseBannerLifecycle::GetHashCode() const { return typeid(*this).hash_code(); }

bool BaseBannerLifecycle::IsVisibleOnScene(const std::string&) { return true; }
BaseBannerLifecycle::AdPosition BaseBannerLifecycle::GetPositionOnScene(const std::string&) { return AdPosition::BottomCenter; }

// ---- Overrides ---------------------------------------------------------------------------------

void BaseBannerLifecycle::Show() {
    // Stored before the fade test, so a call made while the screen is covered still takes effect
    // when the fade ends.
    visibleByAPI = 1;
    Log::Line("Force show banner until end of scene");
    if (!screenIsFaded) ShowInternal();
}

void BaseBannerLifecycle::Hide() {
    visibleByAPI = 2;
    Log::Line("Force hide banner until end of scene");
    if (!screenIsFaded) HideInternal();
}

void BaseBannerLifecycle::SetPositionInternal(AdPosition position) {
    positionByAPI = position;
    Log::Line("Force change banner position to " + std::string(Name(position)) + " until end of scene");
    if (!screenIsFaded) SetPositionNative(position);
}

void BaseBannerLifecycle::RefreshForCurrentScene() {
    // Clearing works during a fade too; RestoreImpression then returns early, and the scene's own
    // rule is applied at the fade's end.
    visibleByAPI = 0;
    positionByAPI = AdPosition::Undefined;
    RestoreImpression();
}

bool BaseBannerLifecycle::IsVisible(const std::string& onScene) {
    // A forced show wins over everything, even zero_scene and the class's own scene rule. A forced
    // hide (2) fails both tests and ends in false.
    if (visibleByAPI == 1) return true;
    if (visibleByAPI == 0 && onScene != SceneManagement::SceneLoaderBase::zero_scene && IsVisibleOnScene(onScene)) return true;
    if (visibleByAPI != 0) Log::Line("Banner not visible: lifecycle is overridden until end of scene.");
    else Log::Line("Banner not visible: Scene " + onScene + " in lifecycle black list");
    return false;
}

BaseBannerLifecycle::AdPosition BaseBannerLifecycle::GetPosition(const std::string& onScene) {
    // The override comes first, then the class's rule for the scene; the manager's current
    // position serves only when the scene has no name.
    if (positionByAPI != AdPosition::Undefined) return positionByAPI;
    if (!onScene.empty()) return GetPositionOnScene(onScene);
    return AdsManager::GetAdPos();
}

// ---- Showing -----------------------------------------------------------------------------------

void BaseBannerLifecycle::RestoreImpression() {
    if (screenIsFaded) return;
    const std::string scene = Engine::SceneManager::GetActiveScene().name();
    if (!IsVisible(scene)) {
        HideInternal();
        return;
    }
    const AdPosition position = GetPosition(scene);
    Log::Line("Banner can be visible with position " + std::string(Name(position)));
    // The position is set before showing, so the banner does not appear in its old place and then
    // jump.
    SetPositionNative(position);
    ShowInternal();
}

void BaseBannerLifecycle::ShowInternal() {
    // Set before AddView, because OnVisibilityChanged ignores calls while this is false, including
    // one made from inside AddView.
    shouldVisible = true;
    if (IsAllowedToShow()) OrderedViewsManager::AddView(this, GetVisibleOrder());
}

void BaseBannerLifecycle::HideInternal() {
    // Both flags are cleared before RemoveView, so a visibility call made during the removal is
    // ignored. The banner is then switched off directly, whatever visibleNow was.
    visibleNow = false;
    shouldVisible = false;
    OrderedViewsManager::RemoveView(this);
    AdsManager::SetBannerActiveInternal(false);
}

void BaseBannerLifecycle::OnVisibilityChanged(bool visible) {
    if (!shouldVisible || visible == visibleNow) return;
    // Returns before visibleNow changes, so a later call with the same value is still acted on
    // once the view exists.
    if (!AdsManager::bannerView()) {
        Log::Warning("Banner requested before the ads service's banner view exists");
        return;
    }
    visibleNow = visible;
    Log::Line(visible ? "Banner requested to show" : "Banner not visible: found view with higher order");
    AdsManager::SetBannerActiveInternal(visible);
}

bool BaseBannerLifecycle::IsAllowedToShow() {
    auto* inCharge = AdsManager::bannerLifecycle();
    if (!inCharge) {
        Log::Warning("Banner not visible: Banner Lifecycle not found");
        return false;
    }
    // A lifecycle that has been replaced is turned away without a log line; the other refusals
    // each log their reason.
    if (inCharge != this) return false;
    if (!Engine::Application::isEditor() && !Engine::Application::isMobilePlatform()) {
        Log::Line("Banner not visible: current runtime platform not supported!");
        return false;
    }
    if (!AdsManager::bannerView()) {
        Log::Line("Banner not visible: the ads service's banner view is not created yet");
        return false;
    }
    if (Engine::Ads::BannerAdObject::LiveCount() > 0) {
        Log::Line("Banner not visible: found the ads service's own banner object on the scene");
        return false;
    }
    if (!AdsManager::IsAdsEnabled(AdTypeFlags::Small)) {
        Log::Line("Banner not visible: the banner is disabled in the ads manager");
        return false;
    }
    return true;
}

void BaseBannerLifecycle::SetPositionNative(AdPosition position) {
    if (auto* view = AdsManager::bannerView()) view->SetPosition(position);
    // OnPositionChanged runs even when there is no banner view. An exception from a subclass's
    // override is logged here, so that RestoreImpression still goes on to ShowInternal.
    try {
        OnPositionChanged(position);
    } catch (const std::exception& e) {
        Log::Exception("On position changed", e);
    }
}

// ---- Screen fades ------------------------------------------------------------------------------

void BaseBannerLifecycle::OnScreenBeganToGetDark() {
    // Overrides are dropped at the start of the fade, not at its end, so those set while the
    // screen is covered belong to the next scene and survive.
    visibleByAPI = 0;
    positionByAPI = AdPosition::Undefined;
    screenIsFaded = true;
    const AdPosition position = GetPositionOnScreenFade();
    if (position == AdPosition::Undefined) {
        Log::Line("Banner Hidden on screen began to get dark");
        // Called directly, since screenIsFaded holds back only the public requests and
        // RestoreImpression.
        HideInternal();
        return;
    }
    // This check also guarantees that the banner view exists, which the unchecked dereference
    // below depends on.
    if (!IsAllowedToShow()) return;
    // The banner stays up while the screen is covered; its state is the new scene's to decide.
    AdsManager::bannerView()->SetPosition(position);
    AdsManager::SetBannerActiveInternal(true);
}

void BaseBannerLifecycle::OnScreenBecameFullyVisible() {
    // Must be cleared first: RestoreImpression does nothing while it is set.
    screenIsFaded = false;
    RestoreImpression();
}

}  // namespace Zelq::ADS::Core
