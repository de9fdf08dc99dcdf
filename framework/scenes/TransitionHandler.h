#pragma once
// One request of the scene loader, from the first frame of the fade-in to the start of the
// fade-out. Configured with fluent setters in the frame of the request; used once.
//
// Course of a main switch requested in frame N:
//   N      the request is validated and registered; NextFrameInit is queued
//   N+1    the fade-in starts
//   ...    one step after full cover: screen-obscured event, offer walk, then (unless an ad shows)
//          the load routine's first part in the same frame: loading interface, progress 0.01
//   ...    loadables (or one frame), the asynchronous scene load, progress min(p + 0.05, 1)
//   done   progress 1, loading interface hidden, fade-out started, loader idle
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "framework/scenes/SceneOffer.h"

namespace Zelq {

// Standard is the alpha fade, FillAmount the wipe; Animation has no fade of its own.
enum class FadeType : int { Standard = 0, FillAmount = 1, Animation = 2 };
std::string_view FadeTypeName(FadeType type);

namespace SceneManagement {

class TransitionHandler : public std::enable_shared_from_this<TransitionHandler> {
public:
    static constexpr uint8_t loadStateAwake = 0, loadStateWaitOfPrepare = 1, loadStatePrepare = 2;

    TransitionHandler(std::string scene, float duration, FadeType fade_type);
    virtual ~TransitionHandler();

    std::shared_ptr<TransitionHandler> VisibleLoading(bool visible_loading_ui);
    std::shared_ptr<TransitionHandler> FadeColor(Engine::Color fade_color);
    std::shared_ptr<TransitionHandler> HandleILoadable(bool handle_all_resources);
    std::shared_ptr<TransitionHandler> FadeInDuration(float in_fade);
    std::shared_ptr<TransitionHandler> FadeOutDuration(float out_fade);
    std::shared_ptr<TransitionHandler> AllowScreenObscuredEvent(bool allow);
    virtual std::shared_ptr<TransitionHandler> AllowSceneActivation(bool allow);
    std::shared_ptr<TransitionHandler> AllowSceneActivation() { return AllowSceneActivation(true); }
    std::shared_ptr<TransitionHandler> AnimationDuration(float duration);

    [[nodiscard]] bool IsSceneActivationAllowed() const { return allow_done_transition; }
    bool IsValid();
    void NextFrameInit();
    void ScreenObscured();
    OfferReply CheckAllOffers(const std::string& current_scene);
    void ContinueLoadAfterAdsOfferDone(bool adsVisible);
    void ContinueLoad();
    virtual void CompleteOffer(ISceneOffer* sceneOffer);
    // Ends the running transition at once: its routine stops and the cover disappears.
    static void Stop();

    [[nodiscard]] virtual std::string ClassName() const = 0;
    [[nodiscard]] const std::string& target() const { return target_scene; }
    void SetTarget(const std::string& scene) { target_scene = scene; }
    [[nodiscard]] FadeType fadeType() const { return fade_type; }
    [[nodiscard]] float fadeInDuration() const { return fade_in_duration; }
    [[nodiscard]] float fadeOutDuration() const { return fade_out_duration; }
    [[nodiscard]] uint8_t state() const { return loadState; }

protected:
    virtual void PrepareTransition() = 0;
    virtual Engine::Routine LoadAction() = 0;
    virtual void Complete();

    void FadeIn(std::function<void()> callback);
    void FadeOut();
    // Waits for the loadable runner, or one frame when nothing waits.
    Engine::Routine RunLoadables();
    void SubscribeAdVisibility();
    void UnsubscribeAdVisibility();

    float fade_out_duration;
    float fade_in_duration;
    float animation_duration = 0.0f;
    bool visible_loading_ui = true;
    bool handle_loadables = true;
    bool allow_screen_obscured_event = true;
    Engine::Color fade_color{0, 0, 0, 0};
    std::string target_scene;
    uint8_t loadState = loadStateAwake;
    bool allow_done_transition = true;
    Engine::RoutineHandle loadAction;
    bool loadStarted = false;  // set with loadAction; a handler that ever had one counts as used
    bool stopped = false;      // Stop ran: a late fade callback must not start the dropped load
    FadeType fade_type;
    std::shared_ptr<Engine::AsyncOperation> operation;
    std::function<void()> m_Unsubscribe;
};

class TransitionHandlerMain final : public TransitionHandler {
public:
    TransitionHandlerMain(std::string scene, float duration, FadeType fade_type);
    std::shared_ptr<TransitionHandler> AllowSceneActivation(bool allow) override;
    [[nodiscard]] std::string ClassName() const override { return "TransitionHandlerMain"; }

protected:
    void PrepareTransition() override;
    Engine::Routine LoadAction() override;

private:
    void ChangeScene();
};

class TransitionViaEmpty final : public TransitionHandler {
public:
    TransitionViaEmpty(std::string scene, FadeType fade_type);
    std::shared_ptr<TransitionHandler> AllowSceneActivation(bool allow) override;
    [[nodiscard]] std::string ClassName() const override { return "TransitionViaEmpty"; }

protected:
    void PrepareTransition() override;
    Engine::Routine LoadAction() override;

private:
    void SceneFaded();
    Engine::Routine LoadEmptyScene();
    static Engine::Routine LoadEmpty(std::shared_ptr<TransitionViaEmpty> self);
    static Engine::Routine LoadViaEmpty(std::shared_ptr<TransitionViaEmpty> self);
    std::string m_CurrentScene;
};

class SimulationTransitionHandler final : public TransitionHandler {
public:
    SimulationTransitionHandler(Engine::Action screen_changed, Engine::Action show_ads, float override_duration,
                                FadeType fade_type);
    [[nodiscard]] std::string ClassName() const override { return "SimulationTransitionHandler"; }

protected:
    void PrepareTransition() override;
    Engine::Routine LoadAction() override;
    void Complete() override;

private:
    void ScreenGotObscured();
    static Engine::Routine Load(std::shared_ptr<SimulationTransitionHandler> self);
    Engine::Action m_ShowAds;
    Engine::Action m_ScreenChanged;
};

class SimulationTransitionOffersHandler final : public TransitionHandler {
public:
    SimulationTransitionOffersHandler(std::string transition_name, Engine::Action screen_changed, float override_duration,
                                      FadeType fade_type);
    void CompleteOffer(ISceneOffer* sceneOffer) override;
    [[nodiscard]] std::string ClassName() const override { return "SimulationTransitionOffersHandler"; }

protected:
    void PrepareTransition() override;
    Engine::Routine LoadAction() override;
    void Complete() override;

private:
    void ScreenGotObscured();
    Engine::Routine LoadOfferScene();
    static Engine::Routine LoadOffer(std::shared_ptr<SimulationTransitionOffersHandler> self);
    static Engine::Routine Load(std::shared_ptr<SimulationTransitionOffersHandler> self);
    Engine::Action m_ScreenChanged;
    std::string m_TransitionName;
    bool m_OfferSceneLoaded = false;
};

}  // namespace SceneManagement
}  // namespace Zelq
