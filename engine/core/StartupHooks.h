#pragma once
// Static start-up hooks in two ordered lists, registered explicitly by the program: before and
// after the first scene load. An exception that leaves a hook is logged as that hook's uncaught
// exception and the next hook runs.
#include <functional>
#include <string>
#include <vector>

namespace Engine::StartupHooks {
enum class When { BeforeSceneLoad, AfterSceneLoad };
void Add(When when, std::string name, std::function<void()> hook);
void Run(When when);
[[nodiscard]] std::vector<std::string> Names(When when);
void Clear();
}  // namespace Engine::StartupHooks
