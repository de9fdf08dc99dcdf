/*
 * Fades a CanvasGroup's alpha in a coroutine, optionally switching its object on before or off
 * after. The speed is worked out once from the starting alpha, and unscaled frame time drives the
 * steps.
 */
#include "framework/coroutines/FadeAction.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/ui/CanvasGroup.h"

namespace Zelq::Utils {

namespace {
// Called again at each access, because the group can be destroyed while the routine is suspended;
// the throw then ends the fade before the callback.
Engine::UI::CanvasGroup* Live(const Engine::Ref<Engine::UI::CanvasGroup>& group) {
    auto* g = group.Get();
    if (!g) throw Engine::NullReferenceException();
    return g;
}
}  // namespace

Engine::Routine FadeAction(Engine::UI::CanvasGroup* groupPtr, float target, float duration, Engine::Action callback,
                           bool toggle_object) {
    Engine::Ref<Engine::UI::CanvasGroup> group(groupPtr);
    target = Engine::Mathf::Clamp01(target);
    if (target > 0.99f && toggle_object) Live(group)->gameObject()->SetActive(true);
    if (duration <= 0) {
        Live(group)->SetAlpha(target);
    } else {
        float speed = std::fabs(target - Live(group)->alpha()) / duration;
        while (Live(group)->alpha() != target) {
            float alpha = Live(group)->alpha();
            float step = Engine::Time::unscaledDeltaTime() * speed;
            // Assigning the target itself on the last step lets the loop's exact comparison end:
            // at 0.95 toward 1 with a step of 0.1, alpha becomes 1.
            Live(group)->SetAlpha(std::fabs(target - alpha) <= step ? target : alpha + (target > alpha ? step : -step));
            co_await Engine::NextFrame();
        }
    }
    if (toggle_object && target < 0.01f) Live(group)->gameObject()->SetActive(false);
    if (callback) callback();
}

}  // namespace Zelq::Utils
