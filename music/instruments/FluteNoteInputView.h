#pragma once
// The look of a flute hole: pressed, the hole shrinks and darkens and the flute blows a puff of
// breath; released, it comes back and the breath stops.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "music/keys/NoteInputView.h"

namespace Engine {
class SpriteRenderer;
}

namespace MusicalInstruments {

class FluteParticles;

class FluteNoteInputView : public NoteInputView {
public:
    Engine::Vector3 m_PressedScale{0.8f, 0.8f, 0};
    Engine::Vector3 m_DefaultScale{1, 1, 1};
    Engine::Color m_PressedColor{0.5f, 0.5f, 0.5f, 1};
    Engine::Color m_DefaultColor{1, 1, 1, 1};
    float m_Duration = 0.25f;                      // seconds
    Engine::Ref<Engine::SpriteRenderer> m_Button;  // the hole
    Engine::Ref<FluteParticles> m_FluteParticles;

    void OnPress(bool isPlayer) override;
    void OnCancel(bool isPlayer) override;
    void SetHighlight(bool) override {}

private:
    void TweenTo(Engine::Vector3 scale, Engine::Color colour);

    Engine::Sequence m_PressSequence;
};

}  // namespace MusicalInstruments
