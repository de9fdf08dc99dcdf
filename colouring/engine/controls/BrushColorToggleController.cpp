/*
 * Turns a toggle change or a press into a tool colour by two routes. A change writes the line
 * configuration's colour directly, while a press or a delayed CustomToggle goes through DoToggle,
 * which rescales the toggle and hands the colour to the page's colour manager. The chosen scale
 * and the sound index are class-wide, so one toggle's change to them is seen by the rest until the
 * engine's reset restores the defaults.
 */
#include "colouring/engine/controls/BrushColorToggleController.h"

#include "colouring/engine/idle/InactivityManager.h"
#include "colouring/engine/tools/LineConfig.h"
#include "colouring/palette/ColorManager.h"
#include "colouring/palette/ColorPickerController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/ui/Toggle.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace Chromix::Demo::ColoringBook {

// The comma expression registers the reset once, while the static is first initialised. The
// registered lambda calls this accessor again, so it has to run after that initialisation has
// finished.
Engine::Vector2& BrushColorToggleController::ToggleScale() {
    static Engine::Vector2 scale = (Engine::RegisterReset([] { ToggleScale() = {1.5f, 1.5f}; }), Engine::Vector2{1.5f, 1.5f});
    return scale;
}

int& BrushColorToggleController::m_SoundIndex() {
    static int index = (Engine::RegisterReset([] { m_SoundIndex() = 0; }), 0);
    return index;
}

bool BrushColorToggleController::Interactable() const {
    auto* t = m_Toggle.Get();
    return t && t->IsInteractable();
}

void BrushColorToggleController::Start() {
    m_Toggle = GetComponent<Engine::UI::Toggle>();
    auto* t = m_Toggle.Get();
    if (!t) return;
    m_Changed = t->onValueChanged.Subscribe([this](bool on) { OnValueChanged(on); });
    // The subscription covers later changes; a toggle that starts on applies its colour here.
    if (t->isOn()) OnValueChanged(true);
}

void BrushColorToggleController::OnValueChanged(bool) {
    if (Interactable() && LineConfig) LineConfig->Color()->SetColor(Color);
}

void BrushColorToggleController::OnPointerDown(Engine::UI::PointerEventData&) {
    // Stays ahead of the Interactable check, so a press on a disabled toggle still counts as
    // activity.
    if (auto* idle = InactivityManager::Instance()) idle->ScreenActivityReset(InactivityManager::Screen::Coloring);
    if (!Interactable()) return;
    DoToggle();
    PlaySound();
}

void BrushColorToggleController::DoToggle() {
    if (auto* parent = gameObject()->parentObject())
        if (auto* grandparent = parent->parentObject())
            if (auto* picker = grandparent->GetComponent<ColorPickerController>()) picker->ResetImageScales();
    // Read after the picker's reset, so that this toggle's enlarged scale is the last one written.
    const Engine::Vector2 s = ToggleScale();
    transform()->SetLocalScale({s.x, s.y, 0});
    if (auto* manager = Painting::ColorManager::Instance()) manager->SetColor(Color);
}

// The colour is stored at once and only the choosing waits, so the delayed call uses whatever
// Color holds by then. It captures a Ref, not a bare pointer: if the toggle is gone within 0.1 s,
// Get gives null and nothing happens.
void BrushColorToggleController::CustomToggle(Engine::Color c) {
    Color = c;
    Engine::Ref<BrushColorToggleController> self = this;
    CustomInvoke::Invoke(
        [self] {
            if (auto* me = self.Get()) me->DoToggle();
        },
        0.1f);
}

void BrushColorToggleController::PlaySound() { Chromyx::UI::PlayNextSound(m_Sounds, m_SoundIndex()); }

}  // namespace Chromix::Demo::ColoringBook

namespace Chromyx::UI {

void DisableToggleGraphicThenOn::Start() {
    m_Toggle = GetComponent<Engine::UI::Toggle>();
    auto* t = m_Toggle.Get();
    if (!t) return;
    m_Changed = t->onValueChanged.Subscribe([this](bool on) {
        if (auto* tg = m_Toggle.Get())
            if (auto* graphic = tg->targetGraphic()) graphic->gameObject()->SetActive(!on);
    });
}

}  // namespace Chromyx::UI
