/*
 * Fills a particle pool once, on Start or the first Play, and finds free or busy copies by whether
 * they are playing.
 */
#include "music/instruments/FluteParticles.h"

#include "engine/core/GameObject.h"

namespace MusicalInstruments {

void FluteParticles::Start() { Fill(); }

void FluteParticles::Fill() {
    if (m_Filled) return;
    // Set before the template is looked up, so a missing template is not tried again and Play then
    // finds no copy.
    m_Filled = true;
    m_Pool.SetActiveObjectCondition([](Engine::ParticleSystem* p) { return p->isPlaying(); });
    if (auto* particle = m_ParticleSystem.Get()) m_Pool.InstantiateObjects(particle, POOL_SIZE);
}

bool FluteParticles::Play() {
    Fill();  // a press may come before the first frame
    Engine::ParticleSystem* particle = m_Pool.GetObject(PlayIC::PoolObjecState::NotActive);
    if (!particle) return false;
    particle->Play();
    return true;
}

void FluteParticles::Stop() {
    // Stops all the playing copies, as nothing records which press started which.
    for (Engine::ParticleSystem* particle : m_Pool.GetObjects(PlayIC::PoolObjecState::Active)) particle->Stop();
}

int FluteParticles::Playing() const { return static_cast<int>(m_Pool.GetObjects(PlayIC::PoolObjecState::Active).size()); }

}  // namespace MusicalInstruments
