#pragma once
// A xylophone bar's look: pressed, the bar shrinks a little and darkens; released, it comes back.
// The lesson's highlight shows the bar's highlight pictures.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "music/keys/NoteInputView.h"

namespace Engine {
class SpriteRenderer;
}

namespace MusicalInstruments {

class XylophoneButtonInputView : public NoteInputView {
public:
    Engine::Ref<Engine::SpriteRenderer> m_SpriteRenderer;  // the bar; at scale 1 when idle
    float m_ScaleSize = 0.8f;                              // uniform scale of the pressed bar
    float m_Duration = 0.25f;                              // seconds
    Engine::Color m_AdditionalColor{};
    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_Highlights;

    void Start() override;
    void OnPress(bool isPlayer) override;
    void OnCancel(bool isPlayer) override;
    void SetHighlight(bool value) override;

private:
    void Capture();
    void TweenTo(float scale, Engine::Color color);

    bool m_Captured = false;
    Engine::Color m_InitialColor{};
    Engine::Sequence m_PressSequence;
};

}  // namespace MusicalInstruments
