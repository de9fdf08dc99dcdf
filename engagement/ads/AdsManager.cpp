/*
 * Runs the program's ads through a mediation manager: creates it at start-up, shows full-screen
 * ads and leaves the banner to a replaceable lifecycle. The state is one class-wide State reached
 * through S(), which installs the default lifecycle on first use. CreateManager fills in the
 * manager and the banner view and connects their callbacks; both are null until then. A
 * full-screen request goes through ShowInternal, which raises the visible flag in AdsInterop, and
 * the closed and failed callbacks lower it. A request that finds no ready ad still leads to a
 * closed event, one frame later.
 */
#include "engagement/ads/AdsManager.h"

#include "engagement/ads/AdsLog.h"
#include "engagement/ads/banner/BaseBannerLifecycle.h"
#include "engagement/gate/ParentalCheck.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "framework/adsstate/AdsInterop.h"
#include "framework/coroutines/DelayedCallHandler.h"
#include "framework/fade/ServiceFade.h"
#include "framework/services/NextFrameCall.h"
#include "framework/settings/ZelqSettings.h"
#include "framework/views/OrderedViewsManager.h"

namespace Zelq::ADS {
namespace {

namespace Sdk = Engine::Ads;
using Core::AdsInterop;

constexpr const char* LAST_ACTIVE_NETWORK = "LastActiveNetwork";

// `promo` stays null unless a second manager is configured. `initialised` concerns only the
// lifecycle set-up in S(), not the ad managers.
struct State {
    std::shared_ptr<Sdk::MediationManager> current;
    std::shared_ptr<Sdk::MediationManager> promo;
    std::shared_ptr<Sdk::BannerView> bannerView;
    std::unique_ptr<Core::BaseBannerLifecycle> bannerLifecycle;
    Sdk::AdSize bannerSize = Sdk::AdSize::None;
    SafeEvent<Engine::Delegate<bool>> adsEnabled;
    SafeEvent<Engine::Action> bannerShown, bannerHidden, interstitialShown, rewardedShown, rewardedComplete, rewardedClosed;
    bool initialised = false;
};

State& Raw() {
    static Engine::ClassWide<State> s;
    return *s;
}

// Compares run-time classes, not objects: another instance of the same class counts as present,
// while one of a derived class does not.
bool SameClassIsReceiver(const Core::BaseBannerLifecycle& lifecycle) {
    for (auto* r : ServiceFade::Receivers())
        if (typeid(*r) == typeid(lifecycle)) return true;
    return false;
}

// The class-wide set-up: the default lifecycle is in charge from the start.
State& S() {
    State& s = Raw();
    if (!s.initialised) {
        // Set before the work, so that a call back into S() from the lines below returns the state
        // instead of starting the set-up again.
        s.initialised = true;
        s.bannerLifecycle = std::make_unique<Core::SmallBannerAdLifecycle>(nullptr);
        if (!SameClassIsReceiver(*s.bannerLifecycle)) ServiceFade::AddReceiver(s.bannerLifecycle.get());
    }
    return s;
}

// The casts carry the bits over unchanged, which works only while both enumerations give a format
// the same bit.
AdTypeFlags ToFlags(Sdk::AdFlags f) { return static_cast<AdTypeFlags>(static_cast<int>(f)); }
Sdk::AdFlags ToSdk(AdTypeFlags f) { return static_cast<Sdk::AdFlags>(static_cast<int>(f)); }
// True only when all bits of `flag` are set: a set of 1 asked for 3 gives false, and a flag of 0
// gives true.
bool HasFlag(AdTypeFlags set, AdTypeFlags flag) { return (set & flag) == flag; }

// A tap that would leave the program asks the parental gate first.
void GuardLeaving(std::function<void(bool)> done) {
    Services::ParentalCheck::Request([done] { done(true); }, [done] { done(false); });
}

}  // namespace

// ---- State -------------------------------------------------------------------------------------

AdsManager::MediationManager* AdsManager::current() { return S().current.get(); }
AdsManager::MediationManager* AdsManager::promo() { return S().promo.get(); }
Engine::Ads::BannerView* AdsManager::bannerView() { return S().bannerView.get(); }
Core::BaseBannerLifecycle* AdsManager::bannerLifecycle() { return S().bannerLifecycle.get(); }
Engine::Ads::AdSize AdsManager::bannerSize() { return S().bannerSize; }

void AdsManager::SetBannerLifecycle(std::unique_ptr<Core::BaseBannerLifecycle> next) {
    auto& s = S();
    // Moved into a local so that the old lifecycle stays alive while it is taken out of the
    // ordered views; it is destroyed when the function returns.
    std::unique_ptr<Core::BaseBannerLifecycle> previous = std::move(s.bannerLifecycle);
    // The one before must not answer the ordered views any more: it would switch the banner it no
    // longer owns.
    if (previous) OrderedViewsManager::RemoveView(previous.get());
    s.bannerLifecycle = std::move(next);
    auto* lifecycle = s.bannerLifecycle.get();
    // A null `next` is allowed and leaves no lifecycle in charge; the banner calls below then do
    // nothing.
    if (!lifecycle) return;
    if (!SameClassIsReceiver(*lifecycle)) ServiceFade::AddReceiver(lifecycle);
    if (lifecycle->shouldVisible) lifecycle->ShowInternal();
}

// ---- Queries -----------------------------------------------------------------------------------

bool AdsManager::IsAdsEnabled(AdTypeFlags types) { return HasFlag(AdsInterop::enabledAds(), types); }

bool AdsManager::IsAdReady(AdType type) {
    auto& s = S();
    // The banner has its own view, while the other types are asked of the manager. Both are null
    // until CreateManager succeeds, which reads as not ready.
    if (type == AdType::Banner) return s.bannerView && s.bannerView->isReady();
    return s.current && s.current->IsReadyAd(type);
}

std::string AdsManager::GetInfoLastActiveAd(AdType type) {
    return Engine::PlayerPrefs::GetString(std::string(LAST_ACTIVE_NETWORK) + std::string(Sdk::Name(type)), "");
}

bool AdsManager::GetBannerVisible() {
    auto* lifecycle = S().bannerLifecycle.get();
    return lifecycle && lifecycle->IsVisible();
}

AdsManager::AdPosition AdsManager::GetAdPos() {
    auto& view = S().bannerView;
    return view ? view->position() : AdPosition::BottomCenter;
}

Engine::Vector2 AdsManager::GetBannerSizeInPX() {
    auto& s = S();
    if (!s.current || !s.bannerView) return {0, 0};
    return s.bannerView->rectInPixels().size();
}

// ---- Banner ------------------------------------------------------------------------------------

void AdsManager::HideSmallBanner() {
    if (auto* l = bannerLifecycle()) l->Hide();
}
void AdsManager::ShowSmallBanner() {
    if (auto* l = bannerLifecycle()) l->Show();
}
void AdsManager::SetBannerPosition(AdPosition position) {
    if (auto* l = bannerLifecycle()) l->SetPositionInternal(position);
}
void AdsManager::RefreshSmallBannerForCurrentScene() {
    if (auto* l = bannerLifecycle()) l->RefreshForCurrentScene();
}

void AdsManager::SetBannerActiveInternal(bool active) {
    auto& s = S();
    // The events go out before the view is switched, so listeners still see its old state. A
    // request to show with no view yet falls through and is reported as hidden.
    if (active && s.bannerView) {
        s.bannerShown.Invoke();
        s.bannerView->SetActive(true);
        return;
    }
    s.bannerHidden.Invoke();
    if (s.bannerView) s.bannerView->SetActive(false);
}

// ---- Full-screen ads ---------------------------------------------------------------------------

void AdsManager::ResetLastInterstitialTime() { Sdk::Settings::RestartInterstitialInterval(); }

void AdsManager::ShowInterstitial() {
    // When no ad is started the closed event is still sent, so code waiting for the ad to end
    // carries on. It goes out on the next frame, after the caller has finished its own work.
    if (!ShowInternal(AdType::Interstitial, S().current.get()))
        NextFrameCall::Add(Engine::Action::Function(&CallbackInterstitialClosed, "AdsManager.CallbackInterstitialClosed"));
}

bool AdsManager::ShowRewardedVideoAd() {
    if (ShowInternal(AdType::Rewarded, S().current.get())) return true;
    // A false result is followed by the closed event a frame later, without the complete one, so
    // listeners grant no reward on this path.
    NextFrameCall::Add(Engine::Action([] { CallbackRewardFail("Not ready"); }));
    return false;
}

bool AdsManager::ShowInternal(AdType type, MediationManager* manager) {
    if (type != AdType::Interstitial && type != AdType::Rewarded) return false;
    const std::string name(Sdk::Name(type));
    if (AdsInterop::isFullscreenAdVisible()) {
        Log::Error("Show " + name + " failed: Fullscreen Ad already visible");
        // True although nothing new is shown: on false the callers queue a callback that lowers
        // the visible flag, and that would happen while the first ad is still on the screen.
        return true;
    }
    if (!manager) {
        Log::Error("Show " + name + " failed: Ads Manager bridge not created");
        return false;
    }
    if (!manager->IsReadyAd(type)) {
        Log::Line("Show " + name + " failed. Ad not ready.");
        return false;
    }
    // Raised before the event and ShowAd, so a second request made by a listener is stopped by the
    // check above, and a failure reported from within ShowAd still lowers the flag afterwards.
    AdsInterop::SetFullscreenAdVisible(true);
    (type == AdType::Interstitial ? OnInterstitialShown() : OnRewardedShown()).Invoke();
    Log::Line("Call Show " + name);
    manager->ShowAd(type);
    return true;
}

// ---- Start-up ----------------------------------------------------------------------------------

void AdsManager::AwakeManager() {
    AwakeStatic::Done(typeid(AdsManager));
    Utility::ZelqDebugExtensions::SetEnabled(Utility::ZelqDebug::ADS, Sdk::Settings::debugMode());
    // The editor gets its manager at once; elsewhere it comes after CREATE_DELAY, and requests
    // made in between find no manager.
    if (Engine::Application::isEditor()) CreateManager();
    else
        DelayedCallHandler::DelayedCallScaled(Engine::Action::Function(&CreateManager, "AdsManager.CreateManager"), CREATE_DELAY,
                                              true);
}

void AdsManager::CreateManager() {
    auto& s = S();
    // `current` is set only when Initialize succeeds, so after a failure another call tries again.
    if (s.current) return;  // once per run

    if (ZelqSettings::settings().interstitial_ad_startup_delay) Sdk::Settings::RestartInterstitialInterval();
    Sdk::Settings::SetAllowInterstitialAdsWhenVideoCostAreLower(true);
    Sdk::StandIn::SetLeaveProgramGuard(&GuardLeaving);

    Sdk::ManagerBuilder builder;
    // A size already in the state wins, then the builder's, then Banner if both are None. The
    // builder's size has to be read before the next line overwrites it with None.
    if (s.bannerSize == Sdk::AdSize::None) s.bannerSize = builder.initialBannerSize();
    builder.WithBannerSize(Sdk::AdSize::None);  // the banner view is made below, at our size
    if (s.bannerSize == Sdk::AdSize::None) s.bannerSize = Sdk::AdSize::Banner;

    const Sdk::AdFlags allowed = builder.defaultAllowedFormats();
    // AdsInterop answers which of the formats allowed by the builder to enable; masking with
    // `allowed` again below keeps out any format the builder does not allow.
    const AdTypeFlags enabled = AdsInterop::InitAndGetAd(ToFlags(allowed), MINIMUM_ADS);

    try {
        // A children's program: tracking stays off unless consent was plainly given.
        const bool consented = Sdk::Settings::userConsent() == Sdk::ConsentStatus::Accepted;
        builder.WithEnabledFormats(ToSdk(enabled) & allowed)
            .WithMediationExtras(Sdk::EXTRA_DATA_PROCESSING_OPTIONS, "LDU")
            .WithMediationExtras(Sdk::EXTRA_ADVERTISER_TRACKING, consented ? "1" : "0");
        s.current = builder.Initialize();
    } catch (const Sdk::NotSupportedException& e) {
        Log::Error(e.what());
        return;
    } catch (const std::exception& e) {
        Log::Exception("Initialization", e);
        return;
    }
    MediationManager& m = *s.current;

    AdsInterop::OnEnabledAdsChanged() += Engine::Delegate<AdTypeFlags>::Function(&CallEnabledAdsChanged, "AdsManager");
    AdsInterop::OnMuteSoundsChanged() += Engine::Delegate<bool>::Function(&CallMuteSoundsChanged, "AdsManager");

    s.bannerView = m.GetAdView(s.bannerSize);
    s.bannerView->OnImpression.AddListener(
        Engine::Delegate<Sdk::BannerView*, Sdk::AdMetadata>::Function(&CallbackBannerImpression));
    s.bannerView->OnFailed.AddListener(Engine::Delegate<Sdk::BannerView*, std::string>::Function(&CallbackBannerFail));

    m.OnInterstitialImpression.AddListener(Engine::Delegate<Sdk::AdMetadata>::Function(&CallbackSaveImpression));
    m.OnRewardedImpression.AddListener(Engine::Delegate<Sdk::AdMetadata>::Function(&CallbackSaveImpression));
    m.OnInterstitialFailedToShow.AddListener(Engine::Delegate<std::string>::Function(&CallbackInterstitialFail));
    m.OnInterstitialClosed.AddListener(Engine::Action::Function(&CallbackInterstitialClosed));
    m.OnRewardedFailedToShow.AddListener(Engine::Delegate<std::string>::Function(&CallbackRewardFail));
    m.OnRewardedCompleted.AddListener(Engine::Action::Function(&CallbackRewardCompleted));
    m.OnRewardedClosed.AddListener(Engine::Action::Function(&CallbackRewardClosed));

    if (Sdk::Settings::taggedAudience() == Sdk::Audience::Children) AdsInterop::SetChildrenAudience(true);
    else m.SetReturnAdsEnabled(true);

    // Comes after the banner view is made and connected, as the lifecycle may have been in charge
    // since before there was a view.
    if (auto* lifecycle = s.bannerLifecycle.get()) lifecycle->RestoreImpression();

    // The second manager serves interstitials only and needs an id of its own: index 1 is the
    // second, hence at least 2. It reuses the builder, so this must follow the first Initialize;
    // the changed formats and id would otherwise reach the main manager.
    if (!HasFlag(enabled, AdTypeFlags::Interstitial) || builder.managersCount() < 2) return;
    try {
        s.promo =
            builder.WithEnabledFormats(Sdk::AdFlags::Interstitial).WithManagerIdAtIndex(1).ClearMediationExtras().Initialize();
    } catch (const std::exception& e) {
        Log::Exception("Initialization", e);
        return;
    }
    // The same callbacks as for the main manager, so the visible flag and the closed event work
    // alike whichever of the two showed the ad.
    s.promo->OnInterstitialFailedToShow.AddListener(Engine::Delegate<std::string>::Function(&CallbackInterstitialFail));
    s.promo->OnInterstitialClosed.AddListener(Engine::Action::Function(&CallbackInterstitialClosed));
}

// ---- Events ------------------------------------------------------------------------------------

SafeEvent<Engine::Delegate<bool>>& AdsManager::OnAdsEnabled() { return S().adsEnabled; }
SafeEvent<Engine::Action>& AdsManager::OnBannerShown() { return S().bannerShown; }
SafeEvent<Engine::Action>& AdsManager::OnBannerHidden() { return S().bannerHidden; }
SafeEvent<Engine::Action>& AdsManager::OnInterstitialShown() { return S().interstitialShown; }
// Forwarded from Zelq::AdsManager instead of being held in State, so listeners added through
// either class hear the same event.
SafeEvent<Engine::Action>& AdsManager::OnInterstitialClosed() { return Zelq::AdsManager::OnInterstitialClosed(); }
SafeEvent<Engine::Action>& AdsManager::OnRewardedShown() { return S().rewardedShown; }
SafeEvent<Engine::Action>& AdsManager::OnRewardedComplete() { return S().rewardedComplete; }
SafeEvent<Engine::Action>& AdsManager::OnRewardedClosed() { return S().rewardedClosed; }

// ---- Callbacks ---------------------------------------------------------------------------------

void AdsManager::CallbackSaveImpression(Engine::Ads::AdMetadata metadata) {
    std::string network = metadata.network;
    if (!metadata.creativeIdentifier.empty()) network += "(" + metadata.creativeIdentifier + ")";
    const std::string kind(Sdk::Name(metadata.type));
    Log::Line("Callback Impression " + kind + " from " + network);
    Engine::PlayerPrefs::SetString(std::string(LAST_ACTIVE_NETWORK) + kind, network);
}

void AdsManager::CallbackBannerImpression(Engine::Ads::BannerView*, Engine::Ads::AdMetadata metadata) {
    Log::Line("Callback Banner Ad Shown");
    CallbackSaveImpression(std::move(metadata));
}

void AdsManager::CallbackBannerFail(Engine::Ads::BannerView*, std::string error) {
    Log::Line("Callback Banner Ad Failed to Show with error: " + error);
}

void AdsManager::CallbackInterstitialClosed() {
    Log::Line("Callback Interstitial Ad Closed");
    // Listeners run while the visible flag is still up, so a show request made inside one is
    // turned down as already visible.
    OnInterstitialClosed().Invoke();
    AdsInterop::SetFullscreenAdVisible(false);
}

void AdsManager::CallbackInterstitialFail(std::string error) {
    Log::Warning("Interstitial Ad Failed to Show: " + error);
    // Lowered first here, so a listener of the closed event can start another ad right away.
    // Failure is reported through the closed event too, so waiting code has one event to listen
    // for.
    AdsInterop::SetFullscreenAdVisible(false);
    OnInterstitialClosed().Invoke();
}

void AdsManager::CallbackRewardCompleted() {
    Log::Line("Callback Rewarded Ad Completed");
    S().rewardedComplete.Invoke();
}

void AdsManager::CallbackRewardFail(std::string error) {
    Log::Warning("Rewarded Ad Failed to Show: " + error);
    // Also reached when no ad was ready, through ShowRewardedVideoAd. The closed event without the
    // complete one means that no reward was earned.
    AdsInterop::SetFullscreenAdVisible(false);
    S().rewardedClosed.Invoke();
}

void AdsManager::CallbackRewardClosed() {
    Log::Line("Callback Rewarded Ad Closed");
    // Starts the interstitial interval afresh, so the time is counted from the end of the rewarded
    // ad.
    Sdk::Settings::RestartInterstitialInterval();
    S().rewardedClosed.Invoke();
    AdsInterop::SetFullscreenAdVisible(false);
}

void AdsManager::CallMuteSoundsChanged(bool mute) {
    Log::Line(std::string("Call Mute Sounds Changed to ") + (mute ? "True" : "False"));
    Sdk::Settings::SetMutedAdSounds(mute);
}

void AdsManager::CallEnabledAdsChanged(AdTypeFlags flags) {
    Log::Line("Call Enabled Ads Changed to " + FlagsName(flags));
    // Without a manager the switches are skipped, but the event below still goes out. Its value
    // comes from AdsInterop, not from `flags`.
    if (auto* m = S().current.get()) {
        m->SetEnableAd(AdType::Banner, HasFlag(flags, AdTypeFlags::Small));
        m->SetEnableAd(AdType::Interstitial, HasFlag(flags, AdTypeFlags::Interstitial));
        m->SetEnableAd(AdType::Rewarded, HasFlag(flags, AdTypeFlags::Rewarded));
    }
    S().adsEnabled.Invoke(AdsInterop::AllowAdditionalAd());
}

// ---- Program hooks -----------------------------------------------------------------------------

std::string FlagsName(AdTypeFlags flags) {
    // Bits are taken off `rest` as they are named: 5 gives "Small, Rewarded", while 17 leaves 16
    // over and is returned as "17". Zero and the full set are answered first with names of their
    // own.
    const int v = static_cast<int>(flags);
    if (v == 0) return "None";
    if (v == static_cast<int>(AdTypeFlags::Everything)) return "Everything";
    static constexpr std::pair<int, const char*> names[] = {{1, "Small"}, {2, "Interstitial"}, {4, "Rewarded"}, {8, "AppOpen"}};
    std::string out;
    int rest = v;
    for (auto [bit, name] : names)
        if (v & bit) {
            out += (out.empty() ? "" : ", ") + std::string(name);
            rest &= ~bit;
        }
    if (rest != 0) return std::to_string(v);  // bits the enumeration does not name
    return out;
}

}  // namespace Zelq::ADS
