#pragma once
// Run an action after a delay, once or repeatedly, on the per-frame task hosts.
#include "engine/core/Delegate.h"
#include "engine/routine/Routine.h"

namespace Zelq {

class DelayedCallHandler {
public:
    // Calls `callback` after `time` seconds (real seconds with `realtime`), bound to the active
    // scene unless `undestroyable`. `any` names the caller and is not used. A time below the last
    // frame's scaled duration hands the callback to the next-frame queue instead and returns none:
    // it runs at the next frame step, never in the calling frame. A null callback throws
    // ArgumentNullException ("callback").
    static Engine::RoutineHandle Invoke(const void* any, Engine::Action callback, float time, bool realtime = false,
                                        bool undestroyable = false);
    // The first call after `repeat_rate` seconds, then one every `repeat_rate` seconds. A null
    // callback throws ArgumentNullException ("callback"); a rate of 0 or less throws
    // ArgumentException ("cannot be zero", parameter "repeat_rate").
    static Engine::RoutineHandle InvokeRepeating(const void* any, Engine::Action callback, float repeat_rate,
                                                 bool realtime = false, bool undestroyable = false);
    // After `t` real seconds; unlike Invoke it survives scene loads unless told otherwise.
    static Engine::RoutineHandle DelayedCall(Engine::Action callback, float t, bool undestroyable = true);
    // After `t` scaled seconds.
    static Engine::RoutineHandle DelayedCallScaled(Engine::Action callback, float t, bool undestroyable = true);
    static void StopDelayedCall(Engine::RoutineHandle handle);
};

// Stopping routines and running an action after one.
namespace CoroutineExtensions {
void Kill(Engine::RoutineHandle handle);
// Runs `complete` after `target` has ended (at once, inside this call, when it has already).
Engine::RoutineHandle OnComplete(Engine::RoutineHandle target, Engine::Action complete, bool bindOnScene = true);
}  // namespace CoroutineExtensions

}  // namespace Zelq
