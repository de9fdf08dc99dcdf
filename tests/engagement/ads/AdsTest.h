#pragma once
// The ads layer against the mediation stand-in: a 1600×800 screen (2 px a banner point), a few
// scenes to switch between, quick scripted loads and shows, and the ADS channel on so its plain
// lines can be checked. Frames last 0.1 s unless a test says otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engagement/ads/AdsManager.h"
#include "engagement/ads/banner/BaseBannerLifecycle.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/services/ads/Mediation.h"
#include "framework/adsstate/AdsInterop.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/ZelqSettings.h"
#include "support/EngineTest.h"

namespace AdsTesting {

inline constexpr float FRAME = 0.1f;
inline constexpr float LOAD = 0.3f;  // every kind loads this long
inline constexpr float SHOW = 1.0f;  // a full-screen ad stays this long

inline void RunFrames(int n, float seconds = FRAME) {
    for (int i = 0; i < n; ++i) Engine::Frame::Run(seconds);
}
inline void RunFor(float seconds) { RunFrames(static_cast<int>(seconds / FRAME + 0.5f)); }

// The call log's lines whose "call" or "event" is `name`.
inline std::vector<nlohmann::json> LogLines(const std::string& name) {
    std::vector<nlohmann::json> out;
    for (auto& line : Engine::Ads::StandIn::CallLogLines()) {
        auto j = nlohmann::json::parse(line);
        if (j.value("call", "") == name || j.value("event", "") == name) out.push_back(j);
    }
    return out;
}

// Whether the stand-in draws a banner panel now.
inline bool BannerPanelShown() {
    auto* root = Engine::GameObject::Find("AdsMediationOverlay");
    if (!root) return false;
    for (auto& child : root->children())
        if (child->name() == "Banner" && child->activeSelf()) return true;
    return false;
}

class AdsTest : public ZelqTest::EngineTest {
protected:
    using AdsManager = Zelq::ADS::AdsManager;
    using AdType = Engine::Ads::AdType;
    using AdPosition = Engine::Ads::AdPosition;

    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(1600, 800);
        for (const char* name : {"InitScene", "MainMenu", "Maze", "Puzzle", "Painter", "Fireworks", "RateMeScene", "HomeADSBox",
                                 "MenuCutScene", "NeonPainting", "PianoPlayMelody"})
            Engine::SceneManager::Register(name, [name] { Engine::GameObject::Create(std::string("in ") + name); });
        Engine::SceneManager::LoadSceneImmediate("Maze");
        Zelq::ZelqSettings::Set(Zelq::ZelqSettingsData{});
        auto& script = Engine::Ads::StandIn::Scripted();
        for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::Rewarded})
            script.Of(t) = {.loadDelay = LOAD, .showDuration = SHOW, .network = "Net"};
        Engine::Ads::StandIn::CurrentPreset() = {};
        Engine::Ads::Settings::SetTaggedAudience(Engine::Ads::Audience::Children);
        Engine::Ads::Settings::SetUserConsent(Engine::Ads::ConsentStatus::Undefined);
        Engine::Ads::Settings::SetInterstitialInterval(0);
        Zelq::Utility::ZelqDebugExtensions::SetEnabled(Zelq::Utility::ZelqDebug::ADS, true);
    }

    // The managers made and every kind loaded.
    void CreateManagers() {
        AdsManager::CreateManager();
        RunFor(LOAD + 2 * FRAME);
    }
    bool LogHas(const std::string& text) { return Logs().Contains(text); }
};

}  // namespace AdsTesting
