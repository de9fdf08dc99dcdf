/*
 * Ties a UI toggle to one language: start-up hides the object or presets the toggle, and later
 * switch-ons go to Languages.
 */
#include "framework/langui/LangToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace Zelq::Localization {

void LangToggle::Awake() {
    if (!Languages::IsAvailable(lang)) {
        gameObject()->SetActive(false);
        return;
    }
    auto* toggle = GetComponent<Engine::UI::Toggle>();
    if (!toggle) return;
    // Set before the listener is added, so presetting the current language does not run
    // OnValueChanged.
    if (lang == Languages::GetLanguage()) toggle->SetIsOn(true);
    toggle->onValueChanged.AddListener(Engine::Delegate<bool>::Bind(this, &LangToggle::OnValueChanged));
}

void LangToggle::OnValueChanged(bool enabled) {
    if (enabled) Languages::SetLanguage(lang);
}

}  // namespace Zelq::Localization
