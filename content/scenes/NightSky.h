#pragma once
// The night sky the glowing toys share: a violet glow rising from the horizon, a faint aurora
// across the top, stars and a moon, drawn as glowing lines behind everything (the same every time).
#include <span>
#include <string>

#include "engine/core/Math.h"

namespace Engine {
class LineRenderer;
}

namespace Content::Scenes {

inline constexpr Engine::Color NIGHT{0.055f, 0.043f, 0.15f, 1};  // the sky's colour behind the glows

// A glow along `points` (world units), drawn like a neon line at sorting order `order`; its line.
Engine::LineRenderer* AddGlow(const std::string& name, std::span<const Engine::Vector3> points, float width, Engine::Color colour,
                              float glow, int order, float core = 0.5f);
// A round glow of `size` at a point.
void AddGlow(const std::string& name, Engine::Vector2 at, float size, Engine::Color colour, float glow, int order);
// The sky for a camera of orthographic size 5 at the origin.
void AddNightSky();

}  // namespace Content::Scenes
