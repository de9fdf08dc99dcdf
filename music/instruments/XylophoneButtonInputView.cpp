/*
 * Captures the bar's resting colour once and tweens scale and colour together between the resting
 * and pressed look. The resting scale is not captured but taken to be 1 on each axis.
 */
#include "music/instruments/XylophoneButtonInputView.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "music/instruments/SpriteColourTween.h"
#include "shell/extensions/Extensions.h"

namespace MusicalInstruments {

void XylophoneButtonInputView::Capture() {
    if (m_Captured) return;
    if (auto* sprite = m_SpriteRenderer.Get()) {
        m_InitialColor = sprite->color;
        m_Captured = true;
    }
}

void XylophoneButtonInputView::Start() { Capture(); }

void XylophoneButtonInputView::TweenTo(float scale, Engine::Color color) {
    // Two live tweens would fight over scale and colour, so a press cut short by a release is
    // killed before the way back starts.
    TweenUtils::KillIfValid(m_PressSequence);
    auto* sprite = m_SpriteRenderer.Get();
    if (!sprite) return;
    m_PressSequence = Engine::Sequence::Create();
    m_PressSequence.Append(Engine::Tween::Scale(sprite->transform(), {.to = {scale, scale, scale}, .duration = m_Duration}));
    m_PressSequence.Join(SpriteColourTween(sprite, color, m_Duration));
}

void XylophoneButtonInputView::OnPress(bool) {
    Capture();
    const Engine::Color c = m_InitialColor;
    const Engine::Color a = m_AdditionalColor;
    // With the default 0.8 the bar shrinks by a fifth; green 0.5 less 0.125 gives 0.375, and alpha
    // becomes 1.
    TweenTo(m_ScaleSize, {c.r - a.r, c.g - a.g, c.b - a.b, 1});
}

void XylophoneButtonInputView::OnCancel(bool) {
    Capture();
    TweenTo(1, m_InitialColor);
}

void XylophoneButtonInputView::SetHighlight(bool value) {
    for (const auto& ref : m_Highlights)
        if (auto* highlight = ref.Get()) highlight->gameObject()->SetActive(value);
}

}  // namespace MusicalInstruments
