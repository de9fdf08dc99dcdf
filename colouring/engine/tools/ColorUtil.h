#pragma once
// Colour conversion (hexcone HSV) and the random colour of the palette.
#include "engine/core/Math.h"

namespace Chromix::Utils::ColorUtil {
// h 0..1; black gives h = -1 and s = 0; a grey (max == min) gives h = 0 (the hue is undefined there,
// and 0 keeps later saturation changes well defined).
void RgbToHsv(float r, float g, float b, float& h, float& s, float& v);
// A hue below 0 or above 1 gives black; a hue of exactly 1 is the same as 0 (red).
void HsvToRgb(float h, float s, float v, float& r, float& g, float& b);
[[nodiscard]] Engine::Color HsvToRgb(float h, float s, float v);
// Full value, saturation 0.8..1, hue at least 0.2 of a turn from the previous random colour.
[[nodiscard]] Engine::Color32 GetRandomColor();
[[nodiscard]] float LastHue();
}  // namespace Chromix::Utils::ColorUtil
