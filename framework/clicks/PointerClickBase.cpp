#include "framework/clicks/PointerClickBase.h"

namespace Zelq {

void PointerClickBase::Awake() { selectable = GetComponent<Engine::UI::Selectable>(); }

void PointerClickBase::OnPointerClick(Engine::UI::PointerEventData& eventData) {
    // A control that was there once but is gone now no longer vetoes taps.
    Engine::UI::Selectable* control = selectable.Get();
    if (!control || control->IsInteractable()) Click(eventData);
}

void PointerClickHandler::Click(Engine::UI::PointerEventData& eventData) {
    if (click.Count() > 0) click.Invoke(eventData);
}

}  // namespace Zelq
