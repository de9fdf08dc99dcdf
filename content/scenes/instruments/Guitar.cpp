#include "content/scenes/instruments/HornAndGuitarScenes.h"
#include "engine/core/SceneManager.h"

namespace Content::Scenes {
void RegisterGuitar() {}
}  // namespace Content::Scenes
