/*
 * Links the colour buttons through one shared event: Click raises it, and every enabled button,
 * the tapped one included, updates itself in OnAnySelected.
 */
#include "colouring/neon/PaletteColor.h"

#include "engine/core/Reset.h"
#include "engine/ui/Button.h"

namespace NeonPaintingGame {

Engine::Event<PaletteColor*>& PaletteColor::OnSelectColor() {
    static Engine::ClassWide<Engine::Event<PaletteColor*>> e([](auto& e) { e.RemoveAllListeners(); });
    return *e;
}

void PaletteColor::Click() { OnSelectColor().Invoke(this); }

void PaletteColor::OnEnable() {
    m_Selection = OnSelectColor().Subscribe(Engine::Delegate<PaletteColor*>::Bind(this, &PaletteColor::OnAnySelected));
}

void PaletteColor::OnDisable() { m_Selection.Reset(); }

void PaletteColor::OnAnySelected(PaletteColor* chosen) {
    // Compares colours, not buttons, so two buttons of the same colour both turn off. A button
    // disabled during a choice misses it and keeps its earlier state.
    if (auto* button = m_Button.Get(); button && chosen) button->SetInteractable(!(chosen->m_Color == m_Color));
}

}  // namespace NeonPaintingGame
