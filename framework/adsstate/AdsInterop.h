#pragma once
// The small piece of ads state the framework shares with the ads layer, so that the ordered views,
// the pause, the audio core and the scene loader need not depend on the ads layer itself: the
// enabled ad kinds (kept in the preference store), the full-screen-ad flag, the ad-sound mute and
// the children-audience tag. Main thread only.
#include "engine/core/Delegate.h"
#include "framework/ads/AdsManager.h"
#include "framework/events/SafeEvent.h"

namespace Zelq::ADS::Core {

class AdsInterop {
public:
    AdsInterop() = delete;  // class-wide state only

    // Preference key of the stored enabled set (int): 0 means "the minimum set only", any other
    // value "every supported kind"; a missing key means nothing was stored yet.
    static constexpr const char* enabledAdTypesInPrefs = "typesadsavailable";

    // Sets the supported and always-enabled sets and derives the enabled set. The first derivation
    // only fills the field (no preference write, no event); later ones go through SetEnabledAds.
    static AdTypeFlags InitAndGetAd(AdTypeFlags supportedAds, AdTypeFlags minimumAds);

    [[nodiscard]] static AdTypeFlags enabledAds();
    // Clamped to (value | minimumAds) & supportedAds; a change is stored (one batched save next
    // frame) and raised.
    static void SetEnabledAds(AdTypeFlags value);
    static SafeEvent<Engine::Delegate<AdTypeFlags>>& OnEnabledAdsChanged();

    [[nodiscard]] static bool muteSounds();
    static void SetMuteSounds(bool mute);  // raises only on a change
    static SafeEvent<Engine::Delegate<bool>>& OnMuteSoundsChanged();

    // True while an interstitial or rewarded ad is on screen.
    [[nodiscard]] static bool isFullscreenAdVisible();
    static void SetFullscreenAdVisible(bool visible);  // raises on every write, changed or not
    static SafeEvent<Engine::Delegate<bool>>& OnFullscreenAdVisibilityChanged();

    [[nodiscard]] static bool isChildrenAudience();
    static void SetChildrenAudience(bool childrenAudience);  // no event

    [[nodiscard]] static AdTypeFlags minimumAds();
    [[nodiscard]] static AdTypeFlags supportedAds();

    // Whether ads beyond the minimum set are enabled on this platform.
    [[nodiscard]] static bool AllowAdditionalAd();
};

}  // namespace Zelq::ADS::Core
