/*
 * Holds one process-wide flag, true until changed, that both static accessors reach through the
 * same function, and makes marked objects outlive scene loads.
 */
#include "shell/markers/SceneMarkers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"

namespace {
bool& Simulate() {
    static Engine::ClassWide<bool> simulate([] { return true; });
    return *simulate;
}
}  // namespace

bool DisableSimulateMouseAsTouch::simulateMouseWithTouches() { return Simulate(); }
void DisableSimulateMouseAsTouch::SetSimulateMouseWithTouches(bool simulate) { Simulate() = simulate; }

void DontDestroy::Awake() { Engine::DontDestroyOnLoad(gameObject()); }
