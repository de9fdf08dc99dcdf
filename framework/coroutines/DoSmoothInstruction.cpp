/*
 * Moves a value toward a target frame by frame, at a speed fixed when the object is built. The
 * constructors turn the duration into units per second; MoveNext advances by the frame time,
 * reports the value, then keeps going, finishes or sets up the next loop. Run hands a copy to
 * Steps, which calls MoveNext once a frame until it returns false. Configure the object before
 * Run, because later changes do not reach that copy.
 */
#include "framework/coroutines/DoSmoothInstruction.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Zelq {

namespace {
// Closer than this (squared) counts as arrived.
constexpr float ARRIVED_SQUARED = 9.9999994e-11f;

Engine::Routine Steps(DoSmoothInstruction self) {
    while (self.MoveNext()) co_await Engine::NextFrame();
}
}  // namespace

// From 2 to 5 over 0.5 s gives 3 / 0.5 = 6 units per second.
float Utils::CalcMultiplier(float current, float target, float duration) {
    return duration == 0 ? 0 : std::fabs(target - current) / duration;
}

float Utils::CalcMultiplier(Engine::Vector3 current, Engine::Vector3 target, float duration) {
    return duration == 0 ? 0 : Engine::Vector3::Distance(current, target) / duration;
}

DoSmoothInstruction::DoSmoothInstruction(float from, float to, float duration, Engine::Delegate<float> onChange)
    : startValue{from, 0, 0}, target{to, 0, 0}, changeFloat(std::move(onChange)) {
    if (duration > 0) {
        current = {from, 0, 0};
        multiplier = Utils::CalcMultiplier(from, to, duration);
    } else {
        // multiplier stays 0, so MoveNext skips the movement and finds the value already at its
        // target.
        current = {to, 0, 0};
    }
}

DoSmoothInstruction::DoSmoothInstruction(Engine::Vector3 from, Engine::Vector3 to, float duration,
                                         Engine::Delegate<Engine::Vector3> onChange)
    : startValue(from), target(to), changeVector(std::move(onChange)) {
    if (duration > 0) {
        current = from;
        multiplier = Utils::CalcMultiplier(from, to, duration);
        likeVector = true;
    } else {
        current = to;
    }
}

DoSmoothInstruction& DoSmoothInstruction::OnComplete(Engine::Action action) {
    complete.push_back(std::move(action));
    return *this;
}

DoSmoothInstruction& DoSmoothInstruction::SetUnscaleTime(bool unscale) {
    unscaledTime = unscale;
    return *this;
}

DoSmoothInstruction& DoSmoothInstruction::SetLoop(int count, bool yoyo) {
    // Stored as runs still to come after the current one: 3 becomes 2, 1 and 0 both become 0, and
    // -1 stays -1.
    loopCount = count > 0 ? count - 1 : count;
    likeYoyo = yoyo;
    return *this;
}

DoSmoothInstruction& DoSmoothInstruction::From() {
    std::swap(current, target);
    return *this;
}

bool DoSmoothInstruction::MoveNext() {
    if (multiplier != 0) {
        float dt = unscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
        float step = dt * multiplier;
        if (likeVector) {
            Engine::Vector3 way = target - current;
            float distance = way.Magnitude();
            if (step >= distance || distance == 0) current = target;
            else current += way / distance * step;
        } else {
            float diff = target.x - current.x;
            if (step >= std::fabs(diff)) current.x = target.x;
            else current.x += diff >= 0 ? step : -step;
        }
    }
    // Reported before the arrival test, so listeners receive the final value before the completion
    // actions run.
    if (changeFloat) changeFloat(current.x);
    if (changeVector) changeVector(current);
    if ((current - target).SqrMagnitude() >= ARRIVED_SQUARED) return true;
    if (loopCount == 0) {
        for (const auto& action : complete)
            if (action) action();
        return false;
    }
    // After a run from 0 to 1, yoyo makes the target 0 and the start 1; without it the value jumps
    // back to 0 and climbs again.
    if (likeYoyo) {
        target = startValue;
        startValue = current;
    } else {
        current = startValue;
    }
    if (loopCount > 0) --loopCount;
    return true;
}

Engine::Routine DoSmoothInstruction::Run() const { return Steps(*this); }

}  // namespace Zelq
