#include "content/Palette.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/Scenes.h"
#include "engine/core/SceneManager.h"

namespace Content::Scenes {

void RegisterInitScene() {
    Engine::SceneManager::Register("InitScene", [] { SceneKit::MakeCamera(Palette::Cream); });
}

}  // namespace Content::Scenes
