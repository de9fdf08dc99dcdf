/*
 * Keeps one shared ads state behind static accessors; the first access sets the default kinds and
 * reads the stored choice. Every write to the enabled set passes through Clamp, so it holds the
 * supported part of the minimum and no unsupported kind. The setters that raise an event change
 * the field first, so a handler that asks the getter sees the new value.
 */
#include "framework/adsstate/AdsInterop.h"

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "framework/services/NextFrameCall.h"

namespace Zelq::ADS::Core {
namespace {

struct State {
    SafeEvent<Engine::Delegate<AdTypeFlags>> enabledAdsChange;
    SafeEvent<Engine::Delegate<bool>> mutedSoundsChange;
    SafeEvent<Engine::Delegate<bool>> fullscreenAdVisibilityChanged;
    AdTypeFlags enabledAdsFlags = AdTypeFlags::None;
    bool muteSoundsField = false;
    bool fullscreenAdVisibleField = false;
    bool children_audience = false;
    AdTypeFlags minimumAds = AdTypeFlags::None;
    AdTypeFlags supportedAds = AdTypeFlags::Everything;
    bool initialised = false;
};

// The bare storage; S() adds the first-use setup on top of it.
State& Raw() {
    static Engine::ClassWide<State> s;
    return *s;
}

// The supported mask is applied last, so it wins over the minimum. With minimum 1 and supported 7,
// value 8 gives (8 | 1) & 7 = 1.
AdTypeFlags Clamp(const State& s, AdTypeFlags value) { return (value | s.minimumAds) & s.supportedAds; }

// The class initialisation: the default sets, and a closed interstitial clears the full-screen flag.
State& S() {
    State& s = Raw();
    if (!s.initialised) {
        // Set before the calls below: InitAndGetAd calls S() again and would otherwise recurse
        // without end.
        s.initialised = true;
        AdsManager::SetFullscreenClearedHook([] { AdsInterop::SetFullscreenAdVisible(false); });
        AdsInterop::InitAndGetAd(AdTypeFlags::Everything, AdTypeFlags::None);
    }
    return s;
}

}  // namespace

AdTypeFlags AdsInterop::InitAndGetAd(AdTypeFlags supported, AdTypeFlags minimum) {
    State& s = S();
    s.supportedAds = supported;
    s.minimumAds = minimum;

    AdTypeFlags candidate;
    // A stored number only chooses between the two sets: 0 or less gives the minimum, and a
    // positive one gives the whole supported set, even if 3 was stored.
    if (Engine::PlayerPrefs::HasKey(enabledAdTypesInPrefs))
        candidate = Engine::PlayerPrefs::GetInt(enabledAdTypesInPrefs, 1) <= 0 ? minimum : supported;
    else candidate = s.enabledAdsFlags != AdTypeFlags::None ? s.enabledAdsFlags : supported;

    // This tests for an empty set, not for a first call: a stored 0 with minimum None leaves the
    // set empty, and the next call fills it silently again.
    if (s.enabledAdsFlags != AdTypeFlags::None) {
        SetEnabledAds(candidate);
        return candidate;
    }
    s.enabledAdsFlags = Clamp(s, candidate);
    return s.enabledAdsFlags;
}

AdTypeFlags AdsInterop::enabledAds() { return S().enabledAdsFlags; }

void AdsInterop::SetEnabledAds(AdTypeFlags value) {
    State& s = S();
    value = Clamp(s, value);
    if (value == s.enabledAdsFlags) return;
    // The minimum is stored as 0, since its own bits would be positive and read back as every
    // supported kind. With minimum 1, value 1 stores 0 and value 3 stores 3.
    Engine::PlayerPrefs::SetInt(enabledAdTypesInPrefs, value == s.minimumAds ? 0 : static_cast<int>(value));
    NextFrameCall::SavePrefs();
    s.enabledAdsFlags = value;
    s.enabledAdsChange.Invoke(value);
}

SafeEvent<Engine::Delegate<AdTypeFlags>>& AdsInterop::OnEnabledAdsChanged() { return S().enabledAdsChange; }

bool AdsInterop::muteSounds() { return S().muteSoundsField; }

void AdsInterop::SetMuteSounds(bool mute) {
    State& s = S();
    if (s.muteSoundsField == mute) return;
    s.muteSoundsField = mute;
    s.mutedSoundsChange.Invoke(mute);
}

SafeEvent<Engine::Delegate<bool>>& AdsInterop::OnMuteSoundsChanged() { return S().mutedSoundsChange; }

bool AdsInterop::isFullscreenAdVisible() { return S().fullscreenAdVisibleField; }

void AdsInterop::SetFullscreenAdVisible(bool visible) {
    State& s = S();
    s.fullscreenAdVisibleField = visible;
    s.fullscreenAdVisibilityChanged.Invoke(visible);
}

SafeEvent<Engine::Delegate<bool>>& AdsInterop::OnFullscreenAdVisibilityChanged() { return S().fullscreenAdVisibilityChanged; }

bool AdsInterop::isChildrenAudience() { return S().children_audience; }
void AdsInterop::SetChildrenAudience(bool childrenAudience) { S().children_audience = childrenAudience; }

AdTypeFlags AdsInterop::minimumAds() { return S().minimumAds; }
AdTypeFlags AdsInterop::supportedAds() { return S().supportedAds; }

bool AdsInterop::AllowAdditionalAd() {
    const State& s = S();
    // An empty set is tested apart from the minimum, because a minimum that is not supported is
    // clamped away to nothing.
    if (s.enabledAdsFlags == AdTypeFlags::None || s.enabledAdsFlags == s.minimumAds) return false;
    return Engine::Application::isEditor() || Engine::Application::isMobilePlatform();
}

}  // namespace Zelq::ADS::Core
