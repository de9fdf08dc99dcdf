#pragma once
// One melody of the chooser's list. A click raises a class-wide click with the button itself; every
// enabled button hears it, the others turn off and this one turns on and sends its melody out. The
// button then turns itself off too, so after any click every button shows off: the list acts as
// radio buttons whose choice is taken at once rather than shown.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
}

namespace MusicalInstruments {
class NoteSheet;
}

namespace MusicalInstruments::MelodySelect {

class MelodySelectButton : public Engine::Component {
public:
    struct State {
        Engine::Ref<Engine::RectTransform> Circle;  // the button's circle, sized by the state
        Engine::Ref<Engine::RectTransform> Image;   // the selection picture, shown while on
        Engine::Vector2 ActiveSize{};               // canvas units
        Engine::Vector2 NotActiveSize{};
    };

    std::shared_ptr<const NoteSheet> m_NoteSheet;
    State m_State;
    bool m_IsOn = false;  // the state shown when the button first runs

    [[nodiscard]] bool IsOn() const { return m_IsOn; }

    // A melody was chosen.
    static Engine::Event<std::shared_ptr<const NoteSheet>>& OnClick();
    // A button was clicked; every enabled button listens.
    static Engine::Event<MelodySelectButton*>& OnMelodySelectButtonClick();

    // The button's click handler.
    void ButtonClick();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnButtonClicked(MelodySelectButton* button);
    void Show(bool on);

    Engine::Subscription m_Listener;
};

}  // namespace MusicalInstruments::MelodySelect
