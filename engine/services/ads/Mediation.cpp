// The mediation stand-in: settings, builder, managers and banner views. The load and show timers
// run on unscaled time, so a paused game (time scale 0) still sees its ads close.
#include "engine/services/ads/Mediation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/ads/StandInCore.h"

namespace Engine::Ads {

using Core::Later;
using Core::Record;

std::string_view Name(AdType type) {
    switch (type) {
        case AdType::Banner: return "Banner";
        case AdType::Interstitial: return "Interstitial";
        case AdType::Rewarded: return "Rewarded";
        case AdType::AppOpen: return "AppOpen";
        case AdType::Native: return "Native";
        case AdType::None: break;
    }
    return "None";
}

// Formats without a case here, Native among them, map to no flag.
AdFlags FlagOf(AdType type) {
    switch (type) {
        case AdType::Banner: return AdFlags::Banner;
        case AdType::Interstitial: return AdFlags::Interstitial;
        case AdType::Rewarded: return AdFlags::Rewarded;
        case AdType::AppOpen: return AdFlags::AppOpen;
        default: return AdFlags::None;
    }
}

std::string_view Name(AdPosition position) {
    static constexpr std::string_view names[] = {"TopCenter",   "TopLeft",      "TopRight",   "BottomCenter", "BottomLeft",
                                                 "BottomRight", "MiddleCenter", "MiddleLeft", "MiddleRight",  "Undefined"};
    // The number of the enumerator is the index, so the table must keep the enum's order; a number
    // outside it reads as Undefined.
    const int i = static_cast<int>(position);
    return i >= 0 && i < 10 ? names[i] : "Undefined";
}

// Sizes are in density-independent points, and rectInPixels scales them. A value outside the
// enumerators gets the plain banner size.
Vector2 PointsOf(AdSize size) {
    switch (size) {
        case AdSize::Leaderboard: return {728, 90};
        case AdSize::MediumRectangle: return {300, 250};
        case AdSize::None: return {0, 0};
        case AdSize::Banner: break;
    }
    return {320, 50};
}

std::string_view Name(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Accepted: return "Accepted";
        case ConsentStatus::Denied: return "Denied";
        case ConsentStatus::Undefined: break;
    }
    return "Undefined";
}

std::string_view Name(Audience audience) {
    switch (audience) {
        case Audience::Children: return "Children";
        case Audience::NotChildren: return "NotChildren";
        case Audience::Undefined: break;
    }
    return "Undefined";
}

namespace {
nlohmann::json FormatNames(AdFlags set) {
    auto out = nlohmann::json::array();
    // The order of the output comes from this list, not from the flags, so equal sets give equal
    // records.
    for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::Rewarded, AdType::AppOpen})
        if (Has(set, t)) out.push_back(std::string(Name(t)));
    return out;
}
float Now() { return Time::unscaledTime(); }
}  // namespace

std::string_view SdkName() { return "Mediation"; }
std::string_view SdkVersion() { return "1.0.0-standin"; }
void ValidateIntegration() {
    Record({{"call", "ValidateIntegration"}});
    Log::Message("Ads integration check: the stand-in mediates no networks; nothing to check");
}

// ---- Global settings -----------------------------------------------------------------------------

namespace Settings {
bool debugMode() { return Core::Values().debugMode; }
float bannerRefreshInterval() { return Core::Values().bannerRefreshInterval; }
void SetDebugMode(bool on) {
    Core::Values().debugMode = on;
    Record({{"call", "Settings.SetDebugMode"}, {"value", on}});
}
ConsentStatus userConsent() { return Core::Values().consent; }
void SetUserConsent(ConsentStatus status) {
    Core::Values().consent = status;
    Record({{"call", "Settings.SetUserConsent"}, {"value", std::string(Name(status))}});
}
Audience taggedAudience() { return Core::Values().audience; }
void SetTaggedAudience(Audience audience) {
    Core::Values().audience = audience;
    Record({{"call", "Settings.SetTaggedAudience"}, {"value", std::string(Name(audience))}});
}
float interstitialInterval() { return Core::Values().interstitialInterval; }
void SetInterstitialInterval(float seconds) {
    // A negative interval becomes 0, which means no waiting at all; the record then shows the
    // stored 0, not the number passed in.
    Core::Values().interstitialInterval = std::max(0.0f, seconds);
    Record({{"call", "Settings.SetInterstitialInterval"}, {"value", Core::Values().interstitialInterval}});
}
void RestartInterstitialInterval() {
    Core::Values();  // the preset first, so a later first use does not undo the restart
    Core::LastIntervalRestart() = Now();
    Record({{"call", "Settings.RestartInterstitialInterval"}});
}
bool allowInterstitialAdsWhenVideoCostAreLower() { return Core::Values().allowWhenCheaper; }
void SetAllowInterstitialAdsWhenVideoCostAreLower(bool allow) {
    Core::Values().allowWhenCheaper = allow;
    Record({{"call", "Settings.SetAllowInterstitialAdsWhenVideoCostAreLower"}, {"value", allow}});
}
bool isMutedAdSounds() { return Core::Values().muted; }
void SetMutedAdSounds(bool muted) {
    Core::Values().muted = muted;
    Record({{"call", "Settings.SetMutedAdSounds"}, {"value", muted}});
}
}  // namespace Settings

