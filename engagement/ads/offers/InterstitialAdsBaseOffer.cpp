/*
 * Decides whether a scene switch gets an interstitial and starts it through an ads manager. The
 * two offers read ScenesList in opposite ways: the main one refuses the scenes listed, the promo
 * one accepts only those. OnShow runs only after an ad has really started; otherwise the reply is
 * Skipped.
 */
#include "engagement/ads/offers/InterstitialAdsBaseOffer.h"

#include "engagement/ads/AdsManager.h"
#include "framework/adsstate/AdsInterop.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/Scenes.h"

namespace Zelq::ADS {

using Engine::Ads::AdType;
using SceneManagement::SceneLoaderBase;

namespace Core {

bool InterstitialAdsBaseOffer::CanBeShown(const std::string& current_scene) {
    if (current_scene == SceneLoaderBase::zero_scene) return false;
    if (ScenesList().contains(current_scene)) return false;
    return AdsManager::IsAdReady(AdType::Interstitial);
}

OfferReply InterstitialAdsBaseOffer::TryShow(const std::string& current_scene, const std::string&) {
    // The scene rules are not tested here, so the caller has to ask CanBeShown first.
    if (!AdsManager::ShowInternal(AdType::Interstitial, AdsManager::current())) return OfferReply::Skipped;
    OnShow(current_scene);
    return OfferReply::ShowWithAds;
}

}  // namespace Core

bool PremiumInterAdBaseOffer::CanBeShown(const std::string& current_scene) {
    if (current_scene == SceneLoaderBase::zero_scene) return false;
    if (Core::AdsInterop::AllowAdditionalAd()) return false;
    return ScenesList().contains(current_scene);
}

OfferReply PremiumInterAdBaseOffer::TryShow(const std::string& current_scene, const std::string&) {
    auto* promo = AdsManager::promo();
    // The tests run left to right, so a null promo manager or a refused scene ends as Skipped
    // before any ad is requested. Unlike the main offer, this one repeats CanBeShown itself.
    if (!promo || !CanBeShown(current_scene) || !AdsManager::ShowInternal(AdType::Interstitial, promo))
        return OfferReply::Skipped;
    OnShow(current_scene);
    return OfferReply::ShowWithAds;
}

}  // namespace Zelq::ADS

namespace Zelq::SceneManagement {

InterstitialAdsOffer::InterstitialAdsOffer() {
    for (Scenes s : {Scenes::MainMenu, Scenes::RateMeScene, Scenes::HomeADSBox, Scenes::PianoPlayMelody})
        not_allowed_interstitial.insert(std::string(SceneName(s)));
}

}  // namespace Zelq::SceneManagement
