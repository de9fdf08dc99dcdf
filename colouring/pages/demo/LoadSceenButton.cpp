/*
 * Wires the button so that a press schedules a scene switch.
 */
#include "colouring/pages/demo/LoadSceenButton.h"

#include "engine/ui/Button.h"
#include "framework/scenes/SceneLoader.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace Chromix::Demo::ColoringBook {
void LoadSceenButton::Start() {
    auto* button = GetComponent<Engine::UI::Button>();
    if (!button) return;
    Engine::Ref<LoadSceenButton> self = this;
    button->onClick.AddListener([self] {
        auto* s = self.Get();
        if (!s) return;
        // The scene is copied out at the press, so the delayed call doesn't need this component
        // and still runs if the button is gone by then.
        const Zelq::Scenes scene = s->Scene;
        CustomInvoke::Invoke([scene] { Zelq::SceneLoader::SwitchToScene(scene, -1); }, 0.01f);
    });
}
}  // namespace Chromix::Demo::ColoringBook
