/*
 * Polls the Escape key each frame and loads the page list on its release, not while it is held.
 */
#include "colouring/pages/demo/ExitToGalleryByExitButtonController.h"

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"

namespace Chromix::Demo::ColoringBook {
void ExitToGalleryByExitButtonController::Update() {
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) Engine::SceneManager::LoadScene("PageSelect");
}
}  // namespace Chromix::Demo::ColoringBook
