#pragma once
// The horn's tube as a key of its own: pressed, it swells and the bell sounds ("Play" on, a puff of
// particles) for a second at most; released, it shrinks back and the bell stops.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "music/keys/NoteInputView.h"

namespace Engine {
class Transform;
}

namespace MusicalInstruments {

class FrenchHornTubeView;

class FrenchHornTubeInputView : public NoteInputView {
public:
    static constexpr float RELEASE_DELAY = 1;  // seconds (scaled) the bell sounds after a press

    Engine::Ref<Engine::Transform> m_ButtonScaleTransform;
    float m_PressTweenDuration = 0.25f;  // seconds
    Engine::Vector3 m_TargetScale{1, 1, 1};
    Engine::Ref<FrenchHornTubeView> m_TubeView;

    void Start() override;
    void OnPress(bool isPlayer) override;
    void OnCancel(bool isPlayer) override;
    void SetHighlight(bool value) override;

private:
    void Initialize();
    void ScaleButton(Engine::Vector3 to);

    bool m_Initialized = false;
    Engine::Vector3 m_InitialScale{1, 1, 1};
    Engine::TweenHandle m_PressSequence;
    Engine::TweenHandle m_Tween;  // the pending release
};

}  // namespace MusicalInstruments
