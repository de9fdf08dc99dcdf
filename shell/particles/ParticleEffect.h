#pragma once
// A particle burst as the behaviours see one: it plays for a while and then is no longer alive.
// Stands in for the engine's particle systems, which draw the particles themselves.
#include "engine/core/Component.h"

class ParticleEffect : public Engine::Component {
public:
    float duration = 1;  // seconds of game time a burst stays alive
    bool playOnAwake = true;

    void Play();
    void Stop() { m_Left = 0; }
    [[nodiscard]] bool IsAlive() const { return m_Left > 0; }
    [[nodiscard]] int playCount() const { return m_Plays; }

    void OnEnable() override;
    void Update() override;

private:
    float m_Left = 0;
    int m_Plays = 0;
};
