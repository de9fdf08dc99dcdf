#pragma once
// The flute's breath: a pool of 10 copies of a particle template (a copy is in use while it plays);
// each pressed hole blows one copy that is free, none when all ten play.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "shell/pool/Pool.h"

namespace MusicalInstruments {

class FluteParticles : public Engine::Component {
public:
    static constexpr int POOL_SIZE = 10;

    Engine::Ref<Engine::ParticleSystem> m_ParticleSystem;  // the template (made from a resource template)

    void Start() override;
    // Plays one free copy where the template stands; false when all are playing.
    bool Play();
    void Stop();
    [[nodiscard]] int Playing() const;

private:
    void Fill();

    PlayIC::Pool<Engine::ParticleSystem> m_Pool;
    bool m_Filled = false;
};

}  // namespace MusicalInstruments
