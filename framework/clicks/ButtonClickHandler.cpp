#include "framework/clicks/ButtonClickHandler.h"

#include "engine/core/GameObject.h"
#include "framework/clicks/RectTransformUtils.h"

namespace Zelq {

// NOTE: button animations are meant to keep playing during a pause (an animator on the object
// would be switched to unscaled time here); the engine has no animator on interface objects yet.

void ButtonClickHandler::Awake() {
    rectTransform = gameObject()->rectTransform();
    button = GetComponent<Engine::UI::Button>();
    if (auto* b = button.Get()) m_Click = b->onClick.Subscribe(Engine::Action::Bind(this, &ButtonClickHandler::OnButtonClick));
    if (center_pivot) RectTransformUtils::CenterPivot(rectTransform.Get());
}

void ToggleButton::Awake() {
    rectTransform = gameObject()->rectTransform();
    toggle = GetComponent<Engine::UI::Toggle>();
    if (auto* t = toggle.Get())
        m_Changed = t->onValueChanged.Subscribe(Engine::Delegate<bool>::Bind(this, &ToggleButton::OnValueChanged));
    if (center_pivot) RectTransformUtils::CenterPivot(rectTransform.Get());
}

void ToggleButton::SetToggle(bool param) {
    if (auto* t = toggle.Get()) t->SetIsOn(param);
}

}  // namespace Zelq
