/*
 * Paints one of seven shapes into a new square image and returns it as a sprite. The switch only
 * chooses a shape function in pixel coordinates around the image's centre; a single paint call
 * after it then fills, shades and outlines whichever was chosen. Nothing is kept between calls, so
 * a caller that needs a shape several times should hold on to the sprite.
 */
#include "content/scenes/ShapeArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/kit/Draw.h"

namespace Content::Scenes {

std::shared_ptr<Engine::Sprite> ShapeSprite(ShapeArt shape, float side, float scale) {
    // A side of 100 at a scale of 1.5 gives 150 pixels; very small requests are raised to 16 so
    // the shape stays readable.
    const int px = std::max(16, static_cast<int>(std::lround(side * scale)));
    const float s = static_cast<float>(px), c = s / 2;
    const float line = std::max(1.5f, Draw::OUTLINE * scale);
    // In a 100 pixel image with a line of 3 this leaves a radius of 45.
    const float r = s / 2 - line - 2;  // room for the outline
    Draw::Shape fn;
    // Corners of a regular polygon; `turn` is the angle of the first one. The hexagon's turn of 0
    // puts a corner at the far right and leaves the top and bottom flat.
    const auto polygon = [c](int corners, float radius, float turn) {
        std::vector<Engine::Vector2> pts;
        for (int i = 0; i < corners; ++i) {
            const float a = turn + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
            pts.push_back({c + radius * std::cos(a), c + radius * std::sin(a)});
        }
        return pts;
    };
    switch (shape) {
        case ShapeArt::Circle: fn = [=](float x, float y) { return Draw::Circle(x, y, {c, c}, r); }; break;
        case ShapeArt::Rectangle:
            fn = [=](float x, float y) { return Draw::RoundedBox(x, y, c, c, r, r * 0.6f, r * 0.12f); };
            break;
        case ShapeArt::Square:
            fn = [=](float x, float y) { return Draw::RoundedBox(x, y, c, c, r * 0.85f, r * 0.85f, r * 0.12f); };
            break;
        case ShapeArt::Hex: {
            auto pts = polygon(6, r, 0);
            // The points are captured by copy, because `pts` is gone by the time the painter calls
            // the function.
            fn = [pts](float x, float y) { return Draw::Polygon(x, y, pts); };
            break;
        }
        case ShapeArt::Triangle: {
            // Its middle a little low, so it looks centred.
            std::vector<Engine::Vector2> pts{{c - r, c - r * 0.8f}, {c + r, c - r * 0.8f}, {c, c + r * 0.95f}};
            fn = [pts](float x, float y) { return Draw::Polygon(x, y, pts); };
            break;
        }
        case ShapeArt::Star: {
            std::vector<Engine::Vector2> pts;
            // Ten corners 36 degrees apart, alternating between the full radius and 0.45 of it.
            // The first is at 90 degrees, so one point of the star faces straight up.
            for (int i = 0; i < 10; ++i) {
                const float a = std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * static_cast<float>(i) / 5;
                const float k = i % 2 == 0 ? r : r * 0.45f;
                pts.push_back({c + k * std::cos(a), c + k * std::sin(a) - r * 0.05f});
            }
            fn = [pts](float x, float y) { return Draw::Polygon(x, y, pts); };
            break;
        }
        case ShapeArt::Heart: {
            // The triangle forms the lower part and two circles the lobes. Their centres are 0.45
            // r off the middle with a radius of 0.5 r, so they overlap there by a little and the
            // notch stays shallow.
            const std::array<Engine::Vector2, 3> tip{Engine::Vector2{c - r * 0.92f, c + r * 0.25f},
                                                     Engine::Vector2{c + r * 0.92f, c + r * 0.25f},
                                                     Engine::Vector2{c, c - r * 0.9f}};
            fn = [=](float x, float y) {
                return Draw::Union(Draw::Union(Draw::Circle(x, y, {c - r * 0.45f, c + r * 0.3f}, r * 0.5f),
                                               Draw::Circle(x, y, {c + r * 0.45f, c + r * 0.3f}, r * 0.5f)),
                                   Draw::Polygon(x, y, tip));
            };
            break;
        }
    }
    Engine::Image img(px, px);
    Draw::PaintShaded(img, Palette::White, fn, {.outline = line, .shade = 0.18f, .highlight = 0.5f, .halfSize = {r, r}});
    return Draw::ToSprite(std::move(img));
}

}  // namespace Content::Scenes
