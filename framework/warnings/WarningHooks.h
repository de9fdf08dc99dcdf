#pragma once
// Connects the scene loader's download note and no-connection warning to the toast and the
// warning panel. Call once at start-up (and again after a state reset, which clears the loader's
// hooks).
namespace Zelq {
void InstallWarningHooks();
}  // namespace Zelq
