/*
 * Draws the whole sky as line renderers, with no pictures: one helper makes a glowing line, a
 * second makes a dot out of a tiny line, and AddNightSky places both. Sorting orders run from the
 * horizon at -120 through aurora and stars to the moon at -99, so later pieces cover earlier ones.
 */
#include "content/scenes/NightSky.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/raster/Material.h"
#include "engine/render/LineRenderer.h"

namespace Content::Scenes {
using Engine::Color;
using Engine::Vector2;

Engine::LineRenderer* AddGlow(const std::string& name, std::span<const Engine::Vector3> points, float width, Color colour,
                              float glow, int order, float core) {
    auto* line = Engine::GameObject::Create(name)->AddComponent<Engine::LineRenderer>();
    line->SetPositions(points);
    line->width = width;
    line->sortingOrder = order;
    line->material().SetColor("_Color", colour);
    line->material().SetFloat("_Glow", glow);
    line->material().SetFloat("_Core", core);
    return line;
}
void AddGlow(const std::string& name, Vector2 at, float size, Color colour, float glow, int order) {
    // The points are only 0.001 units apart, so the dot's visible size comes from the line's
    // width.
    const std::array<Engine::Vector3, 2> dot{Engine::Vector3{at.x, at.y, 0}, Engine::Vector3{at.x + 0.001f, at.y, 0}};
    // The array selects the overload that takes points, so this is no recursion; core keeps its
    // default of 0.5.
    AddGlow(name, dot, size, colour, glow, order);
}

// A fixed sequence for the stars, not the game's random numbers.
void AddNightSky() {
    // The view ends at y = -5 and the line's upper edge is at -5.9 + 0.4 = -5.5, so only its glow
    // reaches the screen.
    const std::array<Engine::Vector3, 2> horizon{Engine::Vector3{-12, -5.9f, 0}, Engine::Vector3{12, -5.9f, 0}};
    AddGlow("Horizon", horizon, 0.8f, {0.42f, 0.2f, 0.62f, 0.8f}, 5.5f, -120, 0);
    std::vector<Engine::Vector3> aurora;
    for (int i = 0; i <= 88; ++i) {
        const float x = -11.0f + 0.25f * static_cast<float>(i);
        // Two waves of different length keep the band from looking regular; its height stays
        // between 2.85 and 4.15, under the top edge at 5.
        aurora.push_back({x, 3.5f + 0.45f * std::sin(x * 0.55f) + 0.2f * std::sin(x * 1.3f), 0});
    }
    auto* veil = AddGlow("Aurora", aurora, 0.06f, {1, 1, 1, 0.4f}, 16, -119, 0);  // nearly all glow: a soft veil
    veil->startColor = {0.25f, 0.9f, 0.7f, 1};
    veil->endColor = {0.6f, 0.4f, 0.95f, 1};
    uint32_t seed = 0x9E3779B9u;
    const auto next = [&seed] {
        // Unsigned overflow wraps, as this generator needs. The upper 24 bits fit a float exactly,
        // so the result is at least 0 and below 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 46; ++i) {
        // Braces fix the order of the two calls, x before y. Each star takes four numbers, so an
        // added or moved call changes the stars after it.
        const Vector2 at{-8.6f + 17.2f * next(), -4.8f + 9.6f * next()};
        const float size = 0.03f + 0.05f * next();
        const Color colour = next() < 0.3f ? Color{1, 0.93f, 0.75f, 0.85f} : Color{0.85f, 0.9f, 1, 0.7f};
        AddGlow("Star", at, size, colour, 2.0f, -100);
    }
    AddGlow("Moon", {-2.6f, 2.5f}, 0.9f, {1, 0.95f, 0.72f, 1}, 0.45f, -99);
}

}  // namespace Content::Scenes
