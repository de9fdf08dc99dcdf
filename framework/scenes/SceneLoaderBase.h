#pragma once
// Every change of scene goes through here. One transition runs at a time: while it runs every
// other request is refused. The loader keeps the previous scene and the scene an offer held back,
// raises the screen-obscured and load-progress events, and opens the first scene after "InitScene".
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "framework/events/SafeEvent.h"
#include "framework/scenes/Loadable.h"
#include "framework/scenes/SceneOffer.h"
#include "framework/scenes/TransitionMethod.h"

namespace Zelq::SceneManagement {

class TransitionHandler;

class SceneLoaderBase {
public:
    static constexpr const char* zero_scene = "InitScene";
    static constexpr const char* none_scene = "None";
    static constexpr const char* transition_simulation = "Simulation-Scene";

    // ---- Switching ----
    static std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene, float fade_duration = -1.0f);
    static std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene, float fade_duration,
                                                            Engine::LoadSceneMode mode);
    static std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene, TransitionMethod method,
                                                            float fade_duration, Engine::LoadSceneMode mode);
    static std::shared_ptr<TransitionHandler> SwitchViaEmpty(const std::string& target_scene);
    static std::shared_ptr<TransitionHandler> SimulateTransition(Engine::Action on_screen_obscured, Engine::Action show_ads,
                                                                 float override_duration = -1.0f);
    static std::shared_ptr<TransitionHandler> SimulateTransition(const std::string& name, Engine::Action on_screen_obscured,
                                                                 float override_duration = -1.0f);
    static std::shared_ptr<TransitionHandler> ApplyTransition(std::shared_ptr<TransitionHandler> handler);
    static bool IsLoadingLevel();
    static std::shared_ptr<TransitionHandler> GetTransitionHandler();
    static void CompleteTransition();
    static void SwithToFirstScene();

    // ---- Scenes ----
    static std::string GetCurrentSceneName();
    static std::string GetStringCurrentScene() { return GetCurrentSceneName(); }
    static std::string GetTargetSceneName();
    static void SetTargetScene(const std::string& scene);
    static std::string GetPreviousSceneName();
    static std::string GetSuspendedSceneName();
    static bool IsSceneActive(const std::string& scene_name);
    static bool IsSceneLoaded(const std::string&) { return false; }
    static std::string first_scene();
    static float transition_duration();

    // ---- Events ----
    static SafeEvent<Engine::Action>& OnScreenObscured();
    static Engine::Event<float>& OnLoadProgressChange();
    static void ScreenObscured();
    static void ChangeLoadProgress(float percent);

    // The start-up hook run after the first scene loads.
    static void StaticAwake();

    // ---- Loadables ----
    static void AddLoadable(const std::shared_ptr<ILoadable>& loadable);
    static void RemoveLoadable(const std::shared_ptr<ILoadable>& loadable);
    static void RemoveLoadable(const std::string& identifier);
    template <class T>
    static std::shared_ptr<T> FindLoadable() {
        for (auto& l : LoadableList())
            if (auto t = std::dynamic_pointer_cast<T>(l)) return t;
        return nullptr;
    }
    static bool IsResourcesAreWaiting();
    // A runner over the pending list when something waits, else an empty routine.
    static Engine::Routine LoadResourcesAction();
    static std::list<std::shared_ptr<ILoadable>>& LoadableList();

    // ---- Offers ----
    static std::vector<std::shared_ptr<ISceneOffer>>* OffersList();
    static void AddOffer(const std::shared_ptr<ISceneOffer>& offer);
    static void RemoveOffer(const ISceneOffer* offer);
    template <class T>
    static void RemoveOffers() {
        RemoveOffersIf([](ISceneOffer* o) { return dynamic_cast<T*>(o) != nullptr; });
    }
    template <class T>
    static std::shared_ptr<T> FindOffer() {
        EnsureOffers();
        for (auto& o : *OffersList())
            if (auto t = std::dynamic_pointer_cast<T>(o)) return t;
        return nullptr;
    }
    static void InitializeSceneOffers();
    static int GetOfferToShow(const std::string& current_scene, const std::string& target_scene);
    // By value: an offer that redirects the switch changes the transition's target under the walk.
    static OfferReply CheckAllOffers(std::string current_scene, std::string target_scene);
    static bool TrySetPreviousSceneName(const std::string& scene);
    static int SortByPriority(const ISceneOffer& x, const ISceneOffer& y);
    static void LogOffer(int index, const std::string& message);
    [[nodiscard]] static int priority();

    // The marked offer classes: one instance of each is made when the list is first built.
    using OfferFactory = std::function<std::shared_ptr<ISceneOffer>()>;
    static void RegisterOfferClass(std::string className, OfferFactory factory);

    // For the cover-and-uncover handlers and tests.
    static void SetSuspendedScene(const std::string& scene);

private:
    static void EnsureOffers();
    static void RemoveOffersIf(const std::function<bool(ISceneOffer*)>& match);
    static std::shared_ptr<TransitionHandler> MakeMain(const std::string& target, float duration);
};

}  // namespace Zelq::SceneManagement
