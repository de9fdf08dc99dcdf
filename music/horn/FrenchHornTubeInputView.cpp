/*
 * Handles the tube as a key, with a button tween and a delayed call that ends the sound if the key
 * is still held. Press and release both cancel the earlier delayed call before they act on the
 * tube view.
 */
#include "music/horn/FrenchHornTubeInputView.h"

#include "engine/core/GameObject.h"
#include "music/horn/FrenchHornTubeView.h"
#include "shell/extensions/Extensions.h"

namespace MusicalInstruments {

void FrenchHornTubeInputView::Initialize() {
    if (m_Initialized) return;
    m_Initialized = true;
    m_InitialScale = transform()->localScale();
}

void FrenchHornTubeInputView::Start() { Initialize(); }

void FrenchHornTubeInputView::ScaleButton(Engine::Vector3 to) {
    TweenUtils::KillIfValid(m_PressSequence);
    if (auto* button = m_ButtonScaleTransform.Get())
        m_PressSequence = Engine::Tween::Scale(button, {.to = to, .duration = m_PressTweenDuration});
}

void FrenchHornTubeInputView::OnPress(bool) {
    Initialize();
    ScaleButton(m_TargetScale);
    // Without this an older timer would cut a new press short: after presses at 0 and 0.6 seconds
    // the bell would stop at 1 instead of 1.6.
    TweenUtils::KillIfValid(m_Tween);
    // The callback holds a reference and looks the tube up when it runs, as the tube may be gone
    // by then.
    Engine::Ref<FrenchHornTubeView> tube = m_TubeView;
    m_Tween = Engine::Tween::DelayedCall(RELEASE_DELAY, [tube] {
        if (auto* t = tube.Get()) t->OnCancel();
    });
    if (auto* t = m_TubeView.Get()) t->OnPress(-1);
}

void FrenchHornTubeInputView::OnCancel(bool) {
    Initialize();
    ScaleButton(m_InitialScale);
    TweenUtils::KillIfValid(m_Tween);
    if (auto* t = m_TubeView.Get()) t->OnCancel();
}

void FrenchHornTubeInputView::SetHighlight(bool) {}

}  // namespace MusicalInstruments
