// The facade behind the framework's seam: what the framework, the shell and the colouring studio
// ask of the ads layer lands here.
#include "engagement/ads/AdsManager.h"

namespace Zelq::ADS {
namespace {

class AdsService final : public IAdsService {
public:
    bool IsAdReady(AdTypeFlags kind) override {
        switch (kind) {
            case AdTypeFlags::Small: return AdsManager::IsAdReady(AdsManager::AdType::Banner);
            case AdTypeFlags::Interstitial: return AdsManager::IsAdReady(AdsManager::AdType::Interstitial);
            case AdTypeFlags::Rewarded: return AdsManager::IsAdReady(AdsManager::AdType::Rewarded);
            default: return false;
        }
    }
    void ShowInterstitial() override { AdsManager::ShowInterstitial(); }
    void ResetLastInterstitialTime() override { AdsManager::ResetLastInterstitialTime(); }
    bool GetBannerVisible() override { return AdsManager::GetBannerVisible(); }
    void HideSmallBanner() override { AdsManager::HideSmallBanner(); }
    void ShowSmallBanner() override { AdsManager::ShowSmallBanner(); }
    void SetBannerPosition(BannerPosition position) override { AdsManager::SetBannerPosition(position); }
    // The store record is not the ads layer's; it stays unknown here.
    std::optional<StoreRecord> GetStoreRecord() override { return std::nullopt; }
};

}  // namespace

std::unique_ptr<IAdsService> AdsManager::MakeService() { return std::make_unique<AdsService>(); }

}  // namespace Zelq::ADS
