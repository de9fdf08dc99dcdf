/*
 * Press and release each start a paired scale and colour tween on the hole, then start or stop the
 * shared breath.
 */
#include "music/instruments/FluteNoteInputView.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "music/instruments/FluteParticles.h"
#include "music/instruments/SpriteColourTween.h"
#include "shell/extensions/Extensions.h"

namespace MusicalInstruments {

void FluteNoteInputView::TweenTo(Engine::Vector3 scale, Engine::Color colour) {
    // A quick release must end the press tween first, or both would pull the hole's scale and
    // colour to different targets.
    TweenUtils::KillIfValid(m_PressSequence);
    auto* hole = m_Button.Get();
    if (!hole) return;
    m_PressSequence = Engine::Sequence::Create();
    m_PressSequence.Append(Engine::Tween::Scale(hole->transform(), {.to = scale, .duration = m_Duration}));
    // Joined rather than appended, so colour and scale change together and finish after
    // m_Duration.
    m_PressSequence.Join(SpriteColourTween(hole, colour, m_Duration));
}

void FluteNoteInputView::OnPress(bool) {
    TweenTo(m_PressedScale, m_PressedColor);
    if (auto* breath = m_FluteParticles.Get()) breath->Play();
}

void FluteNoteInputView::OnCancel(bool) {
    TweenTo(m_DefaultScale, m_DefaultColor);
    if (auto* breath = m_FluteParticles.Get()) breath->Stop();
}

}  // namespace MusicalInstruments
