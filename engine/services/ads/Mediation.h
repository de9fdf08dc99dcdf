#pragma once
// The ads mediation service, as the program reaches it: global settings, a manager builder per
// preset, mediation managers with their full-screen ads, banner views, and the events they raise.
// On this desktop build it is a stand-in that behaves like the service and records every call and
// every event it raises as one JSON object per line in "AdsMediation.jsonl" in the data folder.
//
// How the stand-in behaves:
// - Each enabled kind loads for a scripted time (StandIn::Scripted), then is loaded, or fails
//   and tries again after the same time.
// - An interstitial is ready only when loaded and the interstitial interval has passed since the
//   interval was last restarted (RestartInterstitialInterval, or the last interstitial shown).
// - ShowAd of a ready kind covers the screen with a plain panel reading "Ad", raises the
//   impression on the next frame and, after the scripted show time, closes (rewarded: completes,
//   then closes); a scripted failure or a kind that is not ready raises failed-to-show instead.
// - A banner view is a plain panel of its size in pixels, reading "Ad" in small type, drawn in an
//   overlay above everything at its position while it is active and loaded.
// - Every event is raised on the main thread from the frame's Update phase, never inside the call
//   that caused it.
// - Initialise is refused (NotSupportedException) on platforms other than Android, iOS and the
//   editor; initialising the same manager index twice gives the same manager.
// - A tap on an ad would leave the program; it first asks the guard the program set
//   (SetLeaveProgramGuard) and is dropped without one. The stand-in only records the leave.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Engine::Ads {

// What Initialise throws on a platform the service does not run on.
struct NotSupportedException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The service's ad formats; the names appear in logs and preference keys.
enum class AdType : int { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3, Native = 4, None = 5 };
[[nodiscard]] std::string_view Name(AdType type);

// A set of formats; the bits match the program's ad-kind flags.
enum class AdFlags : int { None = 0, Banner = 1, Interstitial = 2, Rewarded = 4, AppOpen = 8, Everything = 15 };
inline AdFlags operator|(AdFlags a, AdFlags b) { return static_cast<AdFlags>(static_cast<int>(a) | static_cast<int>(b)); }
inline AdFlags operator&(AdFlags a, AdFlags b) { return static_cast<AdFlags>(static_cast<int>(a) & static_cast<int>(b)); }
[[nodiscard]] AdFlags FlagOf(AdType type);  // None for formats without a flag
[[nodiscard]] inline bool Has(AdFlags set, AdType type) {
    return (set & FlagOf(type)) != AdFlags::None && FlagOf(type) != AdFlags::None;
}

enum class AdPosition : int {
    TopCenter = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomCenter = 3,
    BottomLeft = 4,
    BottomRight = 5,
    MiddleCenter = 6,
    MiddleLeft = 7,
    MiddleRight = 8,
    Undefined = 9,
};
[[nodiscard]] std::string_view Name(AdPosition position);

// Banner sizes; None means not chosen. Sizes are in density-independent points.
enum class AdSize : int { None = 0, Banner = 1, Leaderboard = 2, MediumRectangle = 3 };
[[nodiscard]] Vector2 PointsOf(AdSize size);  // Banner 320×50, Leaderboard 728×90, MediumRectangle 300×250

enum class ConsentStatus : int { Undefined = 0, Accepted = 1, Denied = 2 };
[[nodiscard]] std::string_view Name(ConsentStatus status);
enum class Audience : int { Undefined = 0, Children = 1, NotChildren = 2 };
[[nodiscard]] std::string_view Name(Audience audience);

// What an impression tells: the format, the network that served it and its creative, when known.
struct AdMetadata {
    AdType type = AdType::None;
    std::string network;
    std::string creativeIdentifier;  // may be empty
};

// Mediation extras the networks read.
inline constexpr const char* EXTRA_DATA_PROCESSING_OPTIONS = "DataProcessingOptions";
inline constexpr const char* EXTRA_ADVERTISER_TRACKING = "AdvertiserTrackingEnabled";

// The service's short name and version, as its developer tools show them.
[[nodiscard]] std::string_view SdkName();
[[nodiscard]] std::string_view SdkVersion();
// The service's integration check of the networks it mediates; the stand-in mediates none, so it
// only records the call and logs that there was nothing to check.
void ValidateIntegration();

