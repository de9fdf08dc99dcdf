/*
 * Passes a click on to onClick only while the button is active, enabled and interactable;
 * otherwise the click is dropped.
 */
#include "engine/ui/Button.h"

namespace Engine::UI {

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace Engine::UI