// ---- Banner views --------------------------------------------------------------------------------

BannerView::BannerView(MediationManager* owner, AdSize size) : m_Owner(owner), m_Size(size) {
    // The panel's tap handler keeps this raw pointer, so the panel must not outlive the view; the
    // destructor removes it.
    m_Panel = Core::Overlay::MakeBanner(this);
}

BannerView::~BannerView() {
    *m_Alive = false;
    // Pending timers are stopped another way: they hold a weak pointer to m_Alive, which expires
    // when the view's members are destroyed, and they return without touching the view.
    Core::Overlay::DestroyBanner(m_Panel);
}

// Disabling banners hides a loaded view without discarding its ad, so enabling them again makes it
// ready with no new load.
bool BannerView::isReady() const { return m_Loaded && m_Owner->IsEnabledAd(AdType::Banner); }
bool BannerView::isShown() const { return m_Active && isReady(); }

void BannerView::SetPosition(AdPosition position) {
    Record({{"call", "BannerView.SetPosition"}, {"position", std::string(Name(position))}});
    // Undefined is recorded but keeps the previous position, since it has no place in the column
    // and row arithmetic of rectInPixels.
    if (position == AdPosition::Undefined) return;
    m_Position = position;
    Update();
}

// The origin is the bottom left corner of the screen. With density 2 on a 1080 by 1920 screen, a
// 320 by 50 banner measures 640 by 100 pixels. TopRight is number 2, so column 2 and row 0, which
// puts it at x 440 and y 1820; BottomCenter is number 3, so column 0 and row 1, at x 220 and y 0.
Rect BannerView::rectInPixels() const {
    const Vector2 size = PointsOf(m_Size) * StandIn::Density();
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const int p = static_cast<int>(m_Position);
    // Columns: centre, left, right; rows: top, bottom, middle.
    const int column = p % 3, row = p / 3;
    const float x = column == 1 ? 0.0f : column == 2 ? w - size.x : (w - size.x) / 2;
    const float y = row == 0 ? h - size.y : row == 1 ? 0.0f : (h - size.y) / 2;
    return {std::round(x), std::round(y), size.x, size.y};
}

void BannerView::SetActive(bool active) {
    Record({{"call", "BannerView.SetActive"}, {"value", active}});
    m_Active = active;
    // Loading does not depend on being active, so even a call with false may start a load; only
    // Update looks at the active flag, through isShown.
    StartLoad();
    Update();
}

