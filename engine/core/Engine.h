#pragma once
// Bringing the engine up and down.
#include <filesystem>

namespace Engine {

struct EngineOptions {
    std::filesystem::path dataFolder;       // empty: the user's data folder
    std::filesystem::path cacheFolder;      // empty: the user's cache folder
    std::filesystem::path resourcesFolder;  // empty: "Resources" beside the program
    int screenWidth = 1280;
    int screenHeight = 720;
    bool loadPreferences = true;
};

// Sets folders and screen size, marks the calling thread as the main thread, removes the temporary
// files of killed writes from the data and cache folders, loads preferences.
void Initialize(const EngineOptions& options);
// Destroys every scene and object (their OnDisable and OnDestroy run), clears the scene, hook and
// template registries and resets every class-wide state.
void Shutdown();

}  // namespace Engine
