/*
 * Draws white tip pictures whose alpha is the coverage of a shape. MakeTip limits the size, picks
 * a branch by kind and prepares that kind's data, then hands Draw a function giving the coverage
 * at a point. Draw averages 16 samples of it for each pixel. Random values come from a Noise
 * seeded by the shape and are drawn before Draw starts, so equal settings give equal pictures.
 * Round and unknown kinds go to MakeRoundTip instead.
 */
#include "colouring/engine/tools/BrushTips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "colouring/engine/tools/BrushLibrary.h"
#include "engine/core/Log.h"

namespace Chromix::Tools::Tips {
namespace {
// A small fixed generator, so a tip never depends on the program's random draws.
struct Noise {
    // Must not be 0, because shifts and XORs would then give 0 forever; MakeTip replaces a zero
    // seed with 1.
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // 24 bits fit a float exactly, and the result can reach both 0 and 1.
        return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
};

// Coverage 0..1 from a test at a point of the unit square centred on 0 (x, y in -1..1), 4x4 samples a pixel.
Engine::Raster::TexturePtr Draw(int size, const std::string& name, const std::function<float(float x, float y)>& coverage) {
    auto t = std::make_shared<Engine::Raster::Texture>(size, size, Engine::Color32{255, 255, 255, 0}, name);
    constexpr int SS = 4;
    const float n = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum = 0;
            for (int sy = 0; sy < SS; ++sy)
                for (int sx = 0; sx < SS; ++sx) {
                    // Maps the middle of a sub-sample to -1..1. At size 64 the first one lies at
                    // 0.125 / 64 * 2 - 1, about -0.996.
                    const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / SS) / n * 2 - 1;
                    const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / SS) / n * 2 - 1;
                    sum += std::clamp(coverage(u, v), 0.0f, 1.0f);
                }
            // With 8 of 16 samples fully covered the average is 0.5, which rounds to 128.
            t->pixels().At(x, y).a = static_cast<uint8_t>(sum / (SS * SS) * 255.0f + 0.5f);
        }
    t->MarkAllChanged();
    return t;
}

float Disc(float x, float y, float softness) {
    // The least edge of 0.02 prevents a division by zero. At softness 0.25 a point at radius 0.9
    // gets 0.1 / 0.25 = 0.4.
    const float r = std::hypot(x, y), edge = std::max(softness, 0.02f);
    return std::clamp((1.0f - r) / edge, 0.0f, 1.0f);
}
}  // namespace

Engine::Raster::TexturePtr MakeTip(const TipShape& s) {
    const int size = std::clamp(s.size, 4, 512);
    if (s.kind == "round") return MakeRoundTip(size, s.softness);
    if (s.kind == "grain") {
        // A grain picture at the tip's own pixels: each pixel keeps 1 - amount * noise of the disc.
        Noise noise{s.seed ? s.seed : 1};
        std::vector<float> grain(static_cast<size_t>(size * size));
        for (auto& g : grain) g = noise.Next();
        const float n = static_cast<float>(size);
        return Draw(size, "GrainTip", [&](float x, float y) {
            // Turns the sample point back into its pixel, so all 16 samples of a pixel share one
            // grain value and the noise is not averaged away.
            const int px = std::clamp(static_cast<int>((x + 1) / 2 * n), 0, size - 1);
            const int py = std::clamp(static_cast<int>((y + 1) / 2 * n), 0, size - 1);
            return Disc(x, y, s.softness) * (1.0f - s.amount * grain[static_cast<size_t>(py * size + px)]);
        });
    }
    if (s.kind == "bristle") {
        // Streaks across the height with gaps between them; the print is an ellipse twice as tall as wide.
        Noise noise{s.seed ? s.seed : 1};
        const int count = std::max(s.count, 1);
        std::vector<float> strength(static_cast<size_t>(count));
        for (auto& v : strength) v = 0.55f + 0.45f * noise.Next();
        return Draw(size, "BristleTip", [&](float x, float y) {
            // Reaches 1 at y = 1 but already at x = 0.625, which makes the print narrower than it
            // is tall.
            const float e = std::hypot(x * 1.6f, y);
            if (e >= 1) return 0.0f;
            // With 12 streaks, y = 0.25 gives 7.5: streak 7, halfway across it.
            const float band = (y + 1) / 2 * static_cast<float>(count);
            const int i = std::clamp(static_cast<int>(band), 0, count - 1);
            const float inBand = band - static_cast<float>(i);
            // The outer 12 percent on each side of a streak form the gap, which stays faintly
            // covered at 0.25.
            const float streak = inBand > 0.12f && inBand < 0.88f ? strength[static_cast<size_t>(i)] : 0.25f;
            return streak * std::clamp((1 - e) / std::max(s.softness, 0.05f), 0.0f, 1.0f);
        });
    }
    if (s.kind == "spray") {
        Noise noise{s.seed ? s.seed : 1};
        struct Dot {
            float x, y, r;
        };
        std::vector<Dot> dots;
        for (int i = 0; i < std::max(s.count, 1); ++i) {
            const float a = noise.Next() * 2 * 3.14159265f, d = noise.Next() * noise.Next();  // denser in the middle
            // Centres stay within 0.9 and radii within 0.08, so no dot is cut off by the picture's
            // border. Changing the order of the draws changes every spray picture.
            dots.push_back({std::cos(a) * d * 0.9f, std::sin(a) * d * 0.9f, 0.03f + 0.05f * noise.Next()});
        }
        return Draw(size, "SprayTip", [&](float x, float y) {
            float c = 0;
            // Taking the maximum keeps overlapping dots from adding up.
            for (const Dot& dot : dots) c = std::max(c, Disc((x - dot.x) / dot.r, (y - dot.y) / dot.r, 0.5f));
            return c;
        });
    }
    if (s.kind == "star") {
        const int points = std::max(s.points, 3);
        // The step is half the angle between two outer corners, 36 degrees for five points. The
        // lower limit on inner keeps the division in edge finite.
        const float inner = std::clamp(s.inner, 0.1f, 1.0f), step = 3.14159265f / static_cast<float>(points);
        return Draw(size, "StarTip", [&](float x, float y) {
            // Radius of the star's edge at this angle: straight edges between outer and inner corners.
            float a = std::atan2(x, y);
            // Folds the angle so that 0 is an outer corner and step an inner one. With five
            // points, 100 degrees becomes 28, and 50 becomes 72 - 50 = 22.
            a = std::fmod(std::fabs(a), 2 * step);
            if (a > step) a = 2 * step - a;
            const float t = a / step;
            // Blends the reciprocals of the two radii. With inner 0.45 the edge runs from 0.95 at
            // t = 0 through about 0.59 at t = 0.5 to 0.4275 at t = 1.
            const float edge = 1.0f / ((1 - t) / 0.95f + t / (inner * 0.95f));
            const float r = std::hypot(x, y);
            return std::clamp((edge - r) / std::max(s.softness, 0.02f), 0.0f, 1.0f);
        });
    }
    Engine::Log::Warning("Brush tip: unknown kind \"" + s.kind + "\", drawing a round tip");
    return MakeRoundTip(size, s.softness);
}

}  // namespace Chromix::Tools::Tips
