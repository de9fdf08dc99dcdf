/*
 * Connects the scene loader's hooks to the framework services that carry them out, so the loader
 * itself need not know those services. Defaults fills a LoaderHooks with small forwarding lambdas,
 * and Get hands out the one shared instance built from it. Get returns a mutable reference, so a
 * service can set or replace a hook later and callers see the change at their next call.
 */
#include "framework/scenes/LoaderHooks.h"

#include "engine/core/Reset.h"
#include "engine/net/Reachability.h"
#include "framework/adsstate/AdsInterop.h"
#include "framework/coroutines/CoroutineHandler.h"
#include "framework/fade/ServiceFade.h"
#include "framework/gui/CanvasConstructor.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/pause/KeyListener.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/AgentObject.h"
#include "framework/warnings/ServiceMessage.h"
#include "framework/warnings/WarningPanel.h"

namespace Zelq::SceneManagement {
namespace {
// Leaves isCurrentLanguageRussian unset, and callers fall back to English until a service sets it.
// Besides filling the hooks it has an outside effect: it gives KeyListener its test for a running
// switch.
LoaderHooks Defaults() {
    LoaderHooks h;
    h.startOnHost = [](Engine::Routine r) { return CoroutineHandler::Start(std::move(r)); };
    h.stopOnHost = [](Engine::RoutineHandle handle) { CoroutineHandler::Stop(handle); };
    h.fadeScreen = [](float target, float duration, std::function<void()> cb, Engine::Color color) {
        // An empty callback is passed on as an empty Action. Wrapped as a callable instead, it
        // would throw std::bad_function_call when the fade called it.
        ServiceFade::FadeScreen(target, duration, cb ? Engine::Action(std::move(cb)) : Engine::Action{}, color);
    };
    h.fadeFill = [](float target, float duration, std::function<void()> cb, bool visibleLoading) {
        ServiceFade::FadeScreenFillAmount(target, duration, cb ? Engine::Action(std::move(cb)) : Engine::Action{},
                                          visibleLoading);
    };
    h.setFadeAlpha = [](float alpha) { ServiceFade::SetAlpha(alpha); };
    h.showLoadingUI = [] { ServiceFade::ShowLoadingUI(); };
    h.hideLoadingUI = [] { ServiceFade::HideLoadingUI(); };
    // Any state other than NotReachable counts as a connection; no request is sent to prove it.
    h.isInternetReachable = [] { return Engine::Net::Reachability() != Engine::Net::NetworkReachability::NotReachable; };
    h.isChildrenAudience = [] { return ADS::Core::AdsInterop::isChildrenAudience(); };
    h.isFullscreenAdVisible = [] { return ADS::Core::AdsInterop::isFullscreenAdVisible(); };
    h.onFullscreenAdVisibility = [](std::function<void(bool)> listener) {
        Engine::Delegate<bool> d = std::move(listener);
        ADS::Core::AdsInterop::OnFullscreenAdVisibilityChanged() += d;
        // Captures a copy of the same delegate that was added, because removal has to match it.
        // Dropping the returned function does not unsubscribe; the caller must keep it and call
        // it.
        return std::function<void()>([d] { ADS::Core::AdsInterop::OnFullscreenAdVisibilityChanged() -= d; });
    };
    h.resetAnalyticsGameMode = [] { AnalyticsManager::game_mode = 0; };
    h.logScreen = [](const std::string& name) { AnalyticsManager::Log(AnalyticsEvents::LogScreen, name); };
    // The download note is the toast at the lower centre; the missing-scene warning sits above the fade.
    h.showDownloadNote = [](const std::string& text) {
        ServiceMessage::Show(text, 0)->SetPosition(Engine::UI::TextAnchor::LowerCenter);
    };
    h.setDownloadNoteText = [](const std::string& text) {
        // The toast may be gone when a new byte count arrives; the text is then dropped.
        if (auto* toast = ServiceMessage::Instance()) toast->SetMessage(text);
    };
    h.hideDownloadNote = [] { ServiceMessage::Hide(0); };
    h.showNoConnectionAboveFade = [] { WarningPanel::ShowNoConnection(true, true); };
    // Every switch leaves an interface event system behind, as scenes built without one need it.
    h.ensureEventSystem = [] { CanvasConstructor::CreateEventSystemIfNotExist(); };
    // The back key is silent while a switch runs.
    KeyListener::IsLoadingLevel = [] { return SceneLoaderBase::IsLoadingLevel(); };
    return h;
}
}  // namespace

LoaderHooks& LoaderHooks::Get() {
    static Engine::ClassWide<LoaderHooks> hooks(Defaults);
    return *hooks;
}

}  // namespace Zelq::SceneManagement
