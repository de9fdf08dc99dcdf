/*
 * Keeps a pool of particle systems and plays a random idle one for each burst.
 */
#include "games/fireworks/FireworkParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "framework/utils/Utils.h"

namespace Fireworks {

void FireworkParticles::Start() {
    std::vector<Engine::ParticleSystem*> templates;
    for (auto& ref : m_FireworksPrefabs)
        if (auto* p = ref.Get()) templates.push_back(p);
    m_Pool.InstantiateObjects(templates, 1);
    // A system counts as busy while it plays, so it becomes idle by itself when it finishes and
    // nothing has to hand it back.
    m_Pool.SetActiveObjectCondition([](Engine::ParticleSystem* p) { return p->isPlaying(); });
}

void FireworkParticles::Play(Engine::Vector3 position) {
    const auto idle = m_Pool.GetObjects(PlayIC::PoolObjecState::NotActive);
    // With no idle system the burst goes without particles; a playing one is not cut off.
    if (idle.empty()) return;
    auto* system = Zelq::Utils::GetRandomElement(idle);
    system->gameObject()->SetActive(true);
    system->transform()->SetPosition(position);
    system->Play();
}

}  // namespace Fireworks
