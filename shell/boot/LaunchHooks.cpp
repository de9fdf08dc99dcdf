/*
 * Keeps one shared raw pointer that SetInstance overwrites and Instance reads; nothing here owns
 * or deletes the hooks object.
 */
#include "shell/boot/LaunchHooks.h"

#include "engine/core/Reset.h"

namespace Shell {
namespace {
ILaunchHooks*& Slot() {
    static Engine::ClassWide<ILaunchHooks*> slot;
    return *slot;
}
}  // namespace
ILaunchHooks* LaunchHooks::Instance() { return Slot(); }
void LaunchHooks::SetInstance(ILaunchHooks* hooks) { Slot() = hooks; }
}  // namespace Shell
