#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Content::Scenes {

void RegisterInitScene() {
    Engine::SceneManager::Register("InitScene", [] {
        auto* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
    });
}

}  // namespace Content::Scenes
