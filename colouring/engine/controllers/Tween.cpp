/*
 * Computes eased values for a curve chosen by TweenType. Method looks the curve up in a table
 * indexed by the enum's number, and ChangeFloat and ChangeVector call what it returns. The entries
 * wrap the engine's curves, use the Expo formulas written out here, or join two curves into an
 * out-in form. Nothing keeps state between calls.
 */
#include "colouring/engine/controllers/Tween.h"

#include <cmath>

#include "engine/tween/Ease.h"

namespace Chromix::Utils::Tween {
namespace {
// The engine's curve in the (time, start, change, duration) form, unclamped like the equations.
template <Engine::Ease E>
float Curve(float t, float b, float c, float d) {
    // Progress is t / d, so d must not be 0. A Linear call with t at twice d gives b + 2c.
    return b + c * Engine::EvaluateEaseUnclamped(E, t / d);
}

// Expo keeps its own numbers: a correction of 0.001 of the change (0.0005 on each half of the
// in-out form), so the curve meets its ends where the plain exponential would not.
float InExpo(float t, float b, float c, float d) { return t == 0 ? b : c * std::pow(2.0f, 10 * (t / d - 1)) + b - c * 0.001f; }
// Only t exactly equal to d gives b + c; a later t goes on towards b + 1.001c.
float OutExpo(float t, float b, float c, float d) { return t == d ? b + c : c * 1.001f * (-std::pow(2.0f, -10 * t / d) + 1) + b; }
float InOutExpo(float t, float b, float c, float d) {
    if (t == 0) return b;
    if (t == d) return b + c;
    // From here t runs from 0 to 2, with the halves meeting at 1.
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2.0f, 10 * (t - 1)) + b - c * 0.0005f;
    return c / 2 * 1.0005f * (-std::pow(2.0f, -10 * (t - 1)) + 2) + b;
}

// Out curve over the first half with half the change, then the in curve from the midpoint.
template <EaseDelegate Out, EaseDelegate In>
float OutIn(float t, float b, float c, float d) {
    // With b 0, c 10 and d 2, t 0.5 becomes Out(1, 0, 5, 2) and t 1.5 becomes In(1, 5, 5, 2).
    if (t < d / 2) return Out(t * 2, b, c / 2, d);
    return In(t * 2 - d, b + c / 2, c / 2, d);
}

// The order must match TweenType: EaseInExpo is 21, so InExpo has to stay at index 21. A forgotten
// entry would still compile, leaving a null pointer at the end.
constexpr EaseDelegate METHODS[METHOD_COUNT] = {
    Curve<Engine::Ease::Linear>,
    Curve<Engine::Ease::InQuad>,
    Curve<Engine::Ease::OutQuad>,
    Curve<Engine::Ease::InOutQuad>,
    OutIn<Curve<Engine::Ease::OutQuad>, Curve<Engine::Ease::InQuad>>,
    Curve<Engine::Ease::InCubic>,
    Curve<Engine::Ease::OutCubic>,
    Curve<Engine::Ease::InOutCubic>,
    OutIn<Curve<Engine::Ease::OutCubic>, Curve<Engine::Ease::InCubic>>,
    Curve<Engine::Ease::InQuart>,
    Curve<Engine::Ease::OutQuart>,
    Curve<Engine::Ease::InOutQuart>,
    OutIn<Curve<Engine::Ease::OutQuart>, Curve<Engine::Ease::InQuart>>,
    Curve<Engine::Ease::InQuint>,
    Curve<Engine::Ease::OutQuint>,
    Curve<Engine::Ease::InOutQuint>,
    OutIn<Curve<Engine::Ease::OutQuint>, Curve<Engine::Ease::InQuint>>,
    Curve<Engine::Ease::InSine>,
    Curve<Engine::Ease::OutSine>,
    Curve<Engine::Ease::InOutSine>,
    OutIn<Curve<Engine::Ease::OutSine>, Curve<Engine::Ease::InSine>>,
    InExpo,
    OutExpo,
    InOutExpo,
    OutIn<OutExpo, InExpo>,
    Curve<Engine::Ease::InCirc>,
    Curve<Engine::Ease::OutCirc>,
    Curve<Engine::Ease::InOutCirc>,
    OutIn<Curve<Engine::Ease::OutCirc>, Curve<Engine::Ease::InCirc>>,
    Curve<Engine::Ease::InElastic>,
    Curve<Engine::Ease::OutElastic>,
    Curve<Engine::Ease::InOutElastic>,
    OutIn<Curve<Engine::Ease::OutElastic>, Curve<Engine::Ease::InElastic>>,
    Curve<Engine::Ease::InBack>,
    Curve<Engine::Ease::OutBack>,
    Curve<Engine::Ease::InOutBack>,
    OutIn<Curve<Engine::Ease::OutBack>, Curve<Engine::Ease::InBack>>,
    Curve<Engine::Ease::InBounce>,
    Curve<Engine::Ease::OutBounce>,
    Curve<Engine::Ease::InOutBounce>,
    OutIn<Curve<Engine::Ease::OutBounce>, Curve<Engine::Ease::InBounce>>,
};
}  // namespace

EaseDelegate Method(TweenType type) {
    const int i = static_cast<int>(type);
    // Count and other values outside the table fall back to Linear, so callers get a function they
    // can call.
    return i >= 0 && i < METHOD_COUNT ? METHODS[i] : Curve<Engine::Ease::Linear>;
}

float ChangeFloat(float t, float b, float c, float d, TweenType type) { return Method(type)(t, b, c, d); }

// Here c is the change, not the target: going from x 1 to x 3 takes c.x = 2.
Engine::Vector3 ChangeVector(float t, Engine::Vector3 b, Engine::Vector3 c, float d, TweenType type) {
    auto f = Method(type);
    return {f(t, b.x, c.x, d), f(t, b.y, c.y, d), f(t, b.z, c.z, d)};
}

}  // namespace Chromix::Utils::Tween
