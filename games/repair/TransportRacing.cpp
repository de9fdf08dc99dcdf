/*
 * Changes the speed of a running drive through its tween's time scale. Each tap steps it up and
 * restarts the slow-down routine, so the waiting time counts from the latest tap.
 */
#include "games/repair/TransportRacing.h"

#include <algorithm>

namespace PutRightDetails {

float TransportRacing::MoveSpeed() const { return m_MoveTween.IsActive() ? m_MoveTween.TimeScale() : 1.0f; }

void TransportRacing::Step(float delta) {
    if (!m_MoveTween.IsActive()) return;
    // At the default limits, 2.0 plus a step stays 2.0 and 0.5 less a step stays 0.5.
    m_MoveTween.SetTimeScale(std::clamp(m_MoveTween.TimeScale() + delta, m_MinMoveSpeed, m_MaxMoveSpeed));
}

void TransportRacing::AddMoveSpeed() {
    Step(m_StepMoveSpeed);
    ReloadCoroutine();
}

void TransportRacing::ReloadCoroutine() {
    // Without this, older routines would go on slowing the drive too.
    Engine::StopRoutine(m_DecreaseMoveSpeedCoroutine);
    m_DecreaseMoveSpeedCoroutine = Engine::StartRoutine(this, DecreaseMoveSpeed(this));
}

void TransportRacing::AfterStartMove() { ReloadCoroutine(); }

Engine::Routine TransportRacing::DecreaseMoveSpeed(TransportRacing* self) {
    co_await Engine::Wait(self->m_TimeForDecreaseMoveSpeed);
    for (;;) {
        if (!self->m_MoveTween.IsActive()) co_return;
        self->Step(-self->m_StepMoveSpeed);
        co_await Engine::Wait(DECREASE_INTERVAL);
    }
}

}  // namespace PutRightDetails
