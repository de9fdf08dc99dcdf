#pragma once
// Small helpers of the app tests: the components of the active scene, and the window's picture
// kept for a person to look at when ZELQ_SAVE_SHOTS names a folder.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"

namespace AppTest {

// Every T in the active scene, root by root in sibling order.
template <class T>
std::vector<T*> All() {
    std::vector<T*> out;
    for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        for (auto* c : root->GetComponentsInChildren<T>()) out.push_back(c);
    return out;
}

// The first T in the active scene, or null.
template <class T>
T* One() {
    auto all = All<T>();
    return all.empty() ? nullptr : all.front();
}

// Saves the window as <ZELQ_SAVE_SHOTS>/<name>.png; nothing when the variable is unset.
inline void Keep(Engine::Platform::Backend& backend, const std::string& name) {
    if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS"))
        Engine::SaveImageFile(std::string(dir) + "/" + name + ".png", backend.ReadPixels(), 90);
}

}  // namespace AppTest
