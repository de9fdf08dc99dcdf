#pragma once
// The start-up hooks of the application, in the order the engine runs them.
#include <string>

namespace App {
void RegisterStartupHooks();
// Registers the content and the start-up hooks, runs the hooks around loading the first scene (the
// settings' first scene, or `firstScene` when given), as the program starts. For tests and benches
// that start the program's parts headless.
void StartContent(const std::string& firstScene = {});
}  // namespace App
