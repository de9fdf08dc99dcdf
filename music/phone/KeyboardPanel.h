#pragma once
// The phone's keyboards, one per mode, and the tabs at its side that switch them. A switch says
// the new keyboard's voice and raises OnSwitchKeyboard, on which every enabled mode resets and the
// tabs slide (the chosen one sticks out further).
#include <string>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace PhoneGames {

class KeyboardPanel : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::RectTransform>> m_Keyboards;
    std::vector<std::string> m_KeyboardVoices{"vn_qiv-55", "vn_qiv-56", "vn_qiv-57"};  // by keyboard

    // Raised with the new keyboard's index after a switch (class-wide).
    static Engine::Event<int>& OnSwitchKeyboard();

    // Ignored outside the list or when `index` is already shown.
    void SelectKeyboard(int index);
    [[nodiscard]] int CurrentIndex() const { return m_CurrentIndexOfKeyboard; }

    void OnEnable() override;

private:
    Engine::Ref<Engine::RectTransform> m_CurrentKeyboard;
    int m_CurrentIndexOfKeyboard = 0;
    Zelq::Audio::PlayingSound m_Voice;
};

class ModeButtonPanel : public Engine::Component {
public:
    static constexpr float SLIDE_SECONDS = 0.5f;

    std::vector<Engine::Ref<Engine::RectTransform>> m_ModeButtons;  // one per keyboard
    float m_ModeButtonsActivePositionX = -46;                       // anchored x of the chosen tab
    float m_ModeButtonsUnActivePositionX = -37;                     // of the others

    void OnEnable() override;
    void OnDisable() override;
    void KeyboardPanelOnOnSwitchKeyboard(int index);

private:
    void Slide(int index, float x);
    int m_CurrentIndexOfKeyboard = 0;
};

}  // namespace PhoneGames
