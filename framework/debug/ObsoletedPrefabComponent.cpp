#include "framework/debug/ObsoletedPrefabComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace Zelq::Utility {

void ObsoletedPrefabComponent::Start() {
    // The active scene is the loader's current scene.
    Engine::Log::Error("Game object " + gameObject()->name() + " on scene " + Engine::SceneManager::GetActiveScene().name() +
                       " are obsoleted: " + comment);
    gameObject()->SetActive(false);
}

}  // namespace Zelq::Utility
