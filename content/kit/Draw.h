#pragma once
// Drawing pictures from signed distances, for the kit and for any scene that draws its own shapes.
//
// A shape is a function that answers, for a point, its signed distance to the shape's edge in
// pixels: negative inside, positive outside. Painting turns that distance into coverage with a
// one-pixel soft edge, so every edge is anti-aliased at whatever size the picture is made.
// Points are in the picture's pixels: x to the right, y up from the lower-left corner (Image rows
// run bottom-up), pixel centres at +0.5.
//
// Index: shapes (circle, ellipse, box, capsule, polygon, ring; union, cut) | painting (flat,
// outlined, shaded in two tones, shadow, vertical gradient) | colours | resampling | sprites.
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

#include "content/Palette.h"
#include "engine/core/Math.h"
#include "engine/image/Image.h"

namespace Engine {
class Sprite;
}

namespace Content::Draw {
using Engine::Color;
using Engine::Image;
using Engine::Vector2;

// Signed distance in pixels, negative inside.
using Shape = std::function<float(float x, float y)>;

// ---- Shapes -------------------------------------------------------------------------------

[[nodiscard]] float Circle(float x, float y, Vector2 centre, float radius);
// Close to the true distance near the edge, which is all the painting needs.
[[nodiscard]] float Ellipse(float x, float y, Vector2 centre, Vector2 radii);
// A box of half sizes hw, hh around (cx, cy) with corners rounded by r.
[[nodiscard]] float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r);
// A thick line from a to b with round ends.
[[nodiscard]] float Capsule(float x, float y, Vector2 a, Vector2 b, float radius);
// Any simple polygon, corners in order (either way round).
[[nodiscard]] float Polygon(float x, float y, std::span<const Vector2> corners);
// A band of half width `halfWidth` along the edge of `d`.
[[nodiscard]] inline float Ring(float d, float halfWidth) { return std::abs(d) - halfWidth; }
// Shape algebra on distances.
[[nodiscard]] inline float Union(float a, float b) { return a < b ? a : b; }
[[nodiscard]] inline float Cut(float a, float b) { return a > -b ? a : -b; }  // a without b
[[nodiscard]] inline float Intersect(float a, float b) { return a > b ? a : b; }
// The shape moved by `offset` pixels.
[[nodiscard]] Shape Moved(Shape shape, Vector2 offset);
// The shape grown outwards by `amount` pixels (shrunk when negative).
[[nodiscard]] Shape Grown(Shape shape, float amount);

// ---- Painting -----------------------------------------------------------------------------
// Everything paints "over" what is there, in straight alpha. `area` limits the work to a part of
// the picture (the whole picture when empty); shapes outside it are not painted.

inline constexpr float OUTLINE = 5.0f;  // pixels at 1080p: the style's outline width

void Paint(Image& img, Color colour, const Shape& shape, Engine::RectInt area = {});
// A fill with a dark outline `outline` pixels wide, centred on the shape's edge.
void PaintOutlined(Image& img, Color fill, const Shape& shape, float outline = OUTLINE, Color ink = Palette::Outline,
                   Engine::RectInt area = {});
struct Shading {
    float outline = OUTLINE;  // pixels; 0 for none
    Color ink = Palette::Outline;
    float shade = 0.15f;       // how much darker the side away from the light is, 0..1 (the style: 0.12–0.18)
    float shadeDepth = 0.18f;  // how far the shade reaches in, as a part of the shape's smaller half size
    float highlight = 0.45f;   // opacity of the white shine at the upper left; 0 for none
    Vector2 halfSize{};        // the shape's half size in pixels, for placing shade and shine; 0: from the picture
};
// The style's two tones: `base`, a darker band on the lower right (the light is at the upper left),
// a small shine near the upper left, and the outline.
void PaintShaded(Image& img, Color base, const Shape& shape, const Shading& style = {}, Engine::RectInt area = {});
// A soft shadow of the shape: blurred by about `blur` pixels, moved by `offset` (the style: 10 px,
// 6 px down, 20% black).
void PaintShadow(Image& img, const Shape& shape, float blur = 10, Vector2 offset = {0, -6}, Color colour = Palette::Shadow,
                 Engine::RectInt area = {});
// `top` at the top of the picture to `bottom` at its bottom, inside the shape.
void PaintGradient(Image& img, Color top, Color bottom, const Shape& shape, Engine::RectInt area = {});

// ---- Colours ------------------------------------------------------------------------------

// `amount` 0..1 towards black (Darker) or white (Lighter); alpha is kept.
[[nodiscard]] Color Darker(Color c, float amount);
[[nodiscard]] Color Lighter(Color c, float amount);

// ---- Resampling and sprites ---------------------------------------------------------------

// A copy at another size: averaged over each target pixel when smaller, bilinear when larger,
// weighted by alpha so transparent pixels leave no dark fringe.
[[nodiscard]] Image Resample(const Image& source, int width, int height);
// A sprite over the whole picture, pivot at its centre.
[[nodiscard]] std::shared_ptr<Engine::Sprite> ToSprite(Image img);

}  // namespace Content::Draw
