#pragma once
// The bursts' particles: one system of each template, made when the component first runs; a burst
// takes one of the idle systems at random. While every system still plays, a burst shows none.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "shell/pool/Pool.h"

namespace Engine {
class ParticleSystem;
}

namespace Fireworks {

class FireworkParticles : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_FireworksPrefabs;  // made from templates

    // Bursts an idle system at `position`; nothing when all are playing.
    void Play(Engine::Vector3 position);
    [[nodiscard]] const PlayIC::Pool<Engine::ParticleSystem>& Pool() const { return m_Pool; }

    void Start() override;

private:
    PlayIC::Pool<Engine::ParticleSystem> m_Pool;
};

}  // namespace Fireworks
