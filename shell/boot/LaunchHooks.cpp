#include "shell/boot/LaunchHooks.h"

#include "engine/core/Reset.h"

namespace Shell {
namespace {
ILaunchHooks*& Slot() {
    static ILaunchHooks* slot = nullptr;
    static bool registered = (Engine::RegisterReset([] { slot = nullptr; }), true);
    (void)registered;
    return slot;
}
}  // namespace
ILaunchHooks* LaunchHooks::Instance() { return Slot(); }
void LaunchHooks::SetInstance(ILaunchHooks* hooks) { Slot() = hooks; }
}  // namespace Shell
