#pragma once
// A small burst where the child touches a key. A fixed pool of bursts: with all of them still
// playing a further tap shows none.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/pool/Pool.h"

namespace Engine {
class Camera;
class ParticleSystem;
}  // namespace Engine

namespace MusicalInstruments {

class TapParticleExecution : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Engine::ParticleSystem> m_Particle;  // the template (an object made from a template)
    int m_PoolNumber = 10;

    void Start() override;
    // At the pointer's position, with z 0.
    void Play();

private:
    PlayIC::Pool<Engine::ParticleSystem> m_Pool;
};

}  // namespace MusicalInstruments
