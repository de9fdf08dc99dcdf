/*
 * Makes the button load the page list; the listener captures nothing, so it doesn't depend on this
 * component staying alive.
 */
#include "colouring/pages/demo/LoadSceneButtonController.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"

namespace Chromix::Demo::ColoringBook {
void LoadSceneButtonController::Start() {
    if (auto* button = GetComponent<Engine::UI::Button>())
        button->onClick.AddListener([] { Engine::SceneManager::LoadScene("PageSelect"); });
}
}  // namespace Chromix::Demo::ColoringBook
