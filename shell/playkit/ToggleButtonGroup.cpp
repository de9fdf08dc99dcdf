/*
 * A tap clear of the interface flips the state through the virtual SetActive, then raises the
 * shared event, so listeners already see the new state.
 */
#include "shell/playkit/ToggleButtonGroup.h"

#include "engine/core/Reset.h"
#include "shell/playkit/PointerOverUI.h"

Engine::Event<ToggleButtonGroup*>& ToggleButtonGroup::OnClick() {
    static Engine::ClassWide<Engine::Event<ToggleButtonGroup*>> e([](auto& e) { e.RemoveAllListeners(); });
    return *e;
}

void ToggleButtonGroup::OnMouseUpAsButton() {
    if (PlayKit::IsPointerOverUI()) return;
    Click();
}

void ToggleButtonGroup::Click() {
    SetActive(!m_IsActive);
    OnClick().Invoke(this);
}
