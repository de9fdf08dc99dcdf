#include "content/ContentRegistry.h"

#include "content/scenes/Scenes.h"

namespace Content {

void RegisterScenes() {
    // "InitScene" is the first scene of the build; the loader leaves it for the settings' first scene.
    Scenes::RegisterInitScene();
}

void RegisterTemplates() {}

}  // namespace Content
