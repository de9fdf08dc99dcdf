#include "shell/markers/SceneMarkers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"

namespace {
bool& Simulate() {
    static bool simulate = true;
    static bool registered = (Engine::RegisterReset([] { Simulate() = true; }), true);
    (void)registered;
    return simulate;
}
}  // namespace

bool DisableSimulateMouseAsTouch::simulateMouseWithTouches() { return Simulate(); }
void DisableSimulateMouseAsTouch::SetSimulateMouseWithTouches(bool simulate) { Simulate() = simulate; }

void DontDestroy::Awake() { Engine::DontDestroyOnLoad(gameObject()); }
