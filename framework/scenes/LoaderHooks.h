#pragma once
// What the scene loader needs from framework services that live elsewhere (the toast, the warning
// dialog, the language, reachability, analytics). Each service sets its hook when it starts; an
// unset hook does nothing (or answers the safe default).
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace Zelq::SceneManagement {

struct LoaderHooks {
    // The screen fade: alpha fade and fill wipe to a target over seconds, calling back when done;
    // unset, the callback runs at once (a program without a fade template).
    std::function<void(float target, float duration, std::function<void()> callback, Engine::Color color)> fadeScreen;
    std::function<void(float target, float duration, std::function<void()> callback, bool visibleLoading)> fadeFill;
    std::function<void(float alpha)> setFadeAlpha;
    std::function<void()> showLoadingUI;
    std::function<void()> hideLoadingUI;
    // The persistent task host: starts a routine that survives scene loads.
    std::function<Engine::RoutineHandle(Engine::Routine)> startOnHost;
    std::function<void(Engine::RoutineHandle)> stopOnHost;

    std::function<bool()> isInternetReachable;                 // default: true
    std::function<bool()> isCurrentLanguageRussian;            // default: false
    std::function<void(const std::string&)> showDownloadNote;  // the toast, no time limit, lower centre
    std::function<void(const std::string&)> setDownloadNoteText;
    std::function<void()> hideDownloadNote;
    std::function<void()> showNoConnectionAboveFade;  // ShowNoConnection(true, true)
    std::function<void()> ensureEventSystem;
    std::function<void()> resetAnalyticsGameMode;       // game mode 0
    std::function<void(const std::string&)> logScreen;  // the analytics screen event
    std::function<bool()> isChildrenAudience;           // default: false
    std::function<bool()> isFullscreenAdVisible;        // default: false
    // Subscribes a listener to the full-screen-ad visibility event; returns an unsubscribe call.
    std::function<std::function<void()>(std::function<void(bool)>)> onFullscreenAdVisibility;

    static LoaderHooks& Get();
};

}  // namespace Zelq::SceneManagement
