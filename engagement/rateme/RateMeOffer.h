#pragma once
// The scene offer that turns a scene switch into the rate-me scene when the module's limits allow
// it, and lets the switch go on to its real target once the dialog has been answered or closed.
#include <set>
#include <string>

#include "framework/scenes/SceneOffer.h"

namespace RateMePlugin {

class RataMeBaseOffer : public Zelq::SceneManagement::SceneOfferBase {
public:
    static constexpr int PRIORITY = 50;
    static constexpr const char* LIMIT_WARNING = "Rate me dialogue display limits exceeded. Clear Player prefs to reset limits.";

    RataMeBaseOffer() { allowOnSameScene = true; }
    ~RataMeBaseOffer() override;

    [[nodiscard]] int priority() const override { return PRIORITY; }
    [[nodiscard]] bool type() const override { return true; }
    bool IsEmpty() override;
    using SceneOfferBase::CanBeShown;
    bool CanBeShown(const std::string& current_scene) override;
    Zelq::OfferReply OnShow(const std::string& current_scene) override;

    virtual bool ExtraConditions(const std::string& current_scene, const std::string& target_scene);
    virtual void OnShowDialog(const std::string& current_scene, const std::string& target_scene);
    virtual bool IsCanBeShown(const std::string& current_scene);

    // The hidden menu's line about the offer of this program.
    static void AddRateMeInfoToHiddenMenu(std::string& infoBuilder);
    static void RegisterHiddenMenu();

private:
    void OnCloseDialog(bool positive);
};

// Every second exit from one of the games below may bring the dialog.
class RateMeOffer final : public RataMeBaseOffer {
public:
    static constexpr int rate_us_interval = 2;
    static constexpr const char* CLASS_NAME = "RateMePlugin.RateMeOffer";

    RateMeOffer();
    std::set<std::string> rate_me_after_end;
    int rate_us_counter = 0;

    std::set<std::string> ScenesList() override { return rate_me_after_end; }
    std::string OfferScene() override;
    using RataMeBaseOffer::CanBeShown;
    bool CanBeShown(const std::string& current_scene) override;
    Zelq::OfferReply OnShow(const std::string& current_scene) override;
    [[nodiscard]] std::string ClassName() const override { return CLASS_NAME; }
};

}  // namespace RateMePlugin
