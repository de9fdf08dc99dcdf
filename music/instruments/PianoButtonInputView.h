#pragma once
// A piano key's look: pressed, the key sprite sinks by an offset and darkens; released, it comes
// back. The lesson's highlight lights the key's bee.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "music/keys/NoteInputView.h"

namespace Engine {
class SpriteRenderer;
}

namespace MusicalInstruments {

class Bee;

class PianoButtonInputView : public NoteInputView {
public:
    Engine::Vector3 m_AdditionalPosition{};  // world units the pressed key moves by
    float m_Duration = 0.25f;                // seconds of the press and release tweens
    Engine::Ref<Engine::SpriteRenderer> m_SpriteRenderer;
    Engine::Color m_AdditionalColor{};  // taken off the key's colour while pressed
    Engine::Ref<Bee> m_Bee;

    void Start() override;
    void OnPress(bool isPlayer) override;
    void OnCancel(bool isPlayer) override;
    void SetHighlight(bool value) override;
    void SetFunAnimation(bool value);
    void BeeFlyUp();

private:
    void Capture();
    void TweenTo(Engine::Vector3 position, Engine::Color color);

    bool m_Captured = false;
    Engine::Color m_InitialColor{};
    Engine::Vector3 m_InitialPosition{};
    Engine::Sequence m_PressSequence;
};

}  // namespace MusicalInstruments
