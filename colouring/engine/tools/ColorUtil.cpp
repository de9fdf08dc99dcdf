/*
 * Converts colours between RGB and HSV, with the hue as a fraction of a turn, and picks random
 * bright colours that differ from the one before. The hue of -1 that RgbToHsv gives for black
 * turns back into black in HsvToRgb. Only the random colour keeps state: the last hue, from which
 * the next call starts.
 */
#include "colouring/engine/tools/ColorUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Reset.h"

namespace Chromix::Utils::ColorUtil {
namespace {
float& LastH() {
    static Engine::ClassWide<float> lastH;
    return *lastH;
}
}  // namespace

void RgbToHsv(float r, float g, float b, float& h, float& s, float& v) {
    const float max = std::max({r, g, b}), min = std::min({r, g, b});
    v = max;
    if (max == 0.0f) {
        s = 0.0f;
        h = -1.0f;
        return;
    }
    const float delta = max - min;
    s = delta / max;
    if (delta == 0.0f) {  // grey: no hue, and no 0/0
        h = 0.0f;
        return;
    }
    // Sixths of a turn, negative on the blue side of red: (1, 0, 0.5) gives -0.5, so -30 degrees,
    // then 330 and h = 0.917.
    float sixths;
    if (max == r) sixths = (g - b) / delta;
    else if (max == g) sixths = 2.0f + (b - r) / delta;
    else sixths = 4.0f + (r - g) / delta;
    float degrees = sixths * 60.0f;
    if (degrees < 0.0f) degrees += 360.0f;
    h = degrees / 360.0f;
}

void HsvToRgb(float h, float s, float v, float& r, float& g, float& b) {
    if (h == 1.0f) h = 0.0f;  // a full turn is red again, not black
    // Checked before the conversion: a hue far out of range (or NaN) has no integer sixth.
    if (!(h >= 0.0f && h < 1.0f)) {
        r = g = b = 0.0f;
        return;
    }
    const int i = std::min(static_cast<int>(h * 6.0f), 5);
    const float f = h * 6.0f - static_cast<float>(i);
    // With h = 0.5 and s = v = 1: i = 3, f = 0, p = 0, q = 1, which gives (0, 1, 1).
    const float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (i) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
    }
}

Engine::Color HsvToRgb(float h, float s, float v) {
    Engine::Color c;
    HsvToRgb(h, s, v, c.r, c.g, c.b);
    c.a = 1.0f;
    return c;
}

Engine::Color32 GetRandomColor() {
    float& last = LastH();
    // The step ends at 0.8 because that is 0.2 backwards round the circle; 0.7 + 0.5 = 1.2 wraps
    // to 0.2.
    const float next = last + Engine::Random::Range(0.2f, 0.8f);
    last = next - std::floor(next);
    return Engine::Color32::From(HsvToRgb(last, Engine::Random::Range(0.8f, 1.0f), 1.0f));
}

float LastHue() { return LastH(); }

}  // namespace Chromix::Utils::ColorUtil
