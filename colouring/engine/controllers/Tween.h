#pragma once
// The colouring engine's table of easing curves (Penner's equations): f(t, b, c, d) is the value at
// time t of a change from b by c over d seconds. The curves are the engine's (engine/tween/Ease.h),
// unclamped; only Expo has numbers of its own.
#include "engine/core/Math.h"

namespace Chromix::Utils {

enum class TweenType : int {
    Linear = 0,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseOutInQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseOutInCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseOutInQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseOutInQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseOutInSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseOutInExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseOutInCirc,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    EaseOutInElastic,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseOutInBack,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseOutInBounce,
    Count
};

namespace Tween {
using EaseDelegate = float (*)(float t, float b, float c, float d);
inline constexpr int METHOD_COUNT = static_cast<int>(TweenType::Count);  // 41
[[nodiscard]] EaseDelegate Method(TweenType type);
[[nodiscard]] float ChangeFloat(float t, float b, float c, float d, TweenType type);
[[nodiscard]] Engine::Vector3 ChangeVector(float t, Engine::Vector3 b, Engine::Vector3 c, float d, TweenType type);
}  // namespace Tween

}  // namespace Chromix::Utils
