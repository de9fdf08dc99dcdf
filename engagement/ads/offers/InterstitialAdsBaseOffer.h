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
class InterstitialAdsBaseOffer : public ISceneOffer {
public:
    static constexpr int PRIORITY = -300;

    bool IsEmpty() override { return false; }
    bool IsValid() override { return true; }
    [[nodiscard]] int priority() const override { return PRIORITY; }
    [[nodiscard]] bool type() const override { return true; }
    std::string OfferScene() override { return {}; }
    // The scenes after which no interstitial is shown.
    std::set<std::string> ScenesList() override = 0;

    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    virtual bool CanBeShown(const std::string& current_scene);
    bool CanBeShown(const std::string& current_scene, const std::string& target_scene) override;
    virtual void OnShow(const std::string& current_scene) { (void)current_scene; }
};
}  // namespace Core

class PremiumInterAdBaseOffer : public ISceneOffer {
public:
    static constexpr int PRIORITY = -290;

    bool IsEmpty() override { return ScenesList().empty(); }
    bool IsValid() override { return true; }
    [[nodiscard]] int priority() const override { return PRIORITY; }
    [[nodiscard]] bool type() const override { return true; }
    std::string OfferScene() override { return {}; }
    // The only scenes after which the promo interstitial is shown.
    std::set<std::string> ScenesList() override = 0;

    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    virtual bool CanBeShown(const std::string& current_scene);
    bool CanBeShown(const std::string& current_scene, const std::string& target_scene) override;
    virtual void OnShow(const std::string& current_scene) { (void)current_scene; }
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
