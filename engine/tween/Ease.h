#pragma once
// Easing curves: maps the linear progress of a tween (0..1) to the eased progress. Back and
// Elastic overshoot outside 0..1 on purpose. The library's default is OutQuad.
#include <functional>

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,  // overshoot 1.70158
    InElastic,
    OutElastic,
    InOutElastic,  // amplitude 1, period 0.3 of the duration
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// A custom ease: linear progress 0..1 in, eased progress out (0 at 0 and 1 at 1 to land on the
// start and end values).
using EaseFunction = std::function<float(float)>;

// `t` is clamped to 0..1.
[[nodiscard]] float EvaluateEase(Ease ease, float t);
// The curve at any `t`: before 0 and after 1 it goes on as its formula does, as easing equations
// in the (time, start, change, duration) form do.
[[nodiscard]] float EvaluateEaseUnclamped(Ease ease, float t);

}  // namespace Engine