// ---- Global settings -----------------------------------------------------------------------------
// Start from the preset ("AdsMediationSettings"); every write is recorded.
namespace Settings {
[[nodiscard]] bool debugMode();
void SetDebugMode(bool on);
[[nodiscard]] ConsentStatus userConsent();
void SetUserConsent(ConsentStatus status);
[[nodiscard]] Audience taggedAudience();
void SetTaggedAudience(Audience audience);
[[nodiscard]] float bannerRefreshInterval();  // from the preset; the service's own
[[nodiscard]] float interstitialInterval();   // seconds between two interstitials; usually 60–120
void SetInterstitialInterval(float seconds);  // clamped to 0 and above
// The next interstitial waits one full interval from now.
void RestartInterstitialInterval();
[[nodiscard]] bool allowInterstitialAdsWhenVideoCostAreLower();
void SetAllowInterstitialAdsWhenVideoCostAreLower(bool allow);
[[nodiscard]] bool isMutedAdSounds();
void SetMutedAdSounds(bool muted);
}  // namespace Settings

// ---- Banner views --------------------------------------------------------------------------------
class MediationManager;

class BannerView {
public:
    BannerView(MediationManager* owner, AdSize size);
    ~BannerView();
    BannerView(const BannerView&) = delete;  // the panel and the load belong to one view
    BannerView& operator=(const BannerView&) = delete;

    [[nodiscard]] AdSize size() const { return m_Size; }
    // Loaded and its format enabled on the manager.
    [[nodiscard]] bool isReady() const;
    [[nodiscard]] AdPosition position() const { return m_Position; }
    void SetPosition(AdPosition position);  // Undefined keeps the current position
    // Where the panel is, in screen pixels (origin lower-left).
    [[nodiscard]] Rect rectInPixels() const;
    void SetActive(bool active);
    [[nodiscard]] bool isActive() const { return m_Active; }
    // On screen now: active and ready.
    [[nodiscard]] bool isShown() const;

    Event<BannerView*, AdMetadata> OnImpression;
    Event<BannerView*, std::string> OnFailed;  // a load failed; the view tries again
    Event<BannerView*> OnLoaded;

    // The stand-in's own work: start a load unless loaded or loading; place the panel and count
    // the impression of a load when it is first on screen (every frame and on every change).
    void StartLoad();
    void Update();

private:
    MediationManager* m_Owner;
    AdSize m_Size;
    AdPosition m_Position = AdPosition::BottomCenter;
    bool m_Active = false;
    bool m_Loaded = false;
    bool m_Loading = false;
    bool m_ImpressionDue = true;  // one impression per load, when first shown
    int m_Panel = 0;              // the overlay panel's id
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// ---- Managers ------------------------------------------------------------------------------------
class MediationManager {
public:
    MediationManager(int index, std::string managerId, AdFlags enabled, std::map<std::string, std::string> extras);
    ~MediationManager();
    MediationManager(const MediationManager&) = delete;  // events and loads belong to one manager
    MediationManager& operator=(const MediationManager&) = delete;

    [[nodiscard]] int managerIndex() const { return m_Index; }
    [[nodiscard]] const std::string& managerId() const { return m_Id; }
    [[nodiscard]] const std::map<std::string, std::string>& mediationExtras() const { return m_Extras; }

    // Interstitial and rewarded: enabled, loaded, not on screen, and for interstitials the
    // interval has passed. Banner: whether the format is enabled (views report their own load).
    [[nodiscard]] bool IsReadyAd(AdType type) const;
    void ShowAd(AdType type);
    void SetEnableAd(AdType type, bool enabled);
    [[nodiscard]] bool IsEnabledAd(AdType type) const;
    // The stand-in's own work: a tap on the full-screen ad this manager shows raises its clicked
    // event on the next frame; false when it shows none.
    bool TapShowing();
    // The service's debugger of this manager; the stand-in has none to show and records the call.
    bool TryOpenDebugger();
    // Ads shown when the user comes back to the program.
    void SetReturnAdsEnabled(bool enabled);
    [[nodiscard]] bool returnAdsEnabled() const { return m_ReturnAds; }
    // The manager's banner view of `size` (one per size), made on first ask.
    std::shared_ptr<BannerView> GetAdView(AdSize size);
    [[nodiscard]] const std::vector<std::shared_ptr<BannerView>>& views() const { return m_Views; }

