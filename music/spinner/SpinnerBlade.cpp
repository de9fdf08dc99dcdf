/*
 * Passes colours, a sprite and sparkle commands on to the blade's renderers and particle system,
 * skipping a reference that resolves to nothing.
 */
#include "music/spinner/SpinnerBlade.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace MusicSpinnerGame {

// Each picture is checked separately, so a blade with only one of them still gets its tint.
void SpinnerBlade::SetColor(const SpinnerBladeColor& color) {
    if (auto* main = m_MainSprite.Get()) main->color = color.MainColor();
    if (auto* second = m_SecondSprite.Get()) second->color = color.SecondColor();
}

void SpinnerBlade::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (auto* main = m_MainSprite.Get()) main->SetSprite(std::move(sprite));
}

void SpinnerBlade::PlayParticle() {
    if (auto* p = m_Particle.Get()) p->Play();
}

void SpinnerBlade::StopParticle() {
    if (auto* p = m_Particle.Get()) p->Stop();
}

}  // namespace MusicSpinnerGame