void BannerView::StartLoad() {
    // Keeps one load at a time and none after a success. It makes the function harmless to call
    // from any place where a load might be due.
    if (m_Loaded || m_Loading || !m_Owner->IsEnabledAd(AdType::Banner)) return;
    m_Loading = true;
    const StandIn::KindScript script = Core::ScriptValues().banner;
    std::weak_ptr<bool> alive = m_Alive;
    Later(script.loadDelay, [this, alive, script] {
        if (alive.expired()) return;
        // Cleared before the events, so a handler may start a load itself; the retry timer then
        // finds that load running or done and does nothing.
        m_Loading = false;
        // The failure flag is read when the load ends, not from the copy made at its start, so a
        // test can still change the outcome while the load is running.
        if (Core::ScriptValues().banner.failLoad) {
            Record({{"event", "BannerView.OnFailed"}, {"error", "No Fill"}});
            OnFailed.Invoke(this, "No Fill");
            // The handler may have destroyed the view, so it is checked again before the retry is
            // set. The retry waits at least half a second: a load delay of 0 gives 0.5 and a delay
            // of 2 gives 2, so constant failures do not come back on every frame.
            if (!alive.expired())
                Later(std::max(0.5f, script.loadDelay), [this, alive] {
                    if (!alive.expired()) StartLoad();
                });
            return;
        }
        m_Loaded = true;
        // One impression is owed for each load, and Update pays it the first time the view is
        // really shown.
        m_ImpressionDue = true;
        Record({{"event", "BannerView.OnLoaded"}});
        OnLoaded.Invoke(this);
        if (!alive.expired()) Update();
    });
}

void BannerView::Update() {
    const bool shown = isShown();
    Core::Overlay::PlaceBanner(m_Panel, rectInPixels(), shown);
    if (!shown || !m_ImpressionDue) return;
    // Cleared before the timer is set, so further calls to Update while it waits do not queue a
    // second impression.
    m_ImpressionDue = false;
    std::weak_ptr<bool> alive = m_Alive;
    Later(0, [this, alive] {
        // The view may have been hidden or disabled since. The debt is then restored, and the next
        // Update that finds the view shown tries again.
        if (alive.expired() || !isShown()) {
            if (!alive.expired()) m_ImpressionDue = true;  // hidden again before it counted
            return;
        }
        const auto& script = Core::ScriptValues().banner;
        AdMetadata meta{AdType::Banner, script.network, script.creativeIdentifier};
        Record({{"event", "BannerView.OnImpression"}, {"network", meta.network}, {"creative", meta.creativeIdentifier}});
        OnImpression.Invoke(this, meta);
    });
}

// ---- Managers ------------------------------------------------------------------------------------

MediationManager::MediationManager(int index, std::string managerId, AdFlags enabled, std::map<std::string, std::string> extras)
    : m_Index(index), m_Id(std::move(managerId)), m_Extras(std::move(extras)) {
    m_BannerEnabled = Has(enabled, AdType::Banner);
    m_Interstitial.enabled = Has(enabled, AdType::Interstitial);
    m_Rewarded.enabled = Has(enabled, AdType::Rewarded);
    // Both are called without a test because StartLoad ignores a slot that is not enabled.
    StartLoad(AdType::Interstitial);
    StartLoad(AdType::Rewarded);
}

MediationManager::~MediationManager() { *m_Alive = false; }

bool MediationManager::IsEnabledAd(AdType type) const {
    if (type == AdType::Banner) return m_BannerEnabled;
    // Slots exist only for interstitial and rewarded ads, so other types must be turned away
    // before SlotOf is reached.
    if (type != AdType::Interstitial && type != AdType::Rewarded) return false;
    return SlotOf(type).enabled;
}

bool MediationManager::IsReadyAd(AdType type) const {
    // For banners this says only that they are enabled; whether one has loaded is answered by the
    // isReady of its own view.
    if (type == AdType::Banner) return m_BannerEnabled;
    if (type != AdType::Interstitial && type != AdType::Rewarded) return false;
    const Slot& s = SlotOf(type);
    if (!s.enabled || !s.loaded || s.showing) return false;
    // Only interstitials wait for the interval. With an interval of 30 and the last restart at
    // 100, one is refused at 125 and allowed from 130 on. Rewarded ads are ready as soon as they
    // have loaded.
    return type != AdType::Interstitial || Now() - Core::LastIntervalRestart() >= Settings::interstitialInterval();
}

void MediationManager::SetEnableAd(AdType type, bool enabled) {
    Record({{"call", "Manager.SetEnableAd"}, {"manager", m_Index}, {"type", std::string(Name(type))}, {"value", enabled}});
    if (type == AdType::Banner) {
        m_BannerEnabled = enabled;
        // StartLoad fetches ads for views that had none while banners were off, and Update then
        // hides or shows each view to match the new setting.
        for (auto& v : m_Views) {
            v->StartLoad();
            v->Update();
        }
        return;
    }
    if (type != AdType::Interstitial && type != AdType::Rewarded) return;
    // Switching off leaves a loaded ad in its slot and lets a running load finish, so switching on
    // again can find an ad ready at once.
    SlotOf(type).enabled = enabled;
    StartLoad(type);
}

