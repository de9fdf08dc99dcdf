/*
 * Captures the key sprite's resting colour and position once, then runs presses and releases as
 * tweens towards targets computed from them. The bee calls are separate and only pass a state on.
 */
#include "music/instruments/PianoButtonInputView.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "music/instruments/Bee.h"
#include "music/instruments/SpriteColourTween.h"
#include "shell/extensions/Extensions.h"

namespace MusicalInstruments {

// Taken when the view first runs, or at the first press if a melody reaches the key before that.
void PianoButtonInputView::Capture() {
    if (m_Captured) return;
    if (auto* sprite = m_SpriteRenderer.Get()) {
        m_InitialColor = sprite->color;
        m_InitialPosition = sprite->transform()->position();
        m_Captured = true;
    }
}

void PianoButtonInputView::Start() { Capture(); }

void PianoButtonInputView::TweenTo(Engine::Vector3 position, Engine::Color color) {
    // The old tween has to go first, or a quick release would leave two tweens pulling at the
    // sprite; the new one starts from wherever the sprite is.
    TweenUtils::KillIfValid(m_PressSequence);
    auto* sprite = m_SpriteRenderer.Get();
    if (!sprite) return;
    m_PressSequence = Engine::Sequence::Create();
    m_PressSequence.Append(Engine::Tween::Move(sprite->transform(), {.to = position, .duration = m_Duration}));
    m_PressSequence.Join(SpriteColourTween(sprite, color, m_Duration));
}

void PianoButtonInputView::OnPress(bool) {
    Capture();
    const Engine::Color c = m_InitialColor;
    const Engine::Color a = m_AdditionalColor;
    // With red 0.75 and 0.25 taken off, the pressed key has red 0.5; alpha is forced to 1.
    TweenTo(m_InitialPosition + m_AdditionalPosition, {c.r - a.r, c.g - a.g, c.b - a.b, 1});
}

void PianoButtonInputView::OnCancel(bool) {
    Capture();
    TweenTo(m_InitialPosition, m_InitialColor);
}

void PianoButtonInputView::SetHighlight(bool value) {
    if (auto* bee = m_Bee.Get()) bee->SetState(value ? Bee::State::Active : Bee::State::Idle);
}

void PianoButtonInputView::SetFunAnimation(bool value) {
    // False asks for Idle here and in SetHighlight alike, so either call can end what the other
    // began.
    if (auto* bee = m_Bee.Get()) bee->SetState(value ? Bee::State::Dance : Bee::State::Idle);
}

void PianoButtonInputView::BeeFlyUp() {
    if (auto* bee = m_Bee.Get()) bee->SetState(Bee::State::FlyUp);
}

}  // namespace MusicalInstruments
