/*
 * Decides whether an offer may take over a scene change and how the game goes on afterwards. When
 * asked through TryShow, SceneOfferBase checks the scenes and the time since its last completion,
 * asks OnShow, and then redirects the running transition to its own scene. OnComplete later
 * records the time and resumes the flow. The sleep offers answer the same call, but only set the
 * screen time-out and let the switch continue.
 */
#include "framework/scenes/SceneOffer.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/scenes/LoaderHooks.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/TransitionHandler.h"

namespace Zelq {

// typeid on the object gives its dynamic type, so log lines name the derived class.
std::string ISceneOffer::ClassName() const { return Engine::ShortTypeName(typeid(*this)); }

namespace SceneManagement {

// ---- SceneOfferBase --------------------------------------------------------------------------

OfferReply SceneOfferBase::TryShow(const std::string& current, const std::string& target) {
    std::string own = OfferScene();
    if (target == own) {
        Engine::Log::Error("You can't call transition to " + own +
                           "! You must configure offer handler in CustomSettings scripts.");
        return OfferReply::Skipped;
    }
    // The first test keeps an offer from coming up again while its own scene is being left.
    if (current == own || (!allowOnSameScene && current == target)) return OfferReply::Skipped;
    if (!IsDelayShowPassed(current)) return OfferReply::Skipped;
    OfferReply reply = OnShow(current);
    if (reply == OfferReply::Skipped) return OfferReply::Skipped;
    // Redirects only after OnShow has agreed. This needs a running transition: without one
    // SetTargetScene just logs an error, while the reply is still returned.
    SceneLoaderBase::SetTargetScene(own);
    return reply;
}

bool SceneOfferBase::IsDelayShowPassed(const std::string& current) {
    // Counted from the last completion, not from the showing. With a completion at 100 and an
    // interval of 30, time 130 is still too early and 131 passes.
    return Engine::Time::time() > last_show_time + Interval(current);
}

// True when the offer could never work: it has no scenes to appear in, or its own scene is unnamed
// or not in the build. The loader then does not take it into its list.
bool SceneOfferBase::IsEmpty() {
    auto list = ScenesList();
    if (IsInvalidScenesList(list)) return true;
    return IsInvalidOfferScene(OfferScene());
}

bool SceneOfferBase::IsInvalidOfferScene(const std::string& name) {
    if (name.empty() || name == "None") return true;
    return !SceneExistInBuild(name);
}

bool SceneOfferBase::IsInvalidScenesList(const std::set<std::string>& list) { return list.empty(); }

bool SceneOfferBase::SceneExistInBuild(const std::string& name) { return Engine::SceneManager::Exists(name); }

bool SceneOfferBase::CanBeShown(const std::string& current) {
    auto& reach = LoaderHooks::Get().isInternetReachable;
    // An unset hook counts as online.
    bool online = !reach || reach();
    return online && ScenesList().count(current) > 0;
}

bool SceneOfferBase::CanBeShown(const std::string& current, const std::string&) { return CanBeShown(current); }
float SceneOfferBase::Interval(const std::string&) { return default_interval; }
OfferReply SceneOfferBase::OnShow(const std::string&) { return OfferReply::ShownNoAds; }
OfferReply SceneOfferBase::OnClose() { return OfferReply::Skipped; }
std::string SceneOfferBase::target_scene() { return SceneLoaderBase::GetTargetSceneName(); }

void SceneOfferBase::OnComplete() {
    // The time is set first because CompleteOffer may start the next switch, and a delay check
    // made from there must see this completion.
    last_show_time = Engine::Time::time();
    SceneOfferExtension::CompleteOffer(this);
    OnClose();
}

// ---- Sleep time-out offers -------------------------------------------------------------------

void SleeplessSceneBaseOffer::SetNeverSleep(bool neverSleep) {
    Engine::Screen::SetSleepTimeout(neverSleep ? Engine::Screen::NEVER_SLEEP : 60);
}
void SleeplessSceneBaseOffer::SetSleepTimeout(bool neverSleep) { SetNeverSleep(neverSleep); }

bool SleeplessSceneBaseOffer::IsEmpty() {
    // With the screen set to stay on, the time-out is set once here and the offer reports itself
    // empty, so the loader leaves it out and no later switch changes the setting.
    if (IsNeverSleepScreen()) {
        SetNeverSleep(true);
        return true;
    }
    return ScenesList().empty();
}

bool SleeplessSceneBaseOffer::IsValid() {
    if (!ScenesList().empty()) return true;
    // The loader removes an invalid offer, so the normal time-out is restored now; otherwise the
    // screen could stay awake for good.
    SetSleepTimeout(false);
    return false;
}

bool SleeplessSceneBaseOffer::IsNotSleep(const std::string& target) { return ScenesList().count(target) > 0; }

OfferReply SleeplessSceneBaseOffer::TryShow(const std::string& current, const std::string& target) {
    // A reload of the same scene leaves the time-out alone. Skipped is returned either way, so
    // offers of lower priority still get their turn.
    if (current != target) SetSleepTimeout(IsNotSleep(target));
    return OfferReply::Skipped;
}

// ---- Completion ------------------------------------------------------------------------------

void SceneOfferExtension::CompleteOffer(ISceneOffer* offer) {
    // While a transition runs, its handler decides how to go on. Otherwise the offer's scene has
    // finished loading, and a new switch leads to the scene that CheckAllOffers held back.
    if (auto running = SceneLoaderBase::GetTransitionHandler()) {
        running->CompleteOffer(offer);
        return;
    }
    Utility::ZelqDebugExtensions::Log(Utility::ZelqDebug::SceneLoader,
                                      "Complete Offer and continue load: " + SceneLoaderBase::GetSuspendedSceneName());
    SceneLoaderBase::SwitchToScene(SceneLoaderBase::GetSuspendedSceneName(), -1.0f);
}

}  // namespace SceneManagement
}  // namespace Zelq
