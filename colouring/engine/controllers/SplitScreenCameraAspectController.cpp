/*
 * Refreshes a camera's aspect for half the screen width: 1920 by 1080 gives about 0.89; zero
 * height changes nothing.
 */
#include "colouring/engine/controllers/SplitScreenCameraAspectController.h"

#include "engine/core/Input.h"

namespace ColoringBook::Controllers {

void SplitScreenCameraAspectController::Update() {
    const int h = Engine::Screen::height();
    if (cam && h > 0) cam->aspect = static_cast<float>(Engine::Screen::width()) * 0.5f / static_cast<float>(h);
}

}  // namespace ColoringBook::Controllers
