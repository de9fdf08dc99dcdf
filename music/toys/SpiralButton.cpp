/*
 * Turns a part out and back with two tweens and one sound handle. The outward turn's completion
 * calls the same Cancel as a release, which fades the sound and starts the return; the return's
 * completion stops the sound.
 */
#include "music/toys/SpiralButton.h"

#include "audio/game/AudioController.h"
#include "engine/core/Transform.h"
#include "shell/extensions/Extensions.h"

namespace MusicalInstruments {

void SpiralButton::Start() { Capture(); }

void SpiralButton::Capture() {
    // The rest pose is taken once, so a later call cannot record a half-turned part. Without a
    // part the flag stays false and the next call tries again.
    if (m_Captured) return;
    if (auto* part = m_RotatingPart.Get()) {
        m_DefaultRotation = part->localEulerAngles();
        m_Captured = true;
    }
}

void SpiralButton::Press() {
    Capture();
    if (m_PlayingSound.IsPlaying()) return;
    TweenUtils::KillIfValid(m_ReturnTween);
    m_PlayingSound.Stop();
    m_PlayingSound = Zelq::AudioController::PlaySound(m_Sound, Zelq::StreamGroup::FX, 1.0f, false);
    auto* part = m_RotatingPart.Get();
    if (!part) return;
    m_RotateTween = Engine::Tween::Rotate(part, {.to = m_RotateTarget, .duration = m_RotateDuration, .local = true});
    m_RotateTween.OnComplete([this] { Cancel(); });
}

void SpiralButton::Cancel() {
    Capture();
    TweenUtils::KillIfValid(m_RotateTween);
    m_PlayingSound.FadeVolume(0, m_RotateDuration);
    auto* part = m_RotatingPart.Get();
    if (!part) return;
    // A repeated release restarts the turn back from where the part is; it still ends in place.
    TweenUtils::KillIfValid(m_ReturnTween);
    // The copied handle ties the stop to this sound, whatever the member holds later.
    Zelq::Audio::PlayingSound sound = m_PlayingSound;
    m_ReturnTween = Engine::Tween::Rotate(part, {.to = m_DefaultRotation, .duration = m_RotateDuration, .local = true});
    m_ReturnTween.OnComplete([sound]() mutable { sound.Stop(); });
}

}  // namespace MusicalInstruments
