#pragma once
// What the framework, the shell and the colouring studio call of the ads and engagement layer: the
// ads facade and the store record. The calls go through a small service interface that the ads
// layer implements and the program registers at start; until then an inert service answers (no
// ads ready, banners hidden, an interstitial request "closes" on the next frame).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/services/ads/Mediation.h"
#include "framework/events/SafeEvent.h"

namespace Zelq {

namespace ADS {
enum class AdTypeFlags : int { None = 0, Small = 1, Interstitial = 2, Rewarded = 4, AppOpen = 8, Everything = 15 };
inline AdTypeFlags operator|(AdTypeFlags a, AdTypeFlags b) {
    return static_cast<AdTypeFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline AdTypeFlags operator&(AdTypeFlags a, AdTypeFlags b) {
    return static_cast<AdTypeFlags>(static_cast<int>(a) & static_cast<int>(b));
}
}  // namespace ADS

// The ads SDK's banner positions: top centre 0 to middle right 8, undefined 9.
using BannerPosition = Engine::Ads::AdPosition;

// The store record of the running application (bundle id and the store's numeric app id as text).
struct StoreRecord {
    std::string bundleId;
    std::string trackId;
};

class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual bool IsAdReady(ADS::AdTypeFlags kind) = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ResetLastInterstitialTime() = 0;
    virtual bool GetBannerVisible() = 0;
    virtual void HideSmallBanner() = 0;
    virtual void ShowSmallBanner() = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual std::optional<StoreRecord> GetStoreRecord() = 0;
};

class AdsManager {
public:
    static bool IsAdReady(ADS::AdTypeFlags kind);
    static void ShowInterstitial();
    static void ResetLastInterstitialTime();
    static bool GetBannerVisible();
    static void HideSmallBanner();
    static void ShowSmallBanner();
    static void SetBannerPosition(BannerPosition position);
    static std::optional<StoreRecord> GetStoreRecord();

    // Raised when an interstitial closes (or a request with none ready is answered).
    static SafeEvent<Engine::Action>& OnInterstitialClosed();
    // The ads layer's handling of a closed interstitial: raises OnInterstitialClosed and marks the
    // full-screen ad as gone. The inert service queues it for the next frame.
    static void InterstitialClosed();
    // Set by the ads state once it exists, so a closed interstitial also clears its full-screen flag.
    static void SetFullscreenClearedHook(void (*hook)());

    // The program registers the real service; nullptr returns to the inert one.
    static void SetService(std::unique_ptr<IAdsService> service);
    static IAdsService& Service();
};

}  // namespace Zelq
