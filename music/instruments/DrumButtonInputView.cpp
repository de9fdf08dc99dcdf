/*
 * Builds one sequence per press, its steps chosen by m_AnimationType. That sequence also serves as
 * the lock: while it is active, new presses return at once. Each animation finishes at a stored
 * resting pose, so repeated hits do not drift.
 */
#include "music/instruments/DrumButtonInputView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace MusicalInstruments {

void DrumButtonInputView::Start() {
    // Read once, before any press has turned the membrane, because the rocking animation returns
    // to this rotation.
    if (m_AnimationType == AnimationType::MembraneRotation)
        if (auto* membrane = m_Membrane.Get()) m_MembraneInitialRotation = membrane->eulerAngles();
}

void DrumButtonInputView::OnPress(bool) {
    if (m_PressSequence.IsActive()) return;
    using Engine::Ease;
    using Engine::Tween;
    auto scale = [](Engine::Transform* t, Engine::Vector3 to, float seconds) {
        return Tween::Scale(t, {.to = to, .duration = seconds, .ease = Ease::Linear});
    };
    switch (m_AnimationType) {
        case AnimationType::Drum: {
            auto* membrane = m_MembraneTransform.Get();
            // Leaving before a sequence is created keeps the pad unlocked, so the next press is
            // tried afresh.
            if (!membrane) return;
            m_PressSequence = Engine::Sequence::Create();
            m_PressSequence.Append(scale(membrane, m_MembranePressScale, m_MembraneDuration));
            m_PressSequence.Append(scale(membrane, m_MembraneDefaultScale, m_MembraneDuration));
            break;
        }
        case AnimationType::Cymbal: {
            // Fired before the rainbow check, so a cymbal without a rainbow still plays its
            // animator.
            if (auto* animator = m_Animator.Get()) animator->SetTrigger(CYMBAL_TRIGGER);
            auto* rainbow = m_RainbowTransform.Get();
            if (!rainbow) return;
            Engine::Ref<Engine::Transform> ref = rainbow;
            const Engine::Vector3 hidden = m_RainbowHiddenScale;
            m_PressSequence = Engine::Sequence::Create();
            m_PressSequence.Append(scale(rainbow, m_RainbowFullScale, m_RainbowDuration));
            // The rainbow grows over m_RainbowDuration and then vanishes in one step. The callback
            // takes its values by copy and looks the transform up again when it runs.
            m_PressSequence.AppendCallback([ref, hidden] {
                if (auto* r = ref.Get()) r->SetLocalScale(hidden);
            });
            break;
        }
        case AnimationType::DrumHammer: {
            auto* hammer = m_HammerBone.Get();
            if (!hammer) return;
            const float d = m_MembraneDuration;
            m_PressSequence = Engine::Sequence::Create();
            m_PressSequence.Append(Tween::Rotate(hammer, {.to = m_HammerHitRotation, .duration = d, .local = true}));
            m_PressSequence.Append(Tween::Rotate(hammer, {.to = m_HammerDefaultRotation, .duration = d, .local = true}));
            if (auto* membrane = m_MembraneTransform.Get()) {
                // The membrane starts to give just before the hammer lands. With d = 0.25 the
                // hammer hits at 0.25 and is back at 0.5, while the membrane presses from 0.2 to
                // 0.45 and recovers from 0.5 to 0.75, so the pad stays locked for 0.75 seconds.
                m_PressSequence.Insert(0.8f * d, scale(membrane, m_MembranePressScale, d));
                m_PressSequence.Insert(2 * d, scale(membrane, m_MembraneDefaultScale, d));
            }
            break;
        }
        case AnimationType::MembraneRotation: {
            auto* membrane = m_Membrane.Get();
            if (!membrane) return;
            const float d = m_MembraneRotationDuration;
            m_PressSequence = Engine::Sequence::Create();
            // In world rotation, unlike the hammer's local one, to match the eulerAngles read in
            // Start.
            m_PressSequence.Append(Tween::Rotate(membrane, {.to = m_MembraneTargetRotation, .duration = d}));
            m_PressSequence.Append(Tween::Rotate(membrane, {.to = m_MembraneInitialRotation, .duration = d}));
            break;
        }
        case AnimationType::None: break;
    }
}

}  // namespace MusicalInstruments
