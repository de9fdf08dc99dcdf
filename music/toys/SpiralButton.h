#pragma once
// A toy part that turns while a finger rests on it and sounds while it turns. A press turns it out
// to its target (at most one turn; a resting finger does not hold it there), and it turns back as
// soon as it arrives or the finger leaves, its sound fading on the way. It takes a new press only
// once its sound has stopped.
#include <string>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"
#include "engine/tween/Tween.h"

namespace MusicalInstruments {

class SpiralButton : public Engine::Component,
                     public Engine::IMouseDown,
                     public Engine::IMouseUp,
                     public Engine::IMouseEnter,
                     public Engine::IMouseExit {
public:
    std::string m_Sound;
    Engine::Ref<Engine::Transform> m_RotatingPart;
    Engine::Vector3 m_RotateTarget{};  // local euler degrees
    float m_RotateDuration = 0.5f;     // seconds of the turn out, and of the turn back

    [[nodiscard]] const Zelq::Audio::PlayingSound& PlayingSound() const { return m_PlayingSound; }
    [[nodiscard]] bool IsTurningOut() const { return m_RotateTween.IsActive(); }
    [[nodiscard]] bool IsTurningBack() const { return m_ReturnTween.IsActive(); }

    void Start() override;
    void Press();
    void Cancel();

    void OnMouseDown() override { Press(); }
    void OnMouseEnter() override { Press(); }
    void OnMouseUp() override { Cancel(); }
    void OnMouseExit() override { Cancel(); }

private:
    void Capture();

    bool m_Captured = false;
    Engine::Vector3 m_DefaultRotation{};
    Engine::Tween m_RotateTween, m_ReturnTween;
    Zelq::Audio::PlayingSound m_PlayingSound;
};

}  // namespace MusicalInstruments
