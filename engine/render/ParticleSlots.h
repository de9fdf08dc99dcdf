#pragma once
// What every particle effect keeps, whatever it draws with (world sprites, interface images):
// particles on child objects that are reused once their life is over, and the clock of a burst
// followed by emission at a rate.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Engine {

struct ParticleSlot {
    Ref<GameObject> object;  // shown while alive, hidden when dead
    float age = 0;           // seconds
    float lifetime = 1;      // seconds
    bool alive = false;
};

template <class P>  // P derives from ParticleSlot
class ParticleSlots {
public:
    // The first dead particle whose object still lives, else a new one on the object `make()` gives.
    template <class Make>
    P& Free(Make&& make) {
        for (auto& p : m_Slots)
            if (!p.alive && p.object) return p;
        P fresh{};
        fresh.object = make();
        m_Slots.push_back(fresh);
        return m_Slots.back();
    }
    // Every particle dead and hidden.
    void Clear() {
        for (auto& p : m_Slots) {
            p.alive = false;
            if (auto* go = p.object.Get()) go->SetActive(false);
        }
    }
    [[nodiscard]] int AliveCount() const {
        return static_cast<int>(std::count_if(m_Slots.begin(), m_Slots.end(), [](const P& p) { return p.alive && p.object; }));
    }
    // Ages the live particles by `dt` seconds: one whose life is over dies and hides (one whose
    // object is gone just dies); `move(particle, object)` is called on the others.
    template <class Move>
    void Age(float dt, Move&& move) {
        for (auto& p : m_Slots) {
            if (!p.alive) continue;
            auto* go = p.object.Get();
            if (!go) {
                p.alive = false;
                continue;
            }
            p.age += dt;
            if (p.age >= p.lifetime) {
                p.alive = false;
                go->SetActive(false);
                continue;
            }
            move(p, go);
        }
    }

private:
    std::vector<P> m_Slots;
};

class EmissionClock {
public:
    // A new emission; `continuous` keeps emitting after the burst until the duration or Stop.
    void Start(bool continuous) {
        m_Emitting = continuous;
        m_Time = 0;
        m_Carry = 0;
    }
    void Stop() { m_Emitting = false; }
    [[nodiscard]] bool emitting() const { return m_Emitting; }
    // Particles due in a step of `dt` seconds at `rate` a second (fractions carry over); emission
    // ends once `duration` seconds have passed (never by itself when it is 0 or less).
    int Step(float dt, float rate, float duration) {
        if (!m_Emitting) return 0;
        m_Time += dt;
        m_Carry += rate * dt;
        const int due = static_cast<int>(m_Carry);
        m_Carry -= static_cast<float>(due);
        if (duration > 0 && m_Time >= duration) m_Emitting = false;
        return due;
    }

private:
    bool m_Emitting = false;
    float m_Time = 0;
    float m_Carry = 0;
};

}  // namespace Engine
