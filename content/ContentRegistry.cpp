#include "content/ContentRegistry.h"

#include "content/scenes/Scenes.h"
#include "content/templates/FadeScreen.h"

namespace Content {

void RegisterScenes() {
    // "InitScene" is the first scene of the build; the loader leaves it for the settings' first scene.
    Scenes::RegisterInitScene();
    Scenes::RegisterMainMenu();
    Scenes::RegisterFunGamesMenu();
}

void RegisterTemplates() { Templates::RegisterFadeScreen(); }

}  // namespace Content
