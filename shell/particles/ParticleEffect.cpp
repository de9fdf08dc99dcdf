/*
 * Counts a burst down in game time: Play refills the timer and Update drains it.
 */
#include "shell/particles/ParticleEffect.h"

#include "engine/core/Time.h"

void ParticleEffect::Play() {
    // Playing again during a burst restarts the full duration rather than adding to it.
    m_Left = duration;
    ++m_Plays;
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEffect::Update() {
    if (m_Left > 0) m_Left -= Engine::Time::deltaTime();
}
