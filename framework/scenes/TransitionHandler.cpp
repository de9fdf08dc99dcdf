/*
 * Covers the screen, lets offers run, performs the load or other work, and uncovers the screen
 * again. IsValid queues NextFrameInit, which calls the handler's PrepareTransition; the callback
 * of the fade then reports the covered screen and either goes on to ContinueLoad or waits for an
 * ad to close. ContinueLoad starts the handler's LoadAction on the host, and that routine ends in
 * Complete. The flags loadState, loadStarted and stopped keep late or repeated callbacks from
 * running a step again. Callbacks and routines hold shared pointers to the handler, so it must be
 * owned by a shared_ptr before it is used.
 */
#include "framework/scenes/TransitionHandler.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Ascii.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/scenes/LoaderHooks.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/NextFrameCall.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq {

// The last return serves a number outside the enum, which the switch lets through.
std::string_view FadeTypeName(FadeType type) {
    switch (type) {
        case FadeType::Standard: return "Standard";
        case FadeType::FillAmount: return "FillAmount";
        case FadeType::Animation: return "Animation";
    }
    return "Standard";
}

namespace SceneManagement {
namespace {
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;

void Log(const std::string& m) { ZelqDebugExtensions::Log(ZelqDebug::SceneLoader, m); }
void Error(const std::string& m) { ZelqDebugExtensions::Error(ZelqDebug::SceneLoader, m); }
// The hooks are optional functions, so a caller tests the one it needs before calling it.
LoaderHooks& H() { return LoaderHooks::Get(); }

// A negative value asks for the duration from the settings: -1 gives transition_duration, while 0
// stays 0.
float Duration(float d) { return d < 0.0f ? ZelqSettings::settings().transition_duration : d; }

void ShowLoading() {
    if (H().showLoadingUI) H().showLoadingUI();
}
void HideLoading() {
    if (H().hideLoadingUI) H().hideLoadingUI();
}

// Starts the target's asynchronous load, falling back once to the first scene; empty when neither exists.
std::shared_ptr<Engine::AsyncOperation> StartSceneLoad(std::string& target) {
    Log("Load target scene: " + target);
    auto op = Engine::SceneManager::Exists(target) ? Engine::SceneManager::LoadSceneAsync(target) : nullptr;
    const std::string& first = ZelqSettings::settings().first_scene_name;
    // If "Maze" is missing, the first scene is tried in its place. When the target already is the
    // first scene there is nothing left to try, and the null operation goes back to the caller.
    if (!op && target != first) {
        // Written through the reference into the handler's target, because the load routines later
        // wait for that name to become the current scene. With the old name they would wait for a
        // scene that was never loaded.
        target = first;
        op = Engine::SceneManager::Exists(target) ? Engine::SceneManager::LoadSceneAsync(target) : nullptr;
    }
    return op;
}

// Unscaled time, so a changed game speed does not distort the measured load duration.
double Now() { return Engine::Time::unscaledTime(); }
}  // namespace

// ---- Base ----------------------------------------------------------------------------------------

TransitionHandler::TransitionHandler(std::string scene, float duration, FadeType type)
    : fade_out_duration(Duration(duration)),
      fade_in_duration(Duration(duration)),
      target_scene(std::move(scene)),
      fade_type(type) {}

TransitionHandler::~TransitionHandler() { UnsubscribeAdVisibility(); }

// Like the other setters, this returns the shared handler so that calls can be chained. IsValid
// only queues the start, so values set right after it still count.
std::shared_ptr<TransitionHandler> TransitionHandler::VisibleLoading(bool v) {
    visible_loading_ui = v;
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::FadeColor(Engine::Color c) {
    fade_color = c;
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::HandleILoadable(bool h) {
    handle_loadables = h;
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::FadeInDuration(float d) {
    fade_in_duration = Duration(d);
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::FadeOutDuration(float d) {
    fade_out_duration = Duration(d);
    return shared_from_this();
}
// Passing false silences only the loader's screen-obscured notice; the offers are still asked and
// the load still runs.
std::shared_ptr<TransitionHandler> TransitionHandler::AllowScreenObscuredEvent(bool allow) {
    Log("Set Wait of allowance to complete transition");
    allow_screen_obscured_event = allow;
    return shared_from_this();
}
// The base only stores the flag, which the load routines read again each frame before they
// complete. Handlers that hold an activatable operation override this to pass the change on to it.
std::shared_ptr<TransitionHandler> TransitionHandler::AllowSceneActivation(bool allow) {
    Log(std::string("Allow scene activation state changed to ") + (allow ? "True" : "False"));
    allow_done_transition = allow;
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::AnimationDuration(float d) {
    animation_duration = d;
    return shared_from_this();
}

// More than a test: on success it also queues the start of the transition. If it is called twice
// before the queue runs, NextFrameInit ignores the second start, because the first has already
// moved loadState on.
bool TransitionHandler::IsValid() {
    if (target_scene.empty() || target_scene == SceneLoaderBase::none_scene) {
        Error("Switch to Null scene is impossible!");
        return false;
    }
    if (loadStarted) {
        Error("The current transition is considered completed and cannot be reused.");
        return false;
    }
    loadState = loadStateWaitOfPrepare;
    // The queued action owns a reference, so the handler lives until its start even if the caller
    // drops its own.
    auto self = shared_from_this();
    NextFrameCall::Add(Engine::Action([self] { self->NextFrameInit(); }));
    return true;
}

void TransitionHandler::NextFrameInit() {
    if (loadState != loadStateWaitOfPrepare) {
        Log("The call init the scene transition, was ignored since init already started.");
        return;
    }
    loadState = loadStatePrepare;
    PrepareTransition();
}

void TransitionHandler::ScreenObscured() {
    if (allow_screen_obscured_event) SceneLoaderBase::ScreenObscured();
}

// Passes the handler's present target. Callers read target_scene again after the walk, so a
// redirect stored there is the scene that gets loaded.
OfferReply TransitionHandler::CheckAllOffers(const std::string& current) {
    return SceneLoaderBase::CheckAllOffers(current, target_scene);
}

void TransitionHandler::SubscribeAdVisibility() {
    if (!H().onFullscreenAdVisibility) {
        ContinueLoad();  // no ads state to wait for
        return;
    }
    // A weak pointer, since a strong one would let the subscription keep the handler alive after
    // the loader has let it go.
    std::weak_ptr<TransitionHandler> weak = shared_from_this();
    m_Unsubscribe = H().onFullscreenAdVisibility([weak](bool visible) {
        if (auto self = weak.lock()) self->ContinueLoadAfterAdsOfferDone(visible);
    });
}

void TransitionHandler::UnsubscribeAdVisibility() {
    // The member is emptied before the stored function runs, so a repeated or nested call finds
    // nothing to do. Complete and the destructor can therefore both call this.
    if (m_Unsubscribe) std::exchange(m_Unsubscribe, nullptr)();
}

// The notice comes with true when an ad opens and with false when it closes. Only the closing
// resumes the load, and the subscription is dropped first so that later ads no longer reach this
// handler.
void TransitionHandler::ContinueLoadAfterAdsOfferDone(bool adsVisible) {
    if (adsVisible) return;
    UnsubscribeAdVisibility();
    Log("Continue transition after all offers done");
    ContinueLoad();
}

void TransitionHandler::ContinueLoad() {
    if (loadStarted) {
        Log("The call to continue loading the scene, after processing the Scene Offers, was ignored since the load already "
            "started.");
        return;
    }
    if (stopped) return;  // a fade that finished after Stop must not start the dropped load
    Log("Start coroutine of Load scene resources");
    // Set before the routine starts, so a second call made while it is starting is already turned
    // away.
    loadStarted = true;
    // The routine is kept so that Stop can end it. Without a host hook nothing is started.
    if (H().startOnHost) loadAction = H().startOnHost(LoadAction());
}

// There is no offer scene to leave in the plain handlers; the offers handler overrides this to
// cover the screen again and go on.
void TransitionHandler::CompleteOffer(ISceneOffer*) {}

// Level 1 is fully covered and 0 uncovered. Standard uses the coloured screen fade, the other
// types the fill fade. If the needed hook is absent the callback runs at once, so the transition
// goes on without a visible fade instead of stalling.
void TransitionHandler::FadeIn(std::function<void()> callback) {
    if (fade_type == FadeType::Standard) {
        if (H().fadeScreen) return H().fadeScreen(1.0f, fade_in_duration, std::move(callback), fade_color);
    } else if (H().fadeFill) {
        return H().fadeFill(1.0f, fade_in_duration, std::move(callback), visible_loading_ui);
    }
    callback();
}

// No callback is passed: the transition counts as complete while the screen is still being
// uncovered.
void TransitionHandler::FadeOut() {
    if (fade_type == FadeType::Standard) {
        if (H().fadeScreen) H().fadeScreen(0.0f, fade_out_duration, nullptr, fade_color);
    } else if (H().fadeFill) {
        H().fadeFill(0.0f, fade_out_duration, nullptr, visible_loading_ui);
    }
}

// An empty runner means there is no resource routine to await; one frame is then given up instead.
Engine::Routine TransitionHandler::RunLoadables() {
    Engine::Routine runner = SceneLoaderBase::LoadResourcesAction();
    if (runner) co_await runner;
    else co_await Engine::NextFrame();
}

// The common end for a finished load, a failed one and Stop. The ad subscription goes first so
// that no late notice can reach a finished handler, and the loader is told last, once uncovering
// has begun.
void TransitionHandler::Complete() {
    UnsubscribeAdVisibility();
    if (H().ensureEventSystem) H().ensureEventSystem();
    if (visible_loading_ui) HideLoading();
    FadeOut();
    SceneLoaderBase::CompleteTransition();
}

// Acts on the handler the loader is running now, and does nothing when there is none.
void TransitionHandler::Stop() {
    auto running = SceneLoaderBase::GetTransitionHandler();
    if (!running) return;
    Log("Stop transition action");
    // Stopping the routine is not enough, because a fade callback or the empty-scene routine may
    // still be pending. Those check this flag and return.
    running->stopped = true;
    if (running->loadAction && H().stopOnHost) H().stopOnHost(running->loadAction);
    // The screen is uncovered without a fade, whatever duration was set.
    running->fade_out_duration = 0.0f;
    running->Complete();
}

// ---- Main ----------------------------------------------------------------------------------------

TransitionHandlerMain::TransitionHandlerMain(std::string scene, float duration, FadeType type)
    : TransitionHandler(std::move(scene), duration, type) {}

// Before the load has begun there is no operation, and the stored flag is applied when MainLoad
// creates one. Afterwards the change must reach the operation directly.
std::shared_ptr<TransitionHandler> TransitionHandlerMain::AllowSceneActivation(bool allow) {
    TransitionHandler::AllowSceneActivation(allow);
    if (operation) operation->SetAllowSceneActivation(allow);
    return shared_from_this();
}

void TransitionHandlerMain::PrepareTransition() {
    Log("Prepare default transition " + std::string(FadeTypeName(fade_type)));
    auto self = std::static_pointer_cast<TransitionHandlerMain>(shared_from_this());
    FadeIn([self] { self->ChangeScene(); });
}

// Runs when the cover is complete. Only ShowWithAds waits; Skipped and ShownNoAds both go straight
// on, the latter to whatever scene target_scene names by then.
void TransitionHandlerMain::ChangeScene() {
    if (stopped) return;
    ScreenObscured();
    OfferReply reply = CheckAllOffers(SceneLoaderBase::GetCurrentSceneName());
    if (reply == OfferReply::ShowWithAds) SubscribeAdVisibility();
    else ContinueLoad();
}

namespace {
// The target and the permission come in as functions because both can change during the load:
// StartSceneLoad may replace the target, and AllowSceneActivation may flip the flag. The plain
// values are copies taken at the start, so setters called later do not affect them. The self
// parameter lives in the coroutine frame and keeps the handler alive.
Engine::Routine MainLoad(std::shared_ptr<TransitionHandlerMain> self, bool visible, bool loadables, float animation,
                         std::function<void(std::shared_ptr<Engine::AsyncOperation>)> keep, std::function<std::string&()> target,
                         std::function<bool()> allowed, std::function<void()> complete) {
    (void)self;
    if (visible) ShowLoading();
    SceneLoaderBase::ChangeLoadProgress(0.01f);
    double start = Now();
    if (loadables) {
        Engine::Routine runner = SceneLoaderBase::LoadResourcesAction();
        if (runner) co_await runner;
        else co_await Engine::NextFrame();
    }
    auto op = StartSceneLoad(target());
    // Neither the target nor the first scene could be loaded.
    if (!op) {
        Engine::Log::Error("First scene " + target() + " are not found.");
        if (LoaderHooks::Get().showNoConnectionAboveFade) LoaderHooks::Get().showNoConnectionAboveFade();
        // Uncover and leave the loader idle, so later switches are still possible.
        complete();
        co_return;
    }
    // From here AllowSceneActivation can reach the operation; the next line applies a choice made
    // before it existed.
    keep(op);
    op->SetAllowSceneActivation(allowed());
    // The animation time is a minimum counted from before the resource loading, not an added
    // delay. With a duration of 3 and 1 second already spent, 2 more are waited; after 4 seconds
    // there is no wait. The scene load is already under way during this wait.
    double elapsed = Now() - start;
    if (animation > 0.0f && elapsed < animation) co_await Engine::WaitRealtime(static_cast<float>(animation - elapsed));
    while (!op->isDone()) {
        // Reported slightly ahead and capped: 0.4 becomes 0.45, and 0.98 becomes 1.
        SceneLoaderBase::ChangeLoadProgress(std::min(op->progress() + 0.05f, 1.0f));
        co_await Engine::NextFrame();
    }
    SceneLoaderBase::ChangeLoadProgress(1.0f);
    // A finished operation is not enough: the load must be allowed and the loader must name the
    // target as its current scene, in any letter case. Otherwise the screen could be uncovered too
    // early.
    while (!allowed() || !Engine::Ascii::EqualsIgnoreCase(SceneLoaderBase::GetCurrentSceneName(), target()))
        co_await Engine::NextFrame();
    complete();
}
}  // namespace

// The target is handed over as a reference to the member, so a fallback to the first scene is also
// seen by the handler.
Engine::Routine TransitionHandlerMain::LoadAction() {
    auto self = std::static_pointer_cast<TransitionHandlerMain>(shared_from_this());
    return MainLoad(
        self, visible_loading_ui, handle_loadables, animation_duration,
        [self](std::shared_ptr<Engine::AsyncOperation> op) { self->operation = std::move(op); },
        [self]() -> std::string& { return self->target_scene; }, [self] { return self->allow_done_transition; },
        [self] { self->Complete(); });
}

// ---- Via an empty scene --------------------------------------------------------------------------

TransitionViaEmpty::TransitionViaEmpty(std::string scene, FadeType type) : TransitionHandler(std::move(scene), -1.0f, type) {}

std::shared_ptr<TransitionHandler> TransitionViaEmpty::AllowSceneActivation(bool allow) {
    TransitionHandler::AllowSceneActivation(allow);
    if (operation) operation->SetAllowSceneActivation(allow);
    return shared_from_this();
}

void TransitionViaEmpty::PrepareTransition() {
    Log("Prepare transition via empty");
    auto self = std::static_pointer_cast<TransitionViaEmpty>(shared_from_this());
    FadeIn([self] { self->SceneFaded(); });
}

// The scene's name is saved now, because the empty scene soon becomes the active one. The saved
// name is needed both to unload the old scene and to ask the offers.
void TransitionViaEmpty::SceneFaded() {
    if (stopped) return;
    ScreenObscured();
    if (visible_loading_ui) ShowLoading();
    SceneLoaderBase::ChangeLoadProgress(0.01f);
    m_CurrentScene = SceneLoaderBase::GetCurrentSceneName();
    if (H().startOnHost) H().startOnHost(LoadEmptyScene());
}

Engine::Routine TransitionViaEmpty::LoadEmptyScene() {
    return LoadEmpty(std::static_pointer_cast<TransitionViaEmpty>(shared_from_this()));
}

Engine::Routine TransitionViaEmpty::LoadEmpty(std::shared_ptr<TransitionViaEmpty> self) {
    Log("Load empty scene");
    // Created before the old scene goes and made active at once, so there is an active scene
    // throughout the unload.
    Engine::Scene empty = Engine::SceneManager::CreateScene(SceneLoaderBase::none_scene);
    auto unload = Engine::SceneManager::UnloadSceneAsync(Engine::SceneManager::GetSceneByName(self->m_CurrentScene));
    Engine::SceneManager::SetActiveScene(empty);
    while (unload && !unload->isDone()) {
        // Unloading fills the first half of the bar: a progress of 0.6 is shown as 0.3. A null
        // operation skips the loop.
        SceneLoaderBase::ChangeLoadProgress(unload->progress() * 0.5f);
        co_await Engine::NextFrame();
    }
    // This routine is not stored in loadAction, so Stop cannot end it through the host; it has to
    // notice the flag itself.
    if (self->stopped) co_return;
    // Offers are asked only after the old scene is gone, unlike in the main handler, which asks
    // before any load or unload.
    OfferReply reply = self->CheckAllOffers(self->m_CurrentScene);
    if (reply == OfferReply::ShowWithAds) {
        if (H().setFadeAlpha) H().setFadeAlpha(0.0f);  // the ad plays over the empty scene
        self->SubscribeAdVisibility();
    } else {
        self->ContinueLoad();
    }
}

Engine::Routine TransitionViaEmpty::LoadAction() {
    return LoadViaEmpty(std::static_pointer_cast<TransitionViaEmpty>(shared_from_this()));
}

Engine::Routine TransitionViaEmpty::LoadViaEmpty(std::shared_ptr<TransitionViaEmpty> self) {
    {
        // Covers the screen again after an ad for which the alpha was set to 0. Without this the
        // load would be visible.
        if (H().setFadeAlpha) H().setFadeAlpha(1.0f);
        double start = Now();
        if (self->handle_loadables) co_await self->RunLoadables();
        auto op = StartSceneLoad(self->target_scene);
        if (!op) {
            Engine::Log::Error("First scene " + self->target_scene + " are not found.");
            if (H().showNoConnectionAboveFade) H().showNoConnectionAboveFade();
            self->Complete();
            co_return;
        }
        self->operation = op;
        op->SetAllowSceneActivation(self->allow_done_transition);
        double elapsed = Now() - start;
        if (self->animation_duration > 0.0f && elapsed < self->animation_duration)
            co_await Engine::WaitRealtime(static_cast<float>(self->animation_duration - elapsed));
        while (!op->isDone()) {
            // Continues above the unload's half: 0 is shown as 0.6 and 0.4 as 0.8, and from 0.8 on
            // the bar stays at 1.
            SceneLoaderBase::ChangeLoadProgress(std::min(op->progress() * 0.5f + 0.6f, 1.0f));
            co_await Engine::NextFrame();
        }
        SceneLoaderBase::ChangeLoadProgress(1.0f);
        while (!self->allow_done_transition || !SceneLoaderBase::IsSceneActive(self->target_scene)) co_await Engine::NextFrame();
        self->Complete();
    }
}

// ---- Cover without a scene change ----------------------------------------------------------------

SimulationTransitionHandler::SimulationTransitionHandler(Engine::Action screen_changed_, Engine::Action show_ads_,
                                                         float override_duration, FadeType type)
    : TransitionHandler(SceneLoaderBase::transition_simulation, override_duration, type),
      m_ShowAds(std::move(show_ads_)),
      m_ScreenChanged(std::move(screen_changed_)) {
    // Starting values for an opaque black cover without the loading display. They are set after
    // the base constructor, and the chained setters can still replace them.
    visible_loading_ui = false;
    handle_loadables = true;
    fade_color = {0, 0, 0, 1};
}

void SimulationTransitionHandler::PrepareTransition() {
    Log("Prepare simulation transition without change scene");
    auto self = std::static_pointer_cast<SimulationTransitionHandler>(shared_from_this());
    FadeIn([self] { self->ScreenGotObscured(); });
}

// With no ad to show, or one already on screen, the handler goes on without waiting.
void SimulationTransitionHandler::ScreenGotObscured() {
    if (stopped) return;
    ScreenObscured();
    bool adVisible = H().isFullscreenAdVisible && H().isFullscreenAdVisible();
    if (!m_ShowAds || adVisible) {
        ContinueLoad();
        return;
    }
    // Subscribed before the ad is requested, so that a notice sent during the request itself is
    // not missed.
    SubscribeAdVisibility();
    m_ShowAds();
}

namespace {
// A standard exception from the callback is logged and goes no further, so it does not break off
// the routine that called it. An empty action is allowed.
void RunScreenChanged(const Engine::Action& screen_changed) {
    Log("Simulation call Screen Changed event");
    if (!screen_changed) return;
    try {
        screen_changed();
    } catch (const std::exception& e) {
        ZelqDebugExtensions::Exception(ZelqDebug::SceneLoader, "On Screen Changed", e);
    }
}

// The shared tail of both cover-and-uncover handlers: loadables, the least duration, activation.
Engine::Routine CoverTail(bool loadables, bool visible, double start, float animation, std::function<bool()> allowed) {
    // The loading display appears only when resources are really waiting, so a short cover does
    // not flash it.
    if (loadables && SceneLoaderBase::IsResourcesAreWaiting()) {
        if (visible) ShowLoading();
        Engine::Routine runner = SceneLoaderBase::LoadResourcesAction();
        if (runner) co_await runner;
    }
    // The start comes from the caller, so earlier steps count towards the least duration: with a
    // duration of 2 and 0.5 seconds spent, 1.5 remain.
    double elapsed = Now() - start;
    if (animation > 0.0f && elapsed < animation) co_await Engine::WaitRealtime(static_cast<float>(animation - elapsed));
    while (!allowed()) co_await Engine::NextFrame();
}
}  // namespace

Engine::Routine SimulationTransitionHandler::LoadAction() {
    return Load(std::static_pointer_cast<SimulationTransitionHandler>(shared_from_this()));
}

Engine::Routine SimulationTransitionHandler::Load(std::shared_ptr<SimulationTransitionHandler> self) {
    // Built outside the co_await: g++ 12 may destroy non-trivial temporaries of an await twice.
    Engine::Routine tail = CoverTail(self->handle_loadables, self->visible_loading_ui, Now(), self->animation_duration,
                                     [self] { return self->allow_done_transition; });
    co_await tail;
    // The transition is completed before the callback runs, so the callback finds the loader
    // already told and cannot hold up the uncovering.
    self->Complete();
    RunScreenChanged(self->m_ScreenChanged);
}

void SimulationTransitionHandler::Complete() { TransitionHandler::Complete(); }

// ---- Cover with offers ---------------------------------------------------------------------------

SimulationTransitionOffersHandler::SimulationTransitionOffersHandler(std::string name, Engine::Action screen_changed_,
                                                                     float override_duration, FadeType type)
    : TransitionHandler(name, override_duration, type),
      m_ScreenChanged(std::move(screen_changed_)),
      m_TransitionName(std::move(name)) {
    // The base gets a copy of the name before the member takes it over, so target_scene and
    // m_TransitionName start out equal. A later difference shows that an offer has put its own
    // scene in target_scene.
    visible_loading_ui = false;
    handle_loadables = true;
    fade_color = {0, 0, 0, 1};
}

void SimulationTransitionOffersHandler::PrepareTransition() {
    Log("Prepare simulation transition without change scene");
    auto self = std::static_pointer_cast<SimulationTransitionOffersHandler>(shared_from_this());
    FadeIn([self] { self->ScreenGotObscured(); });
}

void SimulationTransitionOffersHandler::ScreenGotObscured() {
    if (stopped) return;
    ScreenObscured();
    // No real scene change takes place, so the transition's own name stands as the current scene
    // and the simulation name as the target.
    OfferReply reply = SceneLoaderBase::CheckAllOffers(m_TransitionName, SceneLoaderBase::transition_simulation);
    if (reply == OfferReply::Skipped) return ContinueLoad();
    if (reply == OfferReply::ShowWithAds) return SubscribeAdVisibility();
    if (visible_loading_ui) ShowLoading();
    Log("Load Offer scene: " + target_scene);
    // Reached only for ShownNoAds. The offer's scene is loaded on top of the present one, which
    // must still be there when the offer ends.
    operation = Engine::SceneManager::Exists(target_scene)
                    ? Engine::SceneManager::LoadSceneAsync(target_scene, Engine::LoadSceneMode::Additive)
                    : nullptr;
    // If the offer's scene cannot be loaded, the transition finishes as though nothing was
    // offered. m_OfferSceneLoaded is still unset here, so Load will not try to unload the scene.
    if (!operation) return ContinueLoad();
    // Blocks ContinueLoad while the offer's scene is loading; LoadOffer clears it when that scene
    // is up.
    loadStarted = true;
    if (H().startOnHost) loadAction = H().startOnHost(LoadOfferScene());
}

Engine::Routine SimulationTransitionOffersHandler::LoadOfferScene() {
    return LoadOffer(std::static_pointer_cast<SimulationTransitionOffersHandler>(shared_from_this()));
}

Engine::Routine SimulationTransitionOffersHandler::LoadOffer(std::shared_ptr<SimulationTransitionOffersHandler> self) {
    {
        // The whole duration is waited here, with no time already spent taken off; the load goes
        // on meanwhile.
        if (self->animation_duration > 0.0f) co_await Engine::WaitRealtime(self->animation_duration);
        while (!self->operation->isDone()) co_await Engine::NextFrame();
        self->m_OfferSceneLoaded = true;
        // The scene below keeps hearing; the offer's scene, loaded on top, must not hear twice.
        for (Engine::GameObject* root : self->operation->scene().GetRootGameObjects())
            if (auto* ears = root->GetComponent<Engine::AudioListener>()) {
                // Only root objects are searched, and the first listener found ends the search.
                ears->SetEnabled(false);
                break;
            }
        Engine::SceneManager::SetActiveScene(self->operation->scene());
        HideLoading();
        // This routine is about to end, so Stop must not be left holding it while the offer is on
        // screen.
        self->loadAction = {};
        self->loadStarted = false;  // ContinueLoad starts the final routine after the offer
        // Uncovers without calling Complete: the transition stays open until CompleteOffer is
        // called.
        self->FadeOut();
        if (H().ensureEventSystem) H().ensureEventSystem();
    }
}

// Covers the offer's scene before it is unloaded. If Stop comes during this fade, ContinueLoad
// sees the flag and starts nothing.
void SimulationTransitionOffersHandler::CompleteOffer(ISceneOffer*) {
    Log("Complete offer");
    auto self = std::static_pointer_cast<SimulationTransitionOffersHandler>(shared_from_this());
    FadeIn([self] { self->ContinueLoad(); });
}

Engine::Routine SimulationTransitionOffersHandler::LoadAction() {
    return Load(std::static_pointer_cast<SimulationTransitionOffersHandler>(shared_from_this()));
}

Engine::Routine SimulationTransitionOffersHandler::Load(std::shared_ptr<SimulationTransitionOffersHandler> self) {
    {
        // Taken before the unload, so the time spent removing the offer's scene counts towards the
        // least duration.
        double start = Now();
        // Only a scene that was really loaded is unloaded and waited for.
        if (self->target_scene != self->m_TransitionName && self->m_OfferSceneLoaded) {
            // Looked up by the redirected name; a scene that is already gone gives an invalid
            // handle, and the unload is skipped.
            Engine::Scene offerScene = Engine::SceneManager::GetSceneByName(self->target_scene);
            auto unload = offerScene.IsValid() ? Engine::SceneManager::UnloadSceneAsync(offerScene) : nullptr;
            while (unload && !unload->isDone()) co_await Engine::NextFrame();
        }
        // Must follow the unload, which still needs the offer's scene name. From here on the
        // handler carries its own name again.
        self->target_scene = self->m_TransitionName;
        Engine::Routine tail = CoverTail(self->handle_loadables, self->visible_loading_ui, start, self->animation_duration,
                                         [self] { return self->allow_done_transition; });
        co_await tail;
        if (H().logScreen) H().logScreen(self->m_TransitionName);
        self->Complete();
        // Runs last, whether an offer was shown or not, so the caller's callback comes after the
        // offer's scene has been removed.
        RunScreenChanged(self->m_ScreenChanged);
    }
}

void SimulationTransitionOffersHandler::Complete() { TransitionHandler::Complete(); }

}  // namespace SceneManagement
}  // namespace Zelq
