/*
 * Turns this component's enable, disable and click callbacks into two class-wide events, so a
 * subscriber needs no reference to a particular blocker.
 */
#include "framework/dialogs/CanvasBlocker.h"

#include "engine/core/Reset.h"

namespace Zelq {
namespace {
struct Events {
    SafeEvent<CanvasBlocker::Callback> locked;
    SafeEvent<CanvasBlocker::ActionCallback> click;
};
Events& E() {
    static Engine::ClassWide<Events> e([](auto& e) {
        e.locked.Clear();
        e.click.Clear();
    });
    return *e;
}
}  // namespace

SafeEvent<CanvasBlocker::Callback>& CanvasBlocker::OnCanvasLocked() { return E().locked; }
SafeEvent<CanvasBlocker::ActionCallback>& CanvasBlocker::OnClick() { return E().click; }

void CanvasBlocker::OnEnable() {
    // An event without a live listener tests false, so switching the overlay on with nobody
    // subscribed does nothing.
    if (OnCanvasLocked()) OnCanvasLocked().Invoke(true);
}

void CanvasBlocker::OnDisable() {
    if (OnCanvasLocked()) OnCanvasLocked().Invoke(false);
}

void CanvasBlocker::OnPointerClick(Engine::UI::PointerEventData&) {
    if (OnClick()) OnClick().Invoke();
}

}  // namespace Zelq
