#pragma once
// The horn's bell: it puffs particles when a key or the tube itself is played, and its animator's
// "Play" bool says whether the bell is sounding (FrenchHornBellMotion shows it). Two particle
// systems are made from the template; with both still playing a further press shows none but
// still sets "Play".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/pool/Pool.h"

namespace Engine {
class Animator;
class ParticleSystem;
}  // namespace Engine

namespace MusicalInstruments {

class FrenchHornTubeView : public Engine::Component {
public:
    static constexpr const char* PLAY_BOOL = "Play";
    static constexpr int POOL_SIZE = 2;

    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Engine::ParticleSystem> m_ParticleSystem;  // the template placed in the scene

    void Awake() override;
    // Puffs one free particle system, its lifetime times `particleLifetime` (-1: the template's own).
    void OnPress(float particleLifetime);
    void OnCancel();

    [[nodiscard]] int PlayingCount() const;

private:
    PlayIC::Pool<Engine::ParticleSystem> m_Pool;
};

}  // namespace MusicalInstruments
