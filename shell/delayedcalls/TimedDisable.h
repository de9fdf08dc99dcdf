#pragma once
// Objects that switch themselves off after a while: after seconds of game time, after a pooled
// lifetime, when their particles die, or by a frame timer.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/pool/PooledObject.h"

class ParticleEffect;

// Switches its own object off `Seconds` of game time after each enable.
class DisableInSec : public Engine::Component {
public:
    float Seconds = 0;
    void OnEnable() override;
};

// After `Lifetime` seconds of game time, goes back to its pool when it is a pooled object.
class SuicideScript : public Engine::Component {
public:
    float Lifetime = 1;
    void OnEnable() override;
};

// A pooled object that goes back to its pool once its particles are no longer alive.
class ParticleSystemDisable : public PooledObject {
public:
    static constexpr const char* NOT_FOUND = "ParticleSystemDisable {0} could not find any particle systems!";
    Engine::Ref<ParticleEffect> Particles;  // the first one among its children when not set

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

// A pooled object that goes back to its pool once `DisableTime` seconds of frame time have passed.
class TimedDisable : public PooledObject {
public:
    float timer = 0;
    float DisableTime = 0;

    void OnEnable() override { timer = 0; }
    void Update() override;
};
