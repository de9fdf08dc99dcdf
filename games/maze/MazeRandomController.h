#pragma once
// Makes a maze reproducible: saves and restores the shared random source's state, or seeds it.
// Operations for scene data; the game does not call them.
#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace Maze {

class MazeRandomController : public Engine::Component {
public:
    int m_CustomSeed = 0;
    Engine::Random::SavedState m_InitialRandomState{};

    void SaveInitialRandomState() { m_InitialRandomState = Engine::Random::GetState(); }
    void SetInitialRandomState() { Engine::Random::SetState(m_InitialRandomState); }
    void SetCustomSeed() { Engine::Random::InitState(static_cast<uint32_t>(m_CustomSeed)); }
};

}  // namespace Maze
