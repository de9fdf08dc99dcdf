/*
 * Plays pooled particle systems for the puffs and drives the animator's bool for the sounding
 * bell. The two are independent: a press without a free system still sets the bool.
 */
#include "music/horn/FrenchHornTubeView.h"

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"

namespace MusicalInstruments {

void FrenchHornTubeView::Awake() {
    // The pool places each copy where the template stands in the world.
    if (auto* particles = m_ParticleSystem.Get()) m_Pool.InstantiateObjects(particles, POOL_SIZE);
    // A system counts as taken while it plays, so nothing has to hand it back to the pool.
    m_Pool.SetActiveObjectCondition([](Engine::ParticleSystem* p) { return p->isPlaying(); });
}

void FrenchHornTubeView::OnPress(float particleLifetime) {
    if (auto* particles = m_Pool.GetObject(PlayIC::PoolObjecState::NotActive)) {
        if (particleLifetime != -1) particles->main.startLifetimeMultiplier = particleLifetime;
        particles->Play();
    }
    if (auto* animator = m_Animator.Get()) animator->SetBool(PLAY_BOOL, true);
}

void FrenchHornTubeView::OnCancel() {
    // Clears the bool alone; a puff already playing is left to run out.
    if (auto* animator = m_Animator.Get()) animator->SetBool(PLAY_BOOL, false);
}

int FrenchHornTubeView::PlayingCount() const {
    return static_cast<int>(m_Pool.GetObjects(PlayIC::PoolObjecState::Active).size());
}

}  // namespace MusicalInstruments