// Returns whether this manager has a full-screen ad up that could take the tap. The click event
// itself goes through Later, with a check that the manager still exists.
bool MediationManager::TapShowing() {
    for (AdType type : {AdType::Interstitial, AdType::Rewarded}) {
        if (!SlotOf(type).showing) continue;
        std::weak_ptr<bool> alive = m_Alive;
        Later(0, [this, alive, type] {
            if (alive.expired()) return;
            Record({{"event", std::string(Name(type)) + ".OnClicked"}, {"manager", m_Index}});
            (type == AdType::Rewarded ? OnRewardedClicked : OnInterstitialClicked).Invoke();
        });
        return true;
    }
    return false;
}

bool MediationManager::TryOpenDebugger() {
    Record({{"call", "Manager.TryOpenDebugger"}, {"manager", m_Index}});
    return true;
}

void MediationManager::SetReturnAdsEnabled(bool enabled) {
    Record({{"call", "Manager.SetReturnAdsEnabled"}, {"manager", m_Index}, {"value", enabled}});
    m_ReturnAds = enabled;
}

std::shared_ptr<BannerView> MediationManager::GetAdView(AdSize size) {
    Record({{"call", "Manager.GetAdView"}, {"manager", m_Index}, {"size", static_cast<int>(size)}});
    // None is treated as the standard banner. The record above keeps the size that was asked for.
    if (size == AdSize::None) size = AdSize::Banner;
    // There is one view per size: asking again returns the same object, with its position, its
    // active state and its handlers.
    for (auto& v : m_Views)
        if (v->size() == size) return v;
    // The view keeps a raw pointer to this manager, so a caller who holds the shared pointer must
    // not use the view after the manager is gone. The manager's own reference keeps the view alive
    // when the caller drops theirs.
    auto view = std::make_shared<BannerView>(this, size);
    m_Views.push_back(view);
    view->StartLoad();
    return view;
}

void MediationManager::StartLoad(AdType type) {
    Slot& s = SlotOf(type);
    // A slot holds at most one ad and runs one load at a time, and no new load starts while its ad
    // is on screen; Close calls here again afterwards.
    if (!s.enabled || s.loaded || s.loading || s.showing) return;
    s.loading = true;
    const float delay = Core::ScriptValues().Of(type).loadDelay;
    std::weak_ptr<bool> alive = m_Alive;
    Later(delay, [this, alive, type, delay] {
        if (alive.expired()) return;
        Slot& slot = SlotOf(type);
        // Cleared before the failure event, so the retry below is not turned away as a second
        // load.
        slot.loading = false;
        const bool interstitial = type == AdType::Interstitial;
        if (Core::ScriptValues().Of(type).failLoad) {
            Record({{"event", std::string(interstitial ? "Interstitial" : "Rewarded") + ".OnFailedToLoad"},
                    {"manager", m_Index},
                    {"error", "No Fill"}});
            (interstitial ? OnInterstitialFailedToLoad : OnRewardedFailedToLoad).Invoke("No Fill");
            // As with banners, the retry waits at least half a second and is dropped if the
            // handler destroyed the manager. If the format has been disabled by then, StartLoad
            // returns and the chain ends until SetEnableAd starts it again.
            if (!alive.expired())
                Later(std::max(0.5f, delay), [this, alive, type] {
                    if (!alive.expired()) StartLoad(type);
                });
            return;
        }
        // Set before the event, so a handler can call ShowAd straight away.
        slot.loaded = true;
        Record({{"event", std::string(interstitial ? "Interstitial" : "Rewarded") + ".OnLoaded"}, {"manager", m_Index}});
        (interstitial ? OnInterstitialLoaded : OnRewardedLoaded).Invoke();
    });
}

