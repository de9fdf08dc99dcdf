/*
 * Turns Scenes values into the scene names that SceneLoaderBase works with and passes each request
 * on, so the one-at-a-time rule and the running handler stay in the base. The scene-loaded event
 * runs the other way: the engine reports the old and new active scene, both names are parsed into
 * Scenes values, and the listeners get the pair. The listeners and the engine hook share one
 * resettable state.
 */
#include "framework/scenes/SceneLoader.h"

#include <vector>

#include "engine/core/Reset.h"

namespace Zelq {
namespace {
struct State {
    std::vector<SceneLoader::OnSceneLoadedDelegate> listeners;
    Engine::Subscription engineHook;
};
State& S() {
    static Engine::ClassWide<State> s([](auto& s) {
        // Both are reset together: AddOnSceneLoaded hooks the engine only when the list is empty,
        // so a list left filled without a hook would stay silent.
        s.engineHook.Reset();
        s.listeners.clear();
    });
    return *s;
}
void OnActiveSceneChanged(Engine::Scene from, Engine::Scene to) {
    Scenes f = ParseScene(from.name()), t = ParseScene(to.name());
    auto copy = S().listeners;  // listeners may unsubscribe while they run
    // A listener removed by an earlier one still gets this call, and one added during the walk
    // waits for the next change.
    for (auto& l : copy) l(f, t);
}
}  // namespace

Scenes SceneLoader::GetCurrentScene() { return ParseScene(GetCurrentSceneName()); }

std::shared_ptr<SceneManagement::TransitionHandler> SceneLoader::SwitchToScene(Scenes target, float fade_duration) {
    return SceneLoaderBase::SwitchToScene(std::string(SceneName(target)), fade_duration);
}
std::shared_ptr<SceneManagement::TransitionHandler> SceneLoader::SwitchToScene(Scenes target, float fade_duration,
                                                                               Engine::LoadSceneMode mode) {
    return SceneLoaderBase::SwitchToScene(std::string(SceneName(target)), fade_duration, mode);
}
std::shared_ptr<SceneManagement::TransitionHandler> SceneLoader::SwitchToScene(Scenes target,
                                                                               SceneManagement::TransitionMethod method,
                                                                               float fade_duration, Engine::LoadSceneMode mode) {
    return SceneLoaderBase::SwitchToScene(std::string(SceneName(target)), method, fade_duration, mode);
}

std::shared_ptr<SceneManagement::TransitionHandler> SceneLoader::SimulateTransition(Engine::Action on_screen_obscured,
                                                                                    bool show_ads, float override_duration) {
    Engine::Action ads;
    // With no interstitial ready the action stays empty, and the base then keeps the standard
    // fade.
    if (show_ads && AdsManager::IsAdReady(ADS::AdTypeFlags::Interstitial))
        ads = Engine::Action::Function(&AdsManager::ShowInterstitial, "AdsManager.ShowInterstitial");
    return SceneLoaderBase::SimulateTransition(std::move(on_screen_obscured), std::move(ads), override_duration);
}

void SceneLoader::OverrideBannerSettings(std::optional<bool> visible, BannerPosition pos) {
    // The position is applied even when `visible` has no value; the banner's shown or hidden state
    // is then left alone.
    AdsManager::SetBannerPosition(pos);
    if (!visible) return;
    if (*visible) AdsManager::ShowSmallBanner();
    else AdsManager::HideSmallBanner();
}

void SceneLoader::AddOnSceneLoaded(const OnSceneLoadedDelegate& listener) {
    if (!listener) return;
    auto& s = S();
    if (s.listeners.empty())
        s.engineHook = Engine::SceneManager::activeSceneChanged().Subscribe(
            Engine::Delegate<Engine::Scene, Engine::Scene>::Function(&OnActiveSceneChanged));
    // Duplicates are kept: a listener added twice is called twice per change and needs two
    // removals.
    s.listeners.push_back(listener);
}

void SceneLoader::RemoveOnSceneLoaded(const OnSceneLoadedDelegate& listener) {
    auto& s = S();
    auto it = std::find(s.listeners.begin(), s.listeners.end(), listener);
    if (it == s.listeners.end()) return;
    s.listeners.erase(it);
    if (s.listeners.empty()) s.engineHook.Reset();
}

}  // namespace Zelq
