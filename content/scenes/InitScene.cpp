#include "content/Palette.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/Scenes.h"
#include "engine/core/SceneManager.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace Content::Scenes {

void RegisterInitScene() {
    Engine::SceneManager::Register("InitScene", [] {
        SceneKit::MakeCamera(Palette::Cream);
        // The games' keyed delayed calls; it makes itself persistent.
        Engine::GameObject::Create("CustomInvoke")->AddComponent<CustomInvoke>();
    });
}

}  // namespace Content::Scenes
