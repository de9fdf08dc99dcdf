/*
 * Forwards ad calls to one replaceable service and announces when an interstitial has closed.
 * Until a service is set, an inert one stands in that shows nothing. The service, the close event
 * and the hook share a single state object.
 */
#include "framework/ads/AdsManager.h"

#include "engine/core/Reset.h"
#include "framework/services/NextFrameCall.h"

namespace Zelq {
namespace {

class InertAdsService final : public IAdsService {
public:
    bool IsAdReady(ADS::AdTypeFlags) override { return false; }
    // Nothing is shown, yet the close is still reported, through NextFrameCall and not inside this
    // call, so code waiting for it can go on.
    void ShowInterstitial() override {
        NextFrameCall::Add(Engine::Action::Function(&AdsManager::InterstitialClosed, "AdsManager.InterstitialClosed"));
    }
    void ResetLastInterstitialTime() override {}
    bool GetBannerVisible() override { return false; }
    void HideSmallBanner() override {}
    void ShowSmallBanner() override {}
    void SetBannerPosition(BannerPosition) override {}
    std::optional<StoreRecord> GetStoreRecord() override { return std::nullopt; }
};

struct State {
    std::unique_ptr<IAdsService> service = std::make_unique<InertAdsService>();
    SafeEvent<Engine::Action> closed;
    void (*fullscreenCleared)() = nullptr;
};
State& S() {
    // Resetting restores the inert service and an empty event but carries the hook over, so it
    // need not be registered again.
    static Engine::ClassWide<State> s([](auto& s) {
        auto hook = s.fullscreenCleared;
        s = State{};
        s.fullscreenCleared = hook;
    });
    return *s;
}
}  // namespace

void AdsManager::SetService(std::unique_ptr<IAdsService> service) {
    // Null brings back the inert service, so Service() has an object to dereference. The previous
    // service is destroyed here, which ends references taken from Service().
    S().service = service ? std::move(service) : std::make_unique<InertAdsService>();
}
IAdsService& AdsManager::Service() { return *S().service; }

bool AdsManager::IsAdReady(ADS::AdTypeFlags kind) { return Service().IsAdReady(kind); }
void AdsManager::ShowInterstitial() { Service().ShowInterstitial(); }
void AdsManager::ResetLastInterstitialTime() { Service().ResetLastInterstitialTime(); }
bool AdsManager::GetBannerVisible() { return Service().GetBannerVisible(); }
void AdsManager::HideSmallBanner() { Service().HideSmallBanner(); }
void AdsManager::ShowSmallBanner() { Service().ShowSmallBanner(); }
void AdsManager::SetBannerPosition(BannerPosition p) { Service().SetBannerPosition(p); }
std::optional<StoreRecord> AdsManager::GetStoreRecord() { return Service().GetStoreRecord(); }

SafeEvent<Engine::Action>& AdsManager::OnInterstitialClosed() { return S().closed; }
void AdsManager::SetFullscreenClearedHook(void (*hook)()) { S().fullscreenCleared = hook; }

// Listeners run before the hook, which is looked up afterwards, so a listener may still change it.
void AdsManager::InterstitialClosed() {
    S().closed.Invoke();
    if (S().fullscreenCleared) S().fullscreenCleared();
}

}  // namespace Zelq
