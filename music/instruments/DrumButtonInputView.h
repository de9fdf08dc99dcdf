#pragma once
// The look of a drum-kit pad. A press plays one whole animation however short the touch: a
// membrane bounces, a cymbal flashes its rainbow, a hammer strikes its membrane, or a membrane
// rocks; a press while the previous animation runs is ignored. Releases and highlights do nothing.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "music/keys/NoteInputView.h"

namespace Engine {
class Animator;
}

namespace MusicalInstruments {

class DrumButtonInputView : public NoteInputView {
public:
    enum class AnimationType { None = -1, Drum = 0, Cymbal = 1, DrumHammer = 2, MembraneRotation = 3 };
    static constexpr const char* CYMBAL_TRIGGER = "Cymbal";

    AnimationType m_AnimationType = AnimationType::Drum;
    Engine::Ref<Engine::Animator> m_Animator;  // the cymbal's; it has the trigger "Cymbal"

    Engine::Ref<Engine::Transform> m_MembraneTransform;
    Engine::Vector3 m_MembraneDefaultScale{1, 1, 1};
    Engine::Vector3 m_MembranePressScale{1, 1, 1};
    float m_MembraneDuration = 0.25f;  // seconds of each half of the bounce (and of the hammer's)

    Engine::Ref<Engine::Transform> m_HammerBone;
    Engine::Vector3 m_HammerDefaultRotation{};  // local euler degrees
    Engine::Vector3 m_HammerHitRotation{};

    Engine::Ref<Engine::Transform> m_Membrane;   // the rocking membrane
    Engine::Vector3 m_MembraneTargetRotation{};  // world euler degrees
    float m_MembraneRotationDuration = 0.25f;

    Engine::Ref<Engine::Transform> m_RainbowTransform;
    Engine::Vector3 m_RainbowHiddenScale{};
    Engine::Vector3 m_RainbowFullScale{1, 1, 1};
    float m_RainbowDuration = 0.25f;

    [[nodiscard]] bool IsAnimating() const { return m_PressSequence.IsActive(); }

    void Start() override;
    void OnPress(bool isPlayer) override;
    void OnCancel(bool) override {}
    void SetHighlight(bool) override {}

private:
    Engine::Vector3 m_MembraneInitialRotation{};
    Engine::Sequence m_PressSequence;
};

}  // namespace MusicalInstruments