// Only claims the slot and the screen; Present does the showing and Close the ending, each reached
// through Later. The order of the checks decides which error is reported: a busy screen comes
// before a disabled format, then a missing ad, then the interval.
void MediationManager::ShowAd(AdType type) {
    Record({{"call", "Manager.ShowAd"}, {"manager", m_Index}, {"type", std::string(Name(type))}});
    if (type != AdType::Interstitial && type != AdType::Rewarded) return;  // banners show through their views
    Slot& s = SlotOf(type);
    if (Core::FullscreenBusy()) return FailToShow(type, "Ad already displayed");
    if (!s.enabled) return FailToShow(type, "Manager is disabled");
    if (!s.loaded) return FailToShow(type, "Ad not ready");
    // The slot is known to be enabled and loaded here, and a showing slot keeps the busy flag set,
    // so the interval is what remains to fail.
    if (!IsReadyAd(type)) return FailToShow(type, "Interval not yet passed");
    // The ad is spent and the screen claimed now, not in Present, so a second ShowAd before the ad
    // appears is refused as already displayed.
    s.loaded = false;
    s.showing = true;
    Core::FullscreenBusy() = true;
    std::weak_ptr<bool> alive = m_Alive;
    Later(0, [this, alive, type] {
        if (!alive.expired()) Present(type);
    });
}

// Changes neither the slot nor the busy flag, since the refused call claimed nothing; an ad that
// is already on screen goes on undisturbed.
void MediationManager::FailToShow(AdType type, std::string error) {
    std::weak_ptr<bool> alive = m_Alive;
    Later(0, [this, alive, type, error] {
        if (alive.expired()) return;
        const bool interstitial = type == AdType::Interstitial;
        Record({{"event", std::string(Name(type)) + ".OnFailedToShow"}, {"manager", m_Index}, {"error", error}});
        (interstitial ? OnInterstitialFailedToShow : OnRewardedFailedToShow).Invoke(error);
    });
}

void MediationManager::Present(AdType type) {
    // A copy, so the network, the creative and the duration belong to one script even if a handler
    // edits it during the impression event.
    const StandIn::KindScript script = Core::ScriptValues().Of(type);
    const bool interstitial = type == AdType::Interstitial;
    if (script.failShow) {
        // ShowAd claimed the slot and the screen, so both are given back before the event and a
        // handler may show another ad. The ad itself counts as used, which is why a new load
        // follows.
        SlotOf(type).showing = false;
        Core::FullscreenBusy() = false;
        Record({{"event", std::string(Name(type)) + ".OnFailedToShow"}, {"manager", m_Index}, {"error", "Internal error"}});
        (interstitial ? OnInterstitialFailedToShow : OnRewardedFailedToShow).Invoke("Internal error");
        StartLoad(type);
        return;
    }
    Core::Overlay::ShowFullscreen(type);
    // The interval counts from the last interstitial shown.
    if (interstitial) Core::LastIntervalRestart() = Now();
    AdMetadata meta{type, script.network, script.creativeIdentifier};
    Record({{"event", std::string(Name(type)) + ".OnImpression"},
            {"manager", m_Index},
            {"network", meta.network},
            {"creative", meta.creativeIdentifier}});
    std::weak_ptr<bool> alive = m_Alive;
    (interstitial ? OnInterstitialImpression : OnRewardedImpression).Invoke(meta);
    // The impression handler may have destroyed the manager, so it is checked before the closing
    // timer is set.
    if (alive.expired()) return;
    Later(script.showDuration, [this, alive, type] {
        if (!alive.expired()) Close(type);
    });
}

void MediationManager::Close(AdType type) {
    // The grown-up is still answering the gate over the ad: it stays until they have.
    if (Core::LeavePending()) {
        std::weak_ptr<bool> alive = m_Alive;
        // Asks again through Later until nothing is pending. Meanwhile the overlay stays up and
        // the busy flag stays set, so no other ad can start.
        Later(0, [this, alive, type] {
            if (!alive.expired()) Close(type);
        });
        return;
    }
    // The overlay and both flags are released before the events, so a handler for the closing can
    // show the next ad at once.
    Core::Overlay::HideFullscreen();
    SlotOf(type).showing = false;
    Core::FullscreenBusy() = false;
    std::weak_ptr<bool> alive = m_Alive;
    // A rewarded ad reports completion first and closing second, so by the time of the closing
    // event the reward has already been announced. The manager is checked in between because the
    // first handler may destroy it.
    if (type == AdType::Rewarded) {
        Record({{"event", "Rewarded.OnCompleted"}, {"manager", m_Index}});
        OnRewardedCompleted.Invoke();
        if (alive.expired()) return;
        Record({{"event", "Rewarded.OnClosed"}, {"manager", m_Index}});
        OnRewardedClosed.Invoke();
    } else {
        Record({{"event", "Interstitial.OnClosed"}, {"manager", m_Index}});
        OnInterstitialClosed.Invoke();
    }
    // The next load starts only after the handlers have run, and only if the manager survived
    // them.
    if (!alive.expired()) StartLoad(type);
}

