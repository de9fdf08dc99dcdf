/*
 * Subscribes to the button on the same object and flips the window's full-screen state on each
 * click.
 */
#include "colouring/engine/controls/FullScreenButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/window/FullScreenWinFixer.h"

namespace Chromyx::UI {

void FullScreenButtonController::Start() {
    if (auto* button = GetComponent<Engine::UI::Button>()) m_Click = button->onClick.Subscribe([this] { Press(); });
}

void FullScreenButtonController::Press() {
    const auto& window = FullScreenWinFixer::window();
    // Both hooks are needed, since the new state is the opposite of the one just read.
    if (!window.isFullScreen || !window.setFullScreen) return;
    window.setFullScreen(!window.isFullScreen());
}

}  // namespace Chromyx::UI
