/*
 * Switches between keyboards and keeps the side tabs in step. SelectKeyboard swaps the shown
 * keyboard, starts its voice and raises the shared event; an enabled ModeButtonPanel hears it and
 * slides two tabs. The panels do not know each other, and each keeps its own current index.
 */
#include "music/phone/KeyboardPanel.h"

#include "audio/core/AudioControllerBase.h"
#include "engine/core/Reset.h"
#include "engine/tween/Tween.h"

namespace PhoneGames {

Engine::Event<int>& KeyboardPanel::OnSwitchKeyboard() {
    static Engine::ClassWide<Engine::Event<int>> event([](Engine::Event<int>& e) { e.RemoveAllListeners(); });
    return *event;
}

void KeyboardPanel::OnEnable() {
    m_CurrentIndexOfKeyboard = 0;
    m_CurrentKeyboard = m_Keyboards.empty() ? Engine::Ref<Engine::RectTransform>() : m_Keyboards.front();
}

void KeyboardPanel::SelectKeyboard(int index) {
    if (index < 0 || index >= static_cast<int>(m_Keyboards.size()) || index == m_CurrentIndexOfKeyboard) return;
    if (auto* current = m_CurrentKeyboard.Get()) current->gameObject()->SetActive(false);
    m_CurrentKeyboard = m_Keyboards[static_cast<size_t>(index)];
    if (auto* next = m_CurrentKeyboard.Get()) next->gameObject()->SetActive(true);
    m_CurrentIndexOfKeyboard = index;
    // The last keyboard's voice is cut off so that quick switches do not talk over each other; a
    // keyboard without a voice line stays silent.
    if (m_Voice.IsPlaying()) m_Voice.Stop();
    if (index < static_cast<int>(m_KeyboardVoices.size()))
        m_Voice = Zelq::Audio::AudioControllerBase::PlayVoice(m_KeyboardVoices[static_cast<size_t>(index)], 1.0f, false);
    // Raised last, so a listener that asks CurrentIndex already gets the new keyboard.
    OnSwitchKeyboard().Invoke(index);
}

void ModeButtonPanel::OnEnable() {
    KeyboardPanel::OnSwitchKeyboard().AddListener(
        Engine::Delegate<int>::Bind(this, &ModeButtonPanel::KeyboardPanelOnOnSwitchKeyboard));
}

void ModeButtonPanel::OnDisable() {
    KeyboardPanel::OnSwitchKeyboard().RemoveListener(
        Engine::Delegate<int>::Bind(this, &ModeButtonPanel::KeyboardPanelOnOnSwitchKeyboard));
}

void ModeButtonPanel::Slide(int index, float x) {
    if (index < 0 || index >= static_cast<int>(m_ModeButtons.size())) return;
    auto* tab = m_ModeButtons[static_cast<size_t>(index)].Get();
    if (!tab) return;
    // Only x moves; the tab keeps its own height in the column.
    Engine::Tween::AnchorMove(tab, {.to = {x, tab->anchoredPosition().y}, .duration = SLIDE_SECONDS});
}

void ModeButtonPanel::KeyboardPanelOnOnSwitchKeyboard(int index) {
    // The stored index still names the old tab here, so it is updated last. From 0 to 2, tab 0
    // slides to -37 and tab 2 to -46 with the default positions.
    Slide(m_CurrentIndexOfKeyboard, m_ModeButtonsUnActivePositionX);
    Slide(index, m_ModeButtonsActivePositionX);
    m_CurrentIndexOfKeyboard = index;
}

}  // namespace PhoneGames
