#pragma once
// Class-wide state registers a reset here on first use, so one call can bring every module back
// to its starting state between tests.
#include <functional>

namespace Engine {
void RegisterReset(std::function<void()> reset);
// Runs every registered reset, newest first.
void ResetAllState();
}  // namespace Engine
