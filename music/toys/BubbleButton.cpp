/*
 * Starts a sound and bubble bursts on a press, with the particle systems' own playing state as the
 * lock against another press.
 */
#include "music/toys/BubbleButton.h"

#include "audio/game/AudioController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace MusicalInstruments {

bool BubbleButton::IsBlowing() const {
    // One system still playing is enough to refuse a press.
    for (const auto& ref : m_ParticleSystems)
        if (auto* particles = ref.Get(); particles && particles->isPlaying()) return true;
    return false;
}

void BubbleButton::OnMouseDown() {
    if (IsBlowing()) return;
    Zelq::AudioController::PlaySound(m_Sound, Zelq::StreamGroup::FX, 1.0f, false);
    for (const auto& ref : m_ParticleSystems)
        if (auto* particles = ref.Get()) particles->Play();
    if (auto* image = m_MainButtonImage.Get()) image->color = m_PressedColor;
}

void BubbleButton::Release() {
    // Both mouse up and exit lead here, so it sets plain white rather than toggling.
    if (auto* image = m_MainButtonImage.Get()) image->color = {1, 1, 1, 1};
}

}  // namespace MusicalInstruments
