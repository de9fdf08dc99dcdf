#include "app/StartupOrder.h"

#include "engine/core/StartupHooks.h"
#include "framework/settings/ZelqSettings.h"

namespace App {

void RegisterStartupHooks() {
    using Engine::StartupHooks::Add;
    using Engine::StartupHooks::When;
    // Before the first scene: the splash movie reads the settings first, which sets the gate.
    Add(When::BeforeSceneLoad, "SplashMovie.Play", &Zelq::SceneManagement::SplashMovie::Play);
}

}  // namespace App
