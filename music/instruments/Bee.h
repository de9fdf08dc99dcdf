#pragma once
// The piano's mascot on a key. Its states are animator parameters (the animator graph is scene
// data); the bee keeps no record of the state it was last set to.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
class ParticleSystem;
}  // namespace Engine

namespace MusicalInstruments {

class Bee : public Engine::Component {
public:
    enum class State : int32_t { None = 0, Idle = 1, Active = 2, Dance = 3, FlyUp = 4 };

    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Engine::ParticleSystem> m_ParticleSystem;

    Bee();
    // Fires the state's triggers, sets exactly the state's bool (None and FlyUp clear all three),
    // then runs the state's actions (FlyUp: a burst of particles; Dance: a random dance offset).
    void SetState(State state);

private:
    struct Entry {
        State state;
        std::string parameter;
    };
    std::vector<Entry> m_Bools, m_Triggers;
    std::vector<std::pair<State, std::function<void()>>> m_Actions;
};

}  // namespace MusicalInstruments
