/*
 * Keeps at most one running scene transition, together with the offers and loadables around it. A
 * request picks a fade, builds a handler and passes it to ApplyTransition, which stores it until
 * CompleteTransition drops it; requests made in between get the running handler back. Offers are
 * sorted by rising priority and walked from the end, so the highest is asked first, and one that
 * takes over the switch can leave the real target behind as the suspended scene. All this sits in
 * one resettable state, while the registered offer classes live outside it.
 */
#include "framework/scenes/SceneLoaderBase.h"

#include <algorithm>

#include "engine/core/Ascii.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/StartupHooks.h"
#include "engine/routine/Routine.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/scenes/LoaderHooks.h"
#include "framework/scenes/TransitionHandler.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq::SceneManagement {
namespace {
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;

struct OfferClass {
    std::string name;
    SceneLoaderBase::OfferFactory factory;
};

struct State {
    std::list<std::shared_ptr<ILoadable>> loadables;
    // Null means the list was never built, so EnsureOffers builds it. An empty list counts as
    // built and is not made again.
    std::unique_ptr<std::vector<std::shared_ptr<ISceneOffer>>> offers;
    // Written by ChooseFade in children-audience mode and read by CheckAllOffers, so that the
    // offer asked during the switch matches the fade already chosen for it.
    int priority = 0;
    SafeEvent<Engine::Action> screenObscured;
    Engine::Event<float> loadProgress;
    // The target an offer held back. SceneOfferExtension::CompleteOffer switches to it when no
    // transition is running.
    std::string suspended;
    std::string previous = "None";
    std::shared_ptr<TransitionHandler> running;
};
State& S() {
    static Engine::ClassWide<State> s([](auto& s) {
        s.loadables.clear();
        s.offers.reset();
        s.priority = 0;
        s.screenObscured.Clear();
        s.loadProgress.RemoveAllListeners();
        s.suspended.clear();
        s.previous = "None";
        s.running.reset();
    });
    return *s;
}
// This list is not part of State, so registrations survive a reset and the offers can be built
// from them again. As a function-local static it also exists as soon as the first registration
// needs it, whatever the order of static initialisation.
std::vector<OfferClass>& OfferClasses() {
    static std::vector<OfferClass> v;
    return v;
}

void Log(const std::string& m) { ZelqDebugExtensions::Log(ZelqDebug::SceneLoader, m); }
void Error(const std::string& m) { ZelqDebugExtensions::Error(ZelqDebug::SceneLoader, m); }

bool ChildrenAudience() {
    auto& h = LoaderHooks::Get().isChildrenAudience;
    // An unset hook counts as a normal audience.
    return h && h();
}

// The fade type of a request: in children-audience mode the ad offer that can be shown now is
// chosen first, and a negative priority (an ad) selects the wipe.
FadeType ChooseFade() {
    if (!ChildrenAudience()) return FadeType::Standard;
    // The target is passed as an empty string because this function does not know it. The call
    // also drops invalid offers from the list, even when the request itself is refused later.
    int p = SceneLoaderBase::GetOfferToShow(SceneLoaderBase::GetCurrentSceneName(), "");
    // A request that will be refused must not change the priority the running switch relies on.
    if (!SceneLoaderBase::IsLoadingLevel()) S().priority = p;
    // An offer of priority -5 gives the wipe. With nothing to show the result is 0, which gives
    // the standard fade.
    return p < 0 ? FadeType::FillAmount : FadeType::Standard;
}
}  // namespace

// ---- Switching ---------------------------------------------------------------------------------

