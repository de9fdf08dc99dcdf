#pragma once
// The game side's scene facade: switches by the Scenes enumeration, a scene-loaded event with
// (from, to) as scenes, a screen cover that can show an interstitial, and the banner override.
#include <optional>

#include "framework/ads/AdsManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/Scenes.h"

namespace Zelq {

class SceneLoader : public SceneManagement::SceneLoaderBase {
public:
    using OnSceneLoadedDelegate = Engine::Delegate<Scenes, Scenes>;
    using SceneManagement::SceneLoaderBase::SimulateTransition;
    using SceneManagement::SceneLoaderBase::SwitchToScene;

    static Scenes GetCurrentScene();
    static std::shared_ptr<SceneManagement::TransitionHandler> SwitchToScene(Scenes target, float fade_duration = -1.0f);
    static std::shared_ptr<SceneManagement::TransitionHandler> SwitchToScene(Scenes target, float fade_duration,
                                                                             Engine::LoadSceneMode mode);
    static std::shared_ptr<SceneManagement::TransitionHandler> SwitchToScene(Scenes target,
                                                                             SceneManagement::TransitionMethod method,
                                                                             float fade_duration, Engine::LoadSceneMode mode);
    // With show_ads and an interstitial ready, the cover shows it.
    static std::shared_ptr<SceneManagement::TransitionHandler> SimulateTransition(Engine::Action on_screen_obscured,
                                                                                  bool show_ads, float override_duration = -1.0f);
    static void OverrideBannerSettings(std::optional<bool> visible, BannerPosition pos);

    // Subscribing the first listener hooks the engine's active-scene change; removing the last unhooks it.
    static void AddOnSceneLoaded(const OnSceneLoadedDelegate& listener);
    static void RemoveOnSceneLoaded(const OnSceneLoadedDelegate& listener);
};

}  // namespace Zelq
