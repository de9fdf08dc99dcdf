#pragma once
// Registers the application's scenes (in build order) and templates with the engine.
namespace Content {
void RegisterScenes();
void RegisterTemplates();
}  // namespace Content
