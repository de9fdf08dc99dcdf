#include "colouring/engine/controllers/Tween.h"

#include <cmath>

namespace Chromix::Utils::Tween {
namespace {
constexpr float PI = Engine::Mathf::PI;

float EaseNone(float t, float b, float c, float d) { return c * t / d + b; }

float InQuad(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}
float OutQuad(float t, float b, float c, float d) {
    t /= d;
    return -c * t * (t - 2) + b;
}
float InOutQuad(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}
float InCubic(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}
float OutCubic(float t, float b, float c, float d) {
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
float InOutCubic(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}
float InQuart(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t + b;
}
float OutQuart(float t, float b, float c, float d) {
    t = t / d - 1;
    return -c * (t * t * t * t - 1) + b;
}
float InOutQuart(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}
float InQuint(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
float OutQuint(float t, float b, float c, float d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}
float InOutQuint(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}
float InSine(float t, float b, float c, float d) { return -c * std::cos(t / d * (PI / 2)) + c + b; }
float OutSine(float t, float b, float c, float d) { return c * std::sin(t / d * (PI / 2)) + b; }
float InOutSine(float t, float b, float c, float d) { return -c / 2 * (std::cos(PI * t / d) - 1) + b; }
float InExpo(float t, float b, float c, float d) { return t == 0 ? b : c * std::pow(2.0f, 10 * (t / d - 1)) + b - c * 0.001f; }
float OutExpo(float t, float b, float c, float d) { return t == d ? b + c : c * 1.001f * (-std::pow(2.0f, -10 * t / d) + 1) + b; }
float InOutExpo(float t, float b, float c, float d) {
    if (t == 0) return b;
    if (t == d) return b + c;
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2.0f, 10 * (t - 1)) + b - c * 0.0005f;
    return c / 2 * 1.0005f * (-std::pow(2.0f, -10 * (t - 1)) + 2) + b;
}
float InCirc(float t, float b, float c, float d) {
    t /= d;
    return -c * (std::sqrt(1 - t * t) - 1) + b;
}
float OutCirc(float t, float b, float c, float d) {
    t = t / d - 1;
    return c * std::sqrt(1 - t * t) + b;
}
float InOutCirc(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}
float InElastic(float t, float b, float c, float d) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    const float p = d * 0.3f, s = p / 4;
    t -= 1;
    return -(c * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
}
float OutElastic(float t, float b, float c, float d) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    const float p = d * 0.3f, s = p / 4;
    return c * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) + c + b;
}
float InOutElastic(float t, float b, float c, float d) {
    if (t == 0) return b;
    t /= d / 2;
    if (t == 2) return b + c;
    const float p = d * 0.45f, s = p / 4;
    t -= 1;
    if (t < 0) return -0.5f * (c * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
    return c * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) * 0.5f + c + b;
}
float InBack(float t, float b, float c, float d) {
    const float s = 1.70158f;
    t /= d;
    return c * t * t * ((s + 1) * t - s) + b;
}
float OutBack(float t, float b, float c, float d) {
    const float s = 1.70158f;
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
float InOutBack(float t, float b, float c, float d) {
    const float s = 1.70158f * 1.525f;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
float OutBounce(float t, float b, float c, float d) {
    t /= d;
    if (t < 1 / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}
float InBounce(float t, float b, float c, float d) { return c - OutBounce(d - t, 0, c, d) + b; }
float InOutBounce(float t, float b, float c, float d) {
    if (t < d / 2) return InBounce(t * 2, 0, c, d) * 0.5f + b;
    return OutBounce(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}

// Out curve over the first half with half the change, then the in curve from the midpoint.
template <EaseDelegate Out, EaseDelegate In>
float OutIn(float t, float b, float c, float d) {
    if (t < d / 2) return Out(t * 2, b, c / 2, d);
    return In(t * 2 - d, b + c / 2, c / 2, d);
}

constexpr EaseDelegate METHODS[METHOD_COUNT] = {
    EaseNone,
    InQuad,
    OutQuad,
    InOutQuad,
    OutIn<OutQuad, InQuad>,
    InCubic,
    OutCubic,
    InOutCubic,
    OutIn<OutCubic, InCubic>,
    InQuart,
    OutQuart,
    InOutQuart,
    OutIn<OutQuart, InQuart>,
    InQuint,
    OutQuint,
    InOutQuint,
    OutIn<OutQuint, InQuint>,
    InSine,
    OutSine,
    InOutSine,
    OutIn<OutSine, InSine>,
    InExpo,
    OutExpo,
    InOutExpo,
    OutIn<OutExpo, InExpo>,
    InCirc,
    OutCirc,
    InOutCirc,
    OutIn<OutCirc, InCirc>,
    InElastic,
    OutElastic,
    InOutElastic,
    OutIn<OutElastic, InElastic>,
    InBack,
    OutBack,
    InOutBack,
    OutIn<OutBack, InBack>,
    InBounce,
    OutBounce,
    InOutBounce,
    OutIn<OutBounce, InBounce>,
};
}  // namespace

EaseDelegate Method(TweenType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < METHOD_COUNT ? METHODS[i] : EaseNone;
}

float ChangeFloat(float t, float b, float c, float d, TweenType type) { return Method(type)(t, b, c, d); }

Engine::Vector3 ChangeVector(float t, Engine::Vector3 b, Engine::Vector3 c, float d, TweenType type) {
    auto f = Method(type);
    return {f(t, b.x, c.x, d), f(t, b.y, c.y, d), f(t, b.z, c.z, d)};
}

}  // namespace Chromix::Utils::Tween
