#pragma once
// A routine that moves a number or a 3-vector toward a target at constant speed, with loops and
// yoyo. It steps every frame from the frame it starts in; a duration of 0 or less reports the
// target and completes in its first step.
//
//   StartRoutine(this, DoSmoothInstruction(0, 1, 0.3f, [this](float s) { SetScale(s); })
//                          .SetUnscaleTime(true).OnComplete(done).Run());
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace Zelq {

class DoSmoothInstruction {
public:
    // A number: the first coordinate moves, the others stay 0.
    DoSmoothInstruction(float current, float target, float duration, Engine::Delegate<float> onChange);
    DoSmoothInstruction(Engine::Vector3 current, Engine::Vector3 target, float duration,
                        Engine::Delegate<Engine::Vector3> onChange);

    DoSmoothInstruction& OnComplete(Engine::Action action);  // several calls add up
    DoSmoothInstruction& SetUnscaleTime(bool unscale);
    // 1 and 0 both mean one run, 3 means three runs; a negative count runs without end. With
    // `likeYoyo` each further run goes back the way it came.
    DoSmoothInstruction& SetLoop(int loopCount = -1, bool likeYoyo = false);
    DoSmoothInstruction& From();  // swaps the current value and the target

    // One step; false once it has arrived for the last time (the completion has then run).
    bool MoveNext();
    // A routine over a copy of this instruction, stepping once per frame.
    [[nodiscard]] Engine::Routine Run() const;

    Engine::Vector3 startValue, current, target;
    float multiplier = 0;  // units per second
    bool likeVector = false;
    bool unscaledTime = false;
    int loopCount = 0;  // further runs after the current one; negative: endless
    bool likeYoyo = false;
    std::vector<Engine::Action> complete;
    Engine::Delegate<float> changeFloat;
    Engine::Delegate<Engine::Vector3> changeVector;
};

namespace Utils {
// 0 for a duration of 0, otherwise the distance over the duration.
[[nodiscard]] float CalcMultiplier(float current, float target, float duration);
[[nodiscard]] float CalcMultiplier(Engine::Vector3 current, Engine::Vector3 target, float duration);
}  // namespace Utils

}  // namespace Zelq