std::shared_ptr<TransitionHandler> SceneLoaderBase::MakeMain(const std::string& target, float duration) {
    // The fade must be chosen before ApplyTransition: once the new handler is stored,
    // IsLoadingLevel is true and ChooseFade would no longer save the priority.
    FadeType fade = ChooseFade();
    return ApplyTransition(std::make_shared<TransitionHandlerMain>(target, duration, fade));
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchToScene(const std::string& target, float fade_duration) {
    return MakeMain(target, fade_duration);
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchToScene(const std::string& target, float fade_duration,
                                                                  Engine::LoadSceneMode) {
    return MakeMain(target, fade_duration);  // the target is always loaded as the single scene
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchToScene(const std::string& target, TransitionMethod method,
                                                                  float fade_duration, Engine::LoadSceneMode) {
    // Default is resolved first, so that a None coming from the settings also sets the duration to
    // 0 on the next line.
    if (method == TransitionMethod::Default) method = ZelqSettings::settings().transition_method;
    if (method == TransitionMethod::None) fade_duration = 0.0f;
    return MakeMain(target, fade_duration);
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchViaEmpty(const std::string& target) {
    FadeType fade = ChooseFade();
    return ApplyTransition(std::make_shared<TransitionViaEmpty>(target, fade));
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SimulateTransition(Engine::Action on_screen_obscured, Engine::Action show_ads,
                                                                       float override_duration) {
    // Here the caller's ad action decides the fade. No offer is asked, so the stored priority
    // stays as it was.
    FadeType fade = show_ads && ChildrenAudience() ? FadeType::FillAmount : FadeType::Standard;
    return ApplyTransition(std::make_shared<SimulationTransitionHandler>(std::move(on_screen_obscured), std::move(show_ads),
                                                                         override_duration, fade));
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SimulateTransition(const std::string& name, Engine::Action on_screen_obscured,
                                                                       float override_duration) {
    FadeType fade = ChooseFade();
    return ApplyTransition(
        std::make_shared<SimulationTransitionOffersHandler>(name, std::move(on_screen_obscured), override_duration, fade));
}

// A non-null result does not prove that the request was accepted: during a transition it is the
// handler already running, not the one passed in. With nothing running, a null or invalid handler
// gives null.
std::shared_ptr<TransitionHandler> SceneLoaderBase::ApplyTransition(std::shared_ptr<TransitionHandler> handler) {
    auto& s = S();
    if (s.running) {
        Error("There is still a transition to the scene, so the next transition is impossible!");
        return s.running;
    }
    if (handler && handler->IsValid()) {
        s.running = handler;
        Log("Apply " + handler->ClassName() + ": " + handler->target());
    }
    return s.running;
}

bool SceneLoaderBase::IsLoadingLevel() { return S().running != nullptr; }
std::shared_ptr<TransitionHandler> SceneLoaderBase::GetTransitionHandler() { return S().running; }

// Emptying the slot is what lets the next request through. With nothing running the call has no
// effect, and anyone who holds the shared pointer keeps the old handler alive.
void SceneLoaderBase::CompleteTransition() {
    auto& s = S();
    if (s.running) Log("Complete " + s.running->ClassName() + ": " + s.running->target());
    s.running.reset();
}

void SceneLoaderBase::SwithToFirstScene() { SwitchToScene(first_scene(), -1.0f); }

// ---- Scenes ------------------------------------------------------------------------------------

std::string SceneLoaderBase::GetCurrentSceneName() { return Engine::SceneManager::GetActiveScene().name(); }

// During a transition this is the handler's target at that moment, which an offer may have changed
// through SetTargetScene. At rest the active scene stands in for it.
std::string SceneLoaderBase::GetTargetSceneName() { return S().running ? S().running->target() : GetCurrentSceneName(); }

void SceneLoaderBase::SetTargetScene(const std::string& scene) {
    if (!S().running) {
        Engine::Log::Error("You can set the target scene only when switching the scene transition.");
        return;
    }
    S().running->SetTarget(scene);
}

std::string SceneLoaderBase::GetPreviousSceneName() { return S().previous; }
std::string SceneLoaderBase::GetSuspendedSceneName() { return S().suspended; }
void SceneLoaderBase::SetSuspendedScene(const std::string& scene) { S().suspended = scene; }

bool SceneLoaderBase::IsSceneActive(const std::string& scene_name) {
    Engine::Scene active = Engine::SceneManager::GetActiveScene();
    if (Engine::Ascii::EqualsIgnoreCase(active.name(), scene_name)) return true;
    // The scene with build index 0 also answers to "None", in any letter case, whatever its real
    // name is.
    return active.buildIndex() == 0 && Engine::Ascii::EqualsIgnoreCase(scene_name, none_scene);
}

std::string SceneLoaderBase::first_scene() { return ZelqSettings::settings().first_scene_name; }
float SceneLoaderBase::transition_duration() { return ZelqSettings::settings().transition_duration; }

// ---- Events ------------------------------------------------------------------------------------

SafeEvent<Engine::Action>& SceneLoaderBase::OnScreenObscured() { return S().screenObscured; }
Engine::Event<float>& SceneLoaderBase::OnLoadProgressChange() { return S().loadProgress; }

void SceneLoaderBase::ScreenObscured() {
    Log("Call Screen Obscured event");
    S().screenObscured.Invoke();
}

void SceneLoaderBase::ChangeLoadProgress(float percent) {
    if (S().loadProgress.Count() == 0) return;
    try {
        // A standard exception from a listener is logged and ends here, so it does not reach the
        // code that reports the progress.
        S().loadProgress.Invoke(percent);
    } catch (const std::exception& e) {
        ZelqDebugExtensions::Exception(ZelqDebug::SceneLoader, "OnLoadProgressChange", e);
    }
}

// ---- Start-up ----------------------------------------------------------------------------------

namespace {
Engine::Routine SwitchAtEndOfFrame() {
    co_await Engine::EndOfFrame();
    SceneLoaderBase::SwithToFirstScene();
}
}  // namespace

void SceneLoaderBase::StaticAwake() {
    AwakeStatic::Done(typeid(SceneLoaderBase));
    // Only a start in "InitScene" leads on to the first scene. When the game is started in some
    // other scene, it stays there.
    if (GetCurrentSceneName() == zero_scene) {
        auto& start = LoaderHooks::Get().startOnHost;
        start(SwitchAtEndOfFrame());
    }
}

}  // namespace Zelq::SceneManagement

// ---- Offers ------------------------------------------------------------------------------------

namespace Zelq::SceneManagement {

// The class name is the key: registering it again swaps the factory in place and keeps its
// position, so one class never yields two offers in a build. A list that is already built does not
// change until InitializeSceneOffers runs again.
void SceneLoaderBase::RegisterOfferClass(std::string className, OfferFactory factory) {
    auto& v = OfferClasses();
    for (auto& c : v)
        if (c.name == className) {
            c.factory = std::move(factory);
            return;
        }
    v.push_back({std::move(className), std::move(factory)});
}

namespace {
void Sort(std::vector<std::shared_ptr<ISceneOffer>>& list) {
    // Priorities 5, -3, 0 become -3, 0, 5 and are then asked as 5, 0, -3. The sort is stable, so
    // among equal priorities the one added last stays last and is asked first.
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a->priority() < b->priority(); });
}
}  // namespace

void SceneLoaderBase::InitializeSceneOffers() {
    // The new list is built aside and replaces the old one at the end, so running this again also
    // discards offers that came in through AddOffer.
    auto list = std::make_unique<std::vector<std::shared_ptr<ISceneOffer>>>();
    list->reserve(4);
    for (auto& cls : OfferClasses()) {
        // The try block is inside the loop so that one failing factory costs only its own offer.
        try {
            auto offer = cls.factory ? cls.factory() : nullptr;
            if (!offer) {
                Engine::Log::Error("Offer " + cls.name + " are not ISceneOffer");
                continue;
            }
            // IsEmpty may have effects of its own: a sleep offer can set the screen time-out there
            // before it is left out.
            if (offer->IsEmpty()) continue;
            list->push_back(std::move(offer));
        } catch (const std::exception& e) {
            ZelqDebugExtensions::Exception(ZelqDebug::SceneLoader, "create offer", e);
        }
    }
    if (!list->empty()) Sort(*list);
    S().offers = std::move(list);
    Log("Initialize Scene Offers count: " + std::to_string(S().offers->size()));
}

void SceneLoaderBase::EnsureOffers() {
    if (!S().offers) InitializeSceneOffers();
}

std::vector<std::shared_ptr<ISceneOffer>>* SceneLoaderBase::OffersList() {
    // Sorted again on each access, because priority() is a call whose answer may have changed
    // since the offer was added. The result is null until the list has been built.
    if (S().offers && !S().offers->empty()) Sort(*S().offers);
    return S().offers.get();
}

void SceneLoaderBase::AddOffer(const std::shared_ptr<ISceneOffer>& offer) {
    if (!offer || offer->IsEmpty()) return;
    EnsureOffers();
    auto& list = *S().offers;
    // Compared by pointer: the same object is taken once, but two objects of one class are both
    // kept.
    if (std::find(list.begin(), list.end(), offer) != list.end()) return;
    list.push_back(offer);
    Sort(list);
    Log("Add Scene Offer: " + offer->ClassName() + ":" + offer->OfferScene());
}

void SceneLoaderBase::RemoveOffer(const ISceneOffer* offer) {
    if (!offer || !S().offers) return;
    auto& list = *S().offers;
    auto it = std::find_if(list.begin(), list.end(), [offer](auto& o) { return o.get() == offer; });
    if (it == list.end()) return;
    // Logged before the erase, which invalidates the iterator and may destroy the offer.
    Log("Remove Scene Offer: " + (*it)->ClassName() + ":" + (*it)->OfferScene());
    list.erase(it);
}

void SceneLoaderBase::RemoveOffersIf(const std::function<bool(ISceneOffer*)>& match) {
    if (!S().offers) return;
    auto& list = *S().offers;
    // Walking from the end means an erase shifts only entries that were already visited, so none
    // is skipped.
    for (size_t i = list.size(); i-- > 0;)
        if (match(list[i].get())) {
            Log("Remove Scene Offer: " + list[i]->ClassName() + ":" + list[i]->OfferScene());
            list.erase(list.begin() + static_cast<long>(i));
        }
}

int SceneLoaderBase::SortByPriority(const ISceneOffer& x, const ISceneOffer& y) {
    return x.priority() < y.priority() ? -1 : (x.priority() > y.priority() ? 1 : 0);
}

void SceneLoaderBase::LogOffer(int index, const std::string& message) {
    if (!ZelqDebugExtensions::IsEnabled(ZelqDebug::SceneLoader) || !S().offers) return;
    auto& list = *S().offers;
    // An index equal to the list size is expected: CheckAllOffers passes it when the offer removed
    // itself while it was asked. Nothing is logged then.
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    auto& o = list[static_cast<size_t>(index)];
    Log(message + o->ClassName() + ":" + o->OfferScene());
}

int SceneLoaderBase::priority() { return S().priority; }

// Asks without showing anything, but removes the invalid offers it meets on the way. The result 0
// can mean that nothing fits or that the fitting offer has priority 0.
int SceneLoaderBase::GetOfferToShow(const std::string& current, const std::string& target) {
    EnsureOffers();
    auto& list = *S().offers;
    if (list.empty()) {
        Log("Check Scene Offers skipped, offers not found");
    } else {
        for (size_t i = list.size(); i-- > 0;) {
            if (i >= list.size()) continue;
            auto offer = list[i];
            if (!offer->IsValid()) {
                LogOffer(static_cast<int>(i), "Check Scene Offers removed invalid: ");
                list.erase(list.begin() + static_cast<long>(i));
                continue;
            }
            // Offers whose type() tests false are passed over here, although CheckAllOffers asks
            // each valid one it reaches.
            if (offer->type() && offer->CanBeShown(current, target)) return offer->priority();
        }
    }
    Log("All Offers are checked and skipped");
    return 0;
}

OfferReply SceneLoaderBase::CheckAllOffers(std::string current, std::string target) {
    EnsureOffers();
    auto& s = S();
    auto& list = *s.offers;
    if (list.empty()) {
        Log("Check Scene Offers skipped, offers not found");
    } else {
        Log("Check Scene Offers found: " + std::to_string(list.size()));
        for (size_t i = list.size(); i-- > 0;) {
            if (i >= list.size()) continue;  // an offer may have removed others
            auto offer = list[i];            // kept alive while it is asked
            if (!offer->IsValid()) {
                LogOffer(static_cast<int>(i), "Check Scene Offers removed invalid: ");
                list.erase(list.begin() + static_cast<long>(i));
                continue;
            }
            // An offer whose type() tests false is asked unconditionally. In children-audience
            // mode CanBeShown is not consulted and the stored priority decides: with -5 stored, a
            // typed offer at -5 is asked and one at 3 is passed over.
            bool ask =
                !offer->type() || (!ChildrenAudience() && offer->CanBeShown(current, target)) || offer->priority() == s.priority;
            if (!ask) continue;
            OfferReply reply = OfferReply::Skipped;
            try {
                reply = offer->TryShow(current, target);
            } catch (const std::exception& e) {
                // An offer that throws counts as skipped, and the walk goes on with the next lower
                // priority.
                ZelqDebugExtensions::Exception(ZelqDebug::SceneLoader, "offer", e);
                continue;
            }
            // TryShow may have removed offers, this one included, so the position is looked up
            // again instead of using `i`.
            auto index = static_cast<int>(std::find(list.begin(), list.end(), offer) - list.begin());
            if (reply == OfferReply::ShownNoAds) {
                LogOffer(index, "Scene Offer redirect to " + GetTargetSceneName() + ": ");
                // `target` is the copy taken at the call, so it still names the scene first asked
                // for, although the offer has already redirected the running transition.
                s.suspended = target;
                TrySetPreviousSceneName(current);
                return OfferReply::ShownNoAds;
            }
            if (reply == OfferReply::ShowWithAds) {
                // No scene is held back in this case, so a name left from an earlier offer must
                // not remain.
                s.suspended.clear();
                LogOffer(index, "Scene Offer Shown with Ads: ");
                TrySetPreviousSceneName(current);
                return OfferReply::ShowWithAds;
            }
        }
    }
    // The same clearing when no offer took over: the switch goes to its own target and nothing is
    // left to resume.
    s.suspended.clear();
    TrySetPreviousSceneName(current);
    Log("All Offers are checked and skipped");
    return OfferReply::Skipped;
}

// Scenes that belong to offers are not recorded. Going from Menu to an offer scene and on to Level
// leaves "Menu" as the previous scene, because the second step is refused here. Before the offers
// are built every name is accepted.
bool SceneLoaderBase::TrySetPreviousSceneName(const std::string& scene) {
    if (S().offers)
        for (auto& o : *S().offers)
            if (o->OfferScene() == scene) return false;
    S().previous = scene;
    return true;
}

// ---- Loadables ---------------------------------------------------------------------------------

std::list<std::shared_ptr<ILoadable>>& SceneLoaderBase::LoadableList() { return S().loadables; }

void SceneLoaderBase::AddLoadable(const std::shared_ptr<ILoadable>& loadable) {
    // A loadable that is already done has nothing to wait for and is not taken in.
    if (!loadable || loadable->isDone()) return;
    S().loadables.push_back(loadable);
}

void SceneLoaderBase::RemoveLoadable(const std::shared_ptr<ILoadable>& loadable) {
    // A finished loadable is not disposed by this overload. It stays listed until it is removed by
    // identifier or IsResourcesAreWaiting finds all of them done.
    if (!loadable || loadable->isDone()) return;
    RemoveLoadable(loadable->identifier());
}

// Removes every entry with this identifier, not just the first. An empty identifier matches
// nothing, so unnamed loadables cannot be removed this way.
void SceneLoaderBase::RemoveLoadable(const std::string& identifier) {
    if (identifier.empty()) return;
    auto& list = S().loadables;
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->identifier() == identifier) {
            try {
                (*it)->Dispose();
            } catch (const std::exception& e) {
                ZelqDebugExtensions::Exception(ZelqDebug::SceneLoader, "Loadable", e);
            }
            // The entry goes even when Dispose threw a standard exception; erase returns the next
            // entry, so the loop does not advance by itself.
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

// This query also cleans up. One unfinished entry keeps the whole list, finished ones included;
// when all are done the list is emptied without calling Dispose. An empty list gives false.
bool SceneLoaderBase::IsResourcesAreWaiting() {
    auto& list = S().loadables;
    for (auto& l : list)
        if (!l->isDone()) return true;
    list.clear();
    return false;
}

}  // namespace Zelq::SceneManagement
