#pragma once
// The audio core's per-frame tasks: clip watchers, fades and sequences run as routines on one
// persistent service component, so they go on across scene loads. Delayed calls bound to a scene
// are dropped when that scene has been unloaded by the time they are due.
#include "engine/core/Delegate.h"
#include "engine/routine/Routine.h"
#include "framework/services/AgentObject.h"

namespace Zelq::Audio {

class AudioTaskHost : public AgentObject<AudioTaskHost> {};

namespace Tasks {
// Starts `routine` on the persistent host; its first step runs inside this call.
Engine::RoutineHandle Start(Engine::Routine routine);
// Stops the task (nothing for an empty or ended one) and empties the handle.
void Stop(Engine::RoutineHandle& handle);
[[nodiscard]] bool IsRunning(Engine::RoutineHandle handle);
// Calls `action` after `seconds` of scaled time, provided the scene active now is still loaded then.
void InvokeInActiveScene(Engine::Action action, float seconds);
}  // namespace Tasks

}  // namespace Zelq::Audio
