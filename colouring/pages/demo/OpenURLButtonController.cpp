/*
 * Sends a press to the parental gate and opens the link from the gate's callback, not from the
 * press itself.
 */
#include "colouring/pages/demo/OpenURLButtonController.h"

#include "colouring/home/ParentControl.h"
#include "engine/core/GameObject.h"
#include "engine/system/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Chromix::Demo::ColoringBook {
void OpenURLButtonController::Start() {
    auto* button = GetComponent<Engine::UI::Button>();
    if (!button) return;
    Engine::Ref<OpenURLButtonController> self = this;
    button->onClick.AddListener([self] {
        if (auto* s = self.Get()) s->Open();
    });
}

void OpenURLButtonController::Open() {
    Engine::Transform* over = transform();
    // Without a canvas above it, the button's own transform is passed to the gate.
    if (auto* canvas = gameObject()->GetComponentInParent<Engine::UI::Canvas>()) over = canvas->transform();
    // Copied, so the callback can run after this component is gone.
    const std::string url = Url;
    AskParent(over, [url] { Engine::System::OpenUrl(url); });
}
}  // namespace Chromix::Demo::ColoringBook
