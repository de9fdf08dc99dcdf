/*
 * Reduces the pressed, inside and selected flags, together with interactability, to one state
 * whose colour tints the target graphic. Pointer handlers write their flag and then call
 * ApplyState, which derives the state afresh, so there is no stored state to fall out of step.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"

namespace Engine::UI {

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::Awake() {
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // A control disabled in mid-press would otherwise come back pressed. m_Selected is kept, so
    // the selected colour returns on enabling unless OnDeselect came first.
    m_Pressed = m_Inside = false;
    if (auto* g = m_TargetGraphic.Get()) g->SetTintColor(Color::white());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the priority: a control both selected and hovered shows Selected.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_Pressed) return SelectionState::Pressed;
    if (m_Selected) return SelectionState::Selected;
    if (m_Inside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = m_TargetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    g->SetTintColor(c * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable())
        if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    // Recorded even when not interactable; Disabled outranks it, so it shows only if the control
    // becomes interactable while held.
    m_Pressed = true;
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    m_Pressed = false;
    ApplyState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    m_Inside = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    m_Inside = false;
    ApplyState();
}

}  // namespace Engine::UI
