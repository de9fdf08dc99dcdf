#pragma once
// Particles in the world: small sprites that fly out of the object's position, fall with gravity,
// spin, shrink and fade over their lifetime. Play emits a burst at once and, with a rate, more per
// second for the duration. Particles are child objects with sprite renderers, made on demand and
// reused; they live in world space (they stay where they were born when the system moves).
// Steps on scaled time, so a paused game freezes them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSlots.h"

namespace Engine {

class GameObject;
class Sprite;

class ParticleSystem : public Component {
public:
    // The main module (scene data); set it whole with designated fields:
    //   particles->main = {.burstCount = 8, .startLifetime = 0.6f, .colors = {Palette::Yellow}};
    struct MainModule {
        int burstCount = 10;         // particles at once on Play; usually 6–20
        float rateOverTime = 0;      // particles per second while emitting; 0: the burst only
        float duration = 0.3f;       // seconds of emission after Play
        float startLifetime = 0.8f;  // seconds a particle lives, times the multiplier below
        float startLifetimeMultiplier = 1;
        float lifetimeSpread = 0.3f;  // 0..1: each lifetime is drawn from (1 - spread)..1 of it
        float minSpeed = 1.5f;        // world units per second
        float maxSpeed = 3.5f;
        float spreadDegrees = 360;   // directions drawn around `direction` within this angle
        Vector2 direction{0, 1};     // the middle of the spread
        Vector2 gravity{0, -4};      // world units per second squared
        float startSize = 0.4f;      // world units, a particle's side at birth
        float endSize = 0.1f;        // ... and at the end of its life
        float maxSpinDegrees = 180;  // degrees per second, drawn in -max..max
        bool fadeOut = true;         // alpha falls to 0 over the lifetime
        bool playOnEnable = false;
        std::vector<Color> colors;       // one drawn per particle; white when empty
        std::shared_ptr<Sprite> sprite;  // null: the particles do not show
        std::string sortingLayerName = "Default";
        int sortingOrder = 100;
    };
    MainModule main;

    void Play();
    void Stop() { m_Clock.Stop(); }  // ends emission; living particles finish their lives
    void Clear();                    // ends emission and removes every particle
    // Emitting, or any particle still alive.
    [[nodiscard]] bool isPlaying() const { return m_Clock.emitting() || AliveCount() > 0; }
    [[nodiscard]] bool isEmitting() const { return m_Clock.emitting(); }
    [[nodiscard]] int AliveCount() const { return m_Particles.AliveCount(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle : ParticleSlot {
        Vector2 position{}, velocity{};
        float spin = 0, angle = 0;
        Color color{};
    };
    void Emit(int count);
    void Apply(Particle& p) const;

    ParticleSlots<Particle> m_Particles;
    EmissionClock m_Clock;
};

}  // namespace Engine
