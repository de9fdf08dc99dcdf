#pragma once
// An interface toggle that chooses a sound bank: the toggle that turns on grows and hands its bank
// to the keys; the one that turns off shrinks and changes no sound (in a toggle group another one
// has just turned on).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
}
namespace Engine::UI {
class Toggle;
}
namespace MusicBubbleGame {
class MusicInstrument;
}

namespace MusicalInstruments {

class InstrumentSoundSetter;

class InstrumentSwitchToggle : public Engine::Component {
public:
    static constexpr Engine::Vector2 SELECTED_SIZE{120, 120};  // canvas units
    static constexpr Engine::Vector2 DEFAULT_SIZE{100, 100};

    Engine::Ref<InstrumentSoundSetter> m_InstrumentSoundSetter;
    std::shared_ptr<const MusicBubbleGame::MusicInstrument> m_MusicInstrument;
    std::vector<Engine::Ref<Engine::RectTransform>> m_RectTransforms;  // grow with the selection

    void OnEnable() override;
    void OnDisable() override;
    void SetSelected(bool selected);

private:
    Engine::Ref<Engine::UI::Toggle> m_Toggle;
    Engine::Subscription m_Listener;
};

}  // namespace MusicalInstruments
