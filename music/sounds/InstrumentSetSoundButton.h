#pragma once
// A sound button: a 2D button of a numbered group that chooses a sound bank. The buttons of one
// group act as radio buttons that can be switched off again: tapping another button moves the
// choice, tapping the chosen one switches it off and the instrument's own sound comes back.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "shell/playkit/ToggleButtonGroup.h"

namespace Engine {
class SpriteRenderer;
}

namespace MusicBubbleGame {
class MusicInstrument;
}

namespace MusicalInstruments {

class InstrumentSetSoundButton : public ToggleButtonGroup {
public:
    using Bank = std::shared_ptr<const MusicBubbleGame::MusicInstrument>;

    Bank m_MusicInstrument;                   // the bank this button chooses
    Engine::Color m_ActiveColor{1, 1, 1, 1};  // the picture's tint while chosen; white otherwise
    Engine::Ref<Engine::SpriteRenderer> m_MainButtonImage;

    static Engine::Event<Bank>& OnActivateCustomInstrument();
    static Engine::Event<>& OnDeactivateCustomInstrument();

    void SetActive(bool active) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGroupClick(ToggleButtonGroup* button);

    Engine::Subscription m_Listener;
};

}  // namespace MusicalInstruments
