#pragma once
// The child's vehicle in the race: every tap speeds its drive up a little, up to twice the speed;
// from a second after the last tap (or the start) it slows down a step every 0.3 s, down to half.
#include "engine/routine/Routine.h"
#include "games/repair/Transport.h"

namespace PutRightDetails {

class TransportRacing : public Transport {
public:
    float m_StepMoveSpeed = 0.1f;                     // time scale added a tap and taken away a slow-down step
    float m_MaxMoveSpeed = 2.0f;                      // time scale
    float m_MinMoveSpeed = 0.5f;                      // time scale
    float m_TimeForDecreaseMoveSpeed = 1.0f;          // seconds from the last tap to the first slow-down
    static constexpr float DECREASE_INTERVAL = 0.3f;  // seconds between slow-down steps

    // One tap.
    void AddMoveSpeed();
    void ReloadCoroutine();
    // The drive's own time scale now (1 when no drive runs).
    [[nodiscard]] float MoveSpeed() const;

protected:
    void AfterStartMove() override;

private:
    static Engine::Routine DecreaseMoveSpeed(TransportRacing* self);
    void Step(float delta);

    Engine::RoutineHandle m_DecreaseMoveSpeedCoroutine;
};

}  // namespace PutRightDetails
