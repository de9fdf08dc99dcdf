/*
 * Measures the time since the last touch and raises events for activity and idleness.
 */
#include "shell/playcomponents/TouchActivity.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"

void TouchActivity::Update() {
    using namespace Engine::Input;
    // The release frame counts as activity too, so the idle time runs from the end of a touch.
    if (GetMouseButtonDown(0) || GetMouseButton(0) || GetMouseButtonUp(0)) {
        m_Time = 0;
        m_IsRegisterActive = true;
        m_OnActivity.Invoke();
    }
    if (!m_IsRegisterActive) return;
    m_Time += Engine::Time::deltaTime();
    if (m_Time >= m_TimeForNonActivity) {
        // Restarting from 0 makes the idle event repeat, every 5 seconds by default; with the
        // disable flag set, only a new touch starts the count again.
        m_Time = 0;
        m_OnNonActivity.Invoke();
        if (m_DisableRegistryOnNonActivity) m_IsRegisterActive = false;
    }
}
