#pragma once
// The mediation stand-in's own machinery, shared by its parts: the preset and settings, the queue
// of work for later frames, the call log and the overlay that draws the ads. Not for callers.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/services/ads/Mediation.h"

namespace Engine::Ads::Core {

struct SettingsValues {
    bool debugMode = false;
    ConsentStatus consent = ConsentStatus::Undefined;
    Audience audience = Audience::Undefined;
    float interstitialInterval = 60.0f;
    float bannerRefreshInterval = 30.0f;  // seconds a banner shows one ad before the next
    bool allowWhenCheaper = false;
    bool muted = false;
};

// The preset and settings as read from "AdsMediationSettings" on first use (again after a reset).
SettingsValues& Values();
StandIn::Preset& PresetValues();
StandIn::Script& ScriptValues();
// Unscaled time of the last interval restart; the lowest float before any.
float& LastIntervalRestart();
// The manager of an index, when initialised.
std::shared_ptr<MediationManager>& ManagerAt(int index);

// Runs `work` from the Update phase of a later frame, once `delay` seconds of unscaled time passed.
void Later(float delay, std::function<void()> work);
// Appends one line to the call log: the fields plus the frame and the unscaled time.
void Record(nlohmann::json line);

// The overlay: one full-screen panel and one panel per banner view, above everything.
namespace Overlay {
void ShowFullscreen(AdType type);
void HideFullscreen();
[[nodiscard]] bool FullscreenShown();
// A panel for a view; its id, or 0 when no panel could be made.
int MakeBanner(BannerView* view);
void PlaceBanner(int id, Rect pixels, bool shown);
void DestroyBanner(int id);
}  // namespace Overlay

// A full-screen ad is on screen or about to be (between ShowAd and its close).
bool& FullscreenBusy();
// A tap that would leave the program is waiting for the guard; full-screen ads stay meanwhile.
[[nodiscard]] bool LeavePending();

}  // namespace Engine::Ads::Core
