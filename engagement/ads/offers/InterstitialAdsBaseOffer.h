#pragma once
// The scene offers that show an interstitial while a switch has covered the screen. The main one
// shows through the main manager after every scene but those of a black list; the promo one
// through the promo manager, only after the scenes of a white list and only while no ads beyond
// the minimum set are enabled. Neither redirects the switch: it waits for the ad to close.
#include <set>
#include <string>

#include "framework/scenes/SceneOffer.h"

namespace Zelq::ADS {

namespace Core {
// What both ad offers share: valid, of the ad kind, without a scene of their own, and deciding by
// the current scene alone.
class AdOfferBase : public ISceneOffer {
public:
    bool IsValid() override { return true; }
    [[nodiscard]] bool type() const override { return true; }
    std::string OfferScene() override { return {}; }
    virtual bool CanBeShown(const std::string& current_scene) = 0;
    bool CanBeShown(const std::string& current_scene, const std::string&) override { return CanBeShown(current_scene); }
    virtual void OnShow(const std::string& current_scene) { (void)current_scene; }
};

class InterstitialAdsBaseOffer : public AdOfferBase {
public:
    static constexpr int PRIORITY = -300;

    bool IsEmpty() override { return false; }
    [[nodiscard]] int priority() const override { return PRIORITY; }
    // The scenes after which no interstitial is shown.
    std::set<std::string> ScenesList() override = 0;
    using AdOfferBase::CanBeShown;
    bool CanBeShown(const std::string& current_scene) override;
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
};
}  // namespace Core

class PremiumInterAdBaseOffer : public Core::AdOfferBase {
public:
    static constexpr int PRIORITY = -290;

    bool IsEmpty() override { return ScenesList().empty(); }
    [[nodiscard]] int priority() const override { return PRIORITY; }
    // The only scenes after which the promo interstitial is shown.
    std::set<std::string> ScenesList() override = 0;
    using AdOfferBase::CanBeShown;
    bool CanBeShown(const std::string& current_scene) override;
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
};

}  // namespace Zelq::ADS

namespace Zelq::SceneManagement {

// No interstitial after the home, the rate-me scene, the home ads box and the piano lesson.
class InterstitialAdsOffer final : public ADS::Core::InterstitialAdsBaseOffer {
public:
    InterstitialAdsOffer();
    std::set<std::string> not_allowed_interstitial;
    std::set<std::string> ScenesList() override { return not_allowed_interstitial; }
    [[nodiscard]] std::string ClassName() const override { return "Zelq.SceneManagement.InterstitialAdsOffer"; }
};

// No scenes: the offer is empty, so the loader never lists it.
class PremiumInterAdOffer final : public ADS::PremiumInterAdBaseOffer {
public:
    std::set<std::string> showInterAfterScenes;
    std::set<std::string> ScenesList() override { return showInterAfterScenes; }
    [[nodiscard]] std::string ClassName() const override { return "Zelq.SceneManagement.PremiumInterAdOffer"; }
};

}  // namespace Zelq::SceneManagement
