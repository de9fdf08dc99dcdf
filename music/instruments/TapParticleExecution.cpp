/*
 * Fills a pool from a template at start; Play then moves an idle burst to the pointer and starts
 * it.
 */
#include "music/instruments/TapParticleExecution.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace MusicalInstruments {

void TapParticleExecution::Start() {
    if (auto* particle = m_Particle.Get()) m_Pool.InstantiateObjects(particle, m_PoolNumber);
    // Being busy means still playing, so a burst becomes free by itself when it ends.
    m_Pool.SetActiveObjectCondition([](Engine::ParticleSystem* p) { return p->isPlaying(); });
}

void TapParticleExecution::Play() {
    Engine::ParticleSystem* particle = m_Pool.GetObject(PlayIC::PoolObjecState::NotActive);
    auto* camera = m_Camera.Get();
    if (!particle || !camera) return;
    const Engine::Vector2 screen = Engine::Input::mousePosition();
    const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Only x and y come from the pointer; the screen depth of 0 says nothing about the keys'
    // plane.
    particle->transform()->SetPosition({world.x, world.y, 0});
    particle->Play();
}

}  // namespace MusicalInstruments
