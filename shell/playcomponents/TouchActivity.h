#pragma once
// An idle detector: raises m_OnActivity on every frame of a touch, and m_OnNonActivity after
// m_TimeForNonActivity seconds without one (again and again, or once until the next touch).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class TouchActivity : public Engine::Component {
public:
    float m_TimeForNonActivity = 5;  // seconds of game time
    bool m_DisableRegistryOnNonActivity = false;
    Engine::Event<> m_OnActivity;
    Engine::Event<> m_OnNonActivity;
    float m_Time = 0;
    bool m_IsRegisterActive = true;

    void Update() override;
};