    Event<AdMetadata> OnInterstitialImpression;
    Event<std::string> OnInterstitialFailedToShow;
    Event<> OnInterstitialClosed;
    Event<> OnInterstitialLoaded;
    Event<std::string> OnInterstitialFailedToLoad;
    Event<> OnInterstitialClicked;
    Event<AdMetadata> OnRewardedImpression;
    Event<std::string> OnRewardedFailedToShow;
    Event<> OnRewardedCompleted;
    Event<> OnRewardedClosed;
    Event<> OnRewardedClicked;
    Event<> OnRewardedLoaded;
    Event<std::string> OnRewardedFailedToLoad;

private:
    struct Slot {
        bool enabled = false;
        bool loaded = false;
        bool loading = false;
        bool showing = false;
    };
    Slot& SlotOf(AdType type) { return type == AdType::Rewarded ? m_Rewarded : m_Interstitial; }
    [[nodiscard]] const Slot& SlotOf(AdType type) const { return type == AdType::Rewarded ? m_Rewarded : m_Interstitial; }
    void StartLoad(AdType type);
    void FailToShow(AdType type, std::string error);
    void Present(AdType type);
    void Close(AdType type);

    int m_Index;
    std::string m_Id;
    std::map<std::string, std::string> m_Extras;
    bool m_BannerEnabled = false;
    bool m_ReturnAds = false;
    Slot m_Interstitial, m_Rewarded;
    std::vector<std::shared_ptr<BannerView>> m_Views;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// Builds a manager of the preset: its managers (by index), formats and banner size.
class ManagerBuilder {
public:
    ManagerBuilder();

    [[nodiscard]] AdSize initialBannerSize() const { return m_BannerSize; }
    [[nodiscard]] AdFlags defaultAllowedFormats() const;
    [[nodiscard]] int managersCount() const;

    // None: the manager makes no banner view of its own.
    ManagerBuilder& WithBannerSize(AdSize size);
    ManagerBuilder& WithEnabledFormats(AdFlags formats);
    ManagerBuilder& WithMediationExtras(std::string key, std::string value);
    ManagerBuilder& ClearMediationExtras();
    // The preset's manager at `index` (0 is the first).
    ManagerBuilder& WithManagerIdAtIndex(int index);

    // Makes (or finds again) the manager. Throws NotSupportedException off the phone platforms and
    // the editor, and whatever the script asks for.
    std::shared_ptr<MediationManager> Initialize();

private:
    AdSize m_BannerSize = AdSize::None;
    AdFlags m_Formats = AdFlags::None;
    std::map<std::string, std::string> m_Extras;
    int m_Index = 0;
};

// The service's own banner object, as a scene could place one; the program places none.
class BannerAdObject : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] static int LiveCount();
};

// ---- The stand-in --------------------------------------------------------------------------------
namespace StandIn {

// Per format: how long a load takes, whether loads or shows fail, how long a full-screen ad stays,
// and what its impressions report. Start from the preset; tests change them. Reset between tests.
struct KindScript {
    float loadDelay = 2.0f;     // seconds of unscaled time
    bool failLoad = false;      // every load fails ("No Fill") and is tried again
    bool failShow = false;      // a show of a ready ad fails ("Internal error")
    float showDuration = 3.0f;  // seconds a full-screen ad stays before it closes
    std::string network = "StandIn";
    std::string creativeIdentifier;
};
struct Script {
    KindScript banner, interstitial, rewarded;
    // Initialise throws a plain runtime_error with this text when not empty.
    std::string initializeError;
    [[nodiscard]] KindScript& Of(AdType type);
};
Script& Scripted();

// The preset: manager ids, formats and banner size (tests may change it before building).
struct Preset {
    std::vector<std::string> managerIds{"demo"};
    AdFlags allowedFormats = AdFlags::Banner | AdFlags::Interstitial | AdFlags::Rewarded;
    AdSize bannerSize = AdSize::Banner;
};
Preset& CurrentPreset();

// The guard asked before a tap on an ad would leave the program; `done(true)` lets it go on.
using LeaveGuard = std::function<void(std::function<void(bool passed)> done)>;
void SetLeaveProgramGuard(LeaveGuard guard);
// A tap on the full-screen ad or on a banner view (what the overlay's buttons call).
void TapFullscreenAd();
void TapBanner(BannerView* view);

// "AdsMediation.jsonl" in the data folder: every call and event since start, one JSON object a line.
[[nodiscard]] std::string CallLogFileName();
// The file's lines, read back (tests and tools).
[[nodiscard]] std::vector<std::string> CallLogLines();
// Screen pixels per point: the shorter side of the screen counts as 400 points, at least 1.
[[nodiscard]] float Density();
// Whether a full-screen ad covers the screen now.
[[nodiscard]] bool IsFullscreenAdOnScreen();

}  // namespace StandIn
}  // namespace Engine::Ads
