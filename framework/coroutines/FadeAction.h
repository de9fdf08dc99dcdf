#pragma once
// A routine that fades an interface group's opacity on real time.
#include "engine/core/Delegate.h"
#include "engine/routine/Routine.h"

namespace Engine::UI {
class CanvasGroup;
}

namespace Zelq::Utils {

// Not started. The target is clamped to 0..1. With `toggle_object`, a target above 0.99 switches
// the group's object on first and a target below 0.01 switches it off at the end. The opacity
// moves at a constant speed from the first step on (at once for a duration of 0 or less); then
// `callback` runs. A group destroyed during the fade ends the routine with a logged failure and
// no callback.
[[nodiscard]] Engine::Routine FadeAction(Engine::UI::CanvasGroup* group, float target, float duration, Engine::Action callback,
                                         bool toggle_object = true);

}  // namespace Zelq::Utils
