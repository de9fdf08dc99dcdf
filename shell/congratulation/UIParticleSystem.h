#pragma once
// The simplest useful particle effect for interface trees: coloured sprites that fly out of the
// object's centre in random directions, shrink or grow and fade over their lifetime. A burst
// emits a number at once; continuous emission adds more per second for a while or until Stop.
// Particles are child interface images, made on demand and reused; they never take touches.
// Steps on scaled time, so a paused game freezes the effect.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSlots.h"

namespace Engine {
class GameObject;
class Sprite;
}  // namespace Engine

class UIParticleSystem : public Engine::Component {
public:
    // ---- Template data ----
    int burstCount = 12;        // particles emitted at once by Play; usually 8–20
    float rateOverTime = 0.0f;  // particles per second while emitting; 0: the burst only
    float duration = 0.5f;      // seconds of continuous emission; 0 or less: until Stop
    float lifetime = 0.6f;      // seconds a particle lives; usually 0.3–1
    float minSpeed = 150.0f;    // interface units per second
    float maxSpeed = 350.0f;
    float startSize = 40.0f;  // interface units, the particle's side at birth
    float endSize = 10.0f;    // ... and at the end of its life
    bool fadeOut = true;      // alpha goes from the colour's own to 0 over the lifetime
    // Particles for every 100 interface units the object moves (a trail behind a finger); at most
    // MAX_PER_FRAME a frame. Moves while disabled or before the first frame do not count.
    float rateOverDistance = 0.0f;
    static constexpr int MAX_PER_FRAME = 20;
    bool stayWhereEmitted = false;  // living particles keep their place on screen when the object moves
    bool playOnEnable = true;
    std::vector<Engine::Color> colors;       // one picked per particle; white when empty
    std::shared_ptr<Engine::Sprite> sprite;  // null: flat squares

    // Emits the burst and starts continuous emission (when rateOverTime > 0).
    void Play();
    // Ends emission; living particles finish their lives.
    void Stop();
    // Ends emission and removes every living particle at once.
    void Clear();
    [[nodiscard]] bool IsEmitting() const { return m_Clock.emitting(); }
    // Emitting, or any particle still alive.
    [[nodiscard]] bool IsAlive() const { return m_Clock.emitting() || AliveCount() > 0; }
    [[nodiscard]] int AliveCount() const { return m_Particles.AliveCount(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle : Engine::ParticleSlot {
        Engine::Vector2 velocity{};
        Engine::Color color{};
    };
    void Emit(int count);
    void Apply(Particle& p) const;

    Engine::ParticleSlots<Particle> m_Particles;
    Engine::EmissionClock m_Clock;
    bool m_HasLast = false;        // m_Last is this enable's last position
    Engine::Vector3 m_Last{};      // the object's world position at the last update
    float m_DistanceCarry = 0.0f;  // fractional particles owed by the distance moved
};
