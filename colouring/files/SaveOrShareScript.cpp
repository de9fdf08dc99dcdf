/*
 * A click on the object's own button calls SavePic(true), once this script and its maker are both
 * found to exist.
 */
#include "colouring/files/SaveOrShareScript.h"

#include "colouring/files/ScreenshotMakerScript.h"
#include "engine/ui/Button.h"

void SaveOrShareScript::Start() {
    auto* button = GetComponent<Engine::UI::Button>();
    if (!button) return;
    Engine::Ref<SaveOrShareScript> self = this;
    button->onClick.AddListener([self] {
        if (auto* s = self.Get())
            if (auto* maker = s->Maker.Get()) maker->SavePic(true);
    });
}
