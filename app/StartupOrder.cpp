#include "app/StartupOrder.h"

#include "engine/core/StartupHooks.h"

namespace App {

void RegisterStartupHooks() {
    using Engine::StartupHooks::Add;
    using Engine::StartupHooks::When;
    (void)Add;
    (void)When::BeforeSceneLoad;
}

}  // namespace App
