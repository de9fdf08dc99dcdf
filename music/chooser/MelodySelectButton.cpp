/*
 * Lets the buttons of a list exclude each other without knowing one another, through two
 * class-wide events. ButtonClick raises the first with the button itself, and the clicked button's
 * own listener raises the second with its melody. That button must therefore be enabled, or no
 * melody goes out.
 */
#include "music/chooser/MelodySelectButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"

namespace MusicalInstruments::MelodySelect {

Engine::Event<std::shared_ptr<const NoteSheet>>& MelodySelectButton::OnClick() {
    // Created on the first call and then shared; the function passed in empties the listeners when
    // the class-wide state is reset.
    static Engine::ClassWide<Engine::Event<std::shared_ptr<const NoteSheet>>> event(
        [](auto& event) { event.RemoveAllListeners(); });
    return *event;
}

Engine::Event<MelodySelectButton*>& MelodySelectButton::OnMelodySelectButtonClick() {
    static Engine::ClassWide<Engine::Event<MelodySelectButton*>> event([](auto& event) { event.RemoveAllListeners(); });
    return *event;
}

void MelodySelectButton::OnEnable() {
    m_Listener = OnMelodySelectButtonClick().Subscribe(
        Engine::Delegate<MelodySelectButton*>::Bind(this, &MelodySelectButton::OnButtonClicked));
}

void MelodySelectButton::OnDisable() { m_Listener.Reset(); }

void MelodySelectButton::Start() { Show(m_IsOn); }

void MelodySelectButton::ButtonClick() {
    OnMelodySelectButtonClick().Invoke(this);
    // Follows the Invoke, since this button's own listener has just turned it on.
    m_IsOn = false;
    Show(false);
}

void MelodySelectButton::OnButtonClicked(MelodySelectButton* button) {
    if (button != this) {
        m_IsOn = false;
        Show(false);
        return;
    }
    m_IsOn = true;
    Show(true);
    OnClick().Invoke(m_NoteSheet);
}

void MelodySelectButton::Show(bool on) {
    if (auto* circle = m_State.Circle.Get()) circle->SetSizeDelta(on ? m_State.ActiveSize : m_State.NotActiveSize);
    if (auto* image = m_State.Image.Get()) image->gameObject()->SetActive(on);
}

}  // namespace MusicalInstruments::MelodySelect
