#pragma once
// One frame, always in this order:
//   1. Input       platform events, pointer and key input, application pause/focus/quit events
//   2. Fixed       pending Start calls, then FixedUpdate steps for the scaled time that passed
//   3. Update      pending Start calls, then Update of every live component, in the order enabled
//   4. Routines    routines resumed
//   5. Tweens      tweens stepped
//   6. LateUpdate  LateUpdate of every live component
//   7. Draw        scene, then interface, then present
//   8. EndOfFrame  end-of-frame waits
//   9. Destroy     deferred destruction (Destroy calls of this frame and delays that ran out)
//  10. Scenes      scene load and unload steps
// Engine modules attach their work to a phase with AddHook; hooks of one phase run in the order
// they were added, after the phase's built-in work. Hooks live for the whole process: a module adds
// its hook once and keeps its own state resettable.
#include <functional>
#include <string>

namespace Engine::Frame {

enum class Phase { Input, Fixed, Update, Routines, Tweens, LateUpdate, Draw, EndOfFrame, Destroy, Scenes, Count };

using Hook = std::function<void()>;
int AddHook(Phase phase, std::string name, Hook hook);  // returns an id for RemoveHook
void RemoveHook(int id);
[[nodiscard]] bool HasHook(std::string_view name);

// Runs one frame of `unscaledSeconds`.
void Run(float unscaledSeconds);
[[nodiscard]] bool InFrame();
[[nodiscard]] Phase CurrentPhase();

}  // namespace Engine::Frame
