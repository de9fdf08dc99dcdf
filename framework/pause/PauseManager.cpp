/*
 * Keeps one pause flag and turns each change of it into engine effects and one event. SetPause and
 * OnApplicationPause both end in Apply, but only SetPause moves the lock that OnApplicationPause
 * tests first. StaticAwake has to run before the application's pause events can reach this state.
 */
#include "framework/pause/PauseManager.h"

#include <typeinfo>

#include "engine/audio/AudioListener.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "framework/adsstate/AdsInterop.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/pause/ApplicationEventAgent.h"
#include "framework/services/ServiceContainer.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq {
namespace {
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;

struct State {
    SafeEvent<Engine::Delegate<bool>> pauseEvent;
    bool pauseState = false;
    bool allowAppPause = true;
    Engine::Ref<PauseManager::UpdateTimeScale> keeper;
};
State& S() {
    static Engine::ClassWide<State> s;
    return *s;
}

void StartTimeScaleKeeper() {
    State& s = S();
    // Created at the first pause and kept: it switches itself off after a resume and then only
    // needs enabling again.
    if (!s.keeper) s.keeper = ServiceContainer::AddComponent<PauseManager::UpdateTimeScale>();
    s.keeper->SetEnabled(true);
}

void Apply(bool pause) {
    State& s = S();
    if (pause == s.pauseState) return;
    // Stored before the event goes out, so a listener that asks IsPaused gets the new state.
    s.pauseState = pause;
    Engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
    Engine::AudioListener::SetPause(pause);
    if (pause) StartTimeScaleKeeper();
    s.pauseEvent.Invoke(pause);
}
}  // namespace

void PauseManager::StaticAwake() {
    AwakeStatic::Done(typeid(PauseManager));
    ApplicationEventAgent::OnPause() +=
        Engine::Delegate<bool>::Function(&PauseManager::OnApplicationPause, "PauseManager.OnApplicationPause");
}

SafeEvent<Engine::Delegate<bool>>& PauseManager::OnPause() { return S().pauseEvent; }
bool PauseManager::IsPaused() { return S().pauseState; }
bool PauseManager::IsAppPauseAllowed() { return S().allowAppPause; }

void PauseManager::SetPause(bool pause) {
    State& s = S();
    // True only when the lock has to move. If the system paused first, SetPause(true) still takes
    // the lock, although Apply then finds nothing to change.
    if (pause == s.allowAppPause) {
        s.allowAppPause = !pause;
        ZelqDebugExtensions::Log(ZelqDebug::SceneLoader, std::string("App pause ") + (pause ? "locked" : "unlocked"));
    }
    Apply(pause);
}

void PauseManager::OnApplicationPause(bool paused) {
    if (!S().allowAppPause || ADS::Core::AdsInterop::isFullscreenAdVisible()) return;
    ZelqDebugExtensions::Log(ZelqDebug::SceneLoader,
                             std::string("App pause changed to ") + (paused ? "True" : "False") + " by Play event");
    Apply(paused);
}

void PauseManager::UpdateTimeScale::FixedUpdate() {
    if (IsPaused()) Engine::Time::SetTimeScale(0.0f);
    else SetEnabled(false);
}

}  // namespace Zelq