// ---- Builder -------------------------------------------------------------------------------------

ManagerBuilder::ManagerBuilder() : m_BannerSize(Core::PresetValues().bannerSize), m_Formats(defaultAllowedFormats()) {}

AdFlags ManagerBuilder::defaultAllowedFormats() const { return Core::PresetValues().allowedFormats; }
int ManagerBuilder::managersCount() const { return static_cast<int>(Core::PresetValues().managerIds.size()); }

ManagerBuilder& ManagerBuilder::WithBannerSize(AdSize size) {
    m_BannerSize = size;
    return *this;
}
ManagerBuilder& ManagerBuilder::WithEnabledFormats(AdFlags formats) {
    m_Formats = formats;
    return *this;
}
ManagerBuilder& ManagerBuilder::WithMediationExtras(std::string key, std::string value) {
    // Setting the same key again replaces its earlier value.
    m_Extras[std::move(key)] = std::move(value);
    return *this;
}
ManagerBuilder& ManagerBuilder::ClearMediationExtras() {
    m_Extras.clear();
    return *this;
}
ManagerBuilder& ManagerBuilder::WithManagerIdAtIndex(int index) {
    m_Index = index;
    return *this;
}

// The call is recorded before anything is checked, so attempts that throw leave a line too; an
// index out of range is recorded with an empty manager id. The platform is checked first, then the
// scripted error, then the index.
std::shared_ptr<MediationManager> ManagerBuilder::Initialize() {
    const auto& ids = Core::PresetValues().managerIds;
    nlohmann::json extras = nlohmann::json::object();
    for (auto& [k, v] : m_Extras) extras[k] = v;
    Record({{"call", "Builder.Initialize"},
            {"manager", m_Index},
            {"managerId", m_Index >= 0 && m_Index < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(m_Index)] : ""},
            {"formats", FormatNames(m_Formats)},
            {"bannerSize", static_cast<int>(m_BannerSize)},
            {"extras", extras},
            {"audience", std::string(Name(Settings::taggedAudience()))},
            {"consent", std::string(Name(Settings::userConsent()))}});
    const auto platform = Application::platform();
    if (!Application::isEditor() && platform != RuntimePlatform::Android && platform != RuntimePlatform::IPhonePlayer)
        throw NotSupportedException("Ads mediation is not supported on this platform");
    if (const auto& error = Core::ScriptValues().initializeError; !error.empty()) throw std::runtime_error(error);
    if (m_Index < 0 || m_Index >= static_cast<int>(ids.size()))
        throw std::out_of_range("No manager at index " + std::to_string(m_Index) + " in the preset");

    // A reference to the shared place for this index, so the assignment below is what later calls
    // find.
    auto& slot = Core::ManagerAt(m_Index);
    // A second call for the same index returns the existing manager, and the formats, banner size
    // and extras of this builder have no effect on it.
    if (slot) return slot;
    slot = std::make_shared<MediationManager>(m_Index, ids[static_cast<size_t>(m_Index)], m_Formats, m_Extras);
    // Creates the view early so that its load is under way before anyone asks for it; GetAdView
    // with the same size returns it later. The test for None is needed because GetAdView would
    // turn None into a standard banner.
    if (m_BannerSize != AdSize::None) slot->GetAdView(m_BannerSize);
    return slot;
}

// ---- The service's own scene banner ----------------------------------------------------------------

namespace {
// One count for all the scene banner objects: enabling adds one and disabling takes one away, so
// it tells how many are enabled now.
int& LiveBannerObjects() {
    static int n = 0;
    return n;
}
}  // namespace
void BannerAdObject::OnEnable() { ++LiveBannerObjects(); }
void BannerAdObject::OnDisable() { --LiveBannerObjects(); }
int BannerAdObject::LiveCount() { return LiveBannerObjects(); }

}  // namespace Engine::Ads
