/*
 * Starts and stops routines on the shared host component and builds scene-bound delayed calls on
 * top of that. Start gives an empty handle when there is no host, and Stop and IsRunning accept
 * such a handle.
 */
#include "audio/core/AudioTasks.h"

#include "engine/core/SceneManager.h"
#include "framework/debug/CatchedException.h"

namespace Zelq::Audio {
namespace {

AudioTaskHost* Host() {
    AudioTaskHost::CheckAgent();
    return AudioTaskHost::Instance();
}

// Parameters are taken by value because the routine outlives the call that made it.
Engine::Routine DelayedInScene(Engine::Action action, float seconds, Engine::Scene scene) {
    co_await Engine::Wait(seconds);
    if (!scene.isLoaded()) co_return;
    try {
        action();
    } catch (const std::exception& e) {
        Utils::LogException(e, "DelayedCallHandler");
    }
}

}  // namespace

namespace Tasks {

Engine::RoutineHandle Start(Engine::Routine routine) {
    AudioTaskHost* host = Host();
    if (!host) return {};
    return Engine::StartRoutine(host, std::move(routine));
}

void Stop(Engine::RoutineHandle& handle) {
    // The caller's handle is emptied before the routine is stopped, so it never refers to a
    // stopped one.
    Engine::RoutineHandle h = std::exchange(handle, {});
    if (h) Engine::StopRoutine(h);
}

bool IsRunning(Engine::RoutineHandle handle) { return handle && Engine::IsRunning(handle); }

void InvokeInActiveScene(Engine::Action action, float seconds) {
    if (!action) return;
    Engine::Routine r = DelayedInScene(std::move(action), seconds, Engine::SceneManager::GetActiveScene());
    Start(std::move(r));
}

}  // namespace Tasks
}  // namespace Zelq::Audio
