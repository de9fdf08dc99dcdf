/*
 * Paints scenery as a list of pictures placed in screen pixels, ordered from back to front, and
 * hands that one list either to a canvas as interface images or to a camera's world as sprites.
 * The shapes come from numbers drawn from the scenery's seed, so a seed gives the same hills and
 * clouds again. Painting, props and the ground height given to callers share one function for the
 * near slope, which keeps things standing on the ground that is drawn. Sizes are read from the
 * screen at the time of the call, and nothing here repaints when the window changes.
 */
#include "content/kit/Scenery.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/kit/Art.h"
#include "content/kit/Draw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

namespace Content::Kit {
namespace {
using Engine::Color;
using Engine::Image;
using Engine::Vector2;
constexpr float PI = 3.14159265f;
constexpr Vector2 SUN_AT{-540, 320};  // canvas units from the centre

// A small, fixed generator, so a seed always gives the same scenery whatever else draws numbers.
struct Dice {
    uint32_t state;
    float Next() {  // 0..1
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result can reach
        // 0 but stays below 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    // Also works when b is below a; the result then lies between b and a.
    float Between(float a, float b) { return a + (b - a) * Next(); }
};

// A snapshot of the screen, passed along so that the pieces of one background agree on its size.
struct Screen {
    float w, h, s;  // pixels, and pixels per canvas unit
};

// Width and height are at least 1, because later steps divide by them.
Screen Current() {
    return {static_cast<float>(std::max(1, Engine::Screen::width())), static_cast<float>(std::max(1, Engine::Screen::height())),
            PixelScale()};
}

// One picture of the background, placed in screen pixels.
struct Layer {
    std::string name;
    std::shared_ptr<Engine::Sprite> sprite;
    // The lower-left corner is the origin and y points up, as in the pictures themselves.
    Vector2 centre;        // pixels from the lower-left corner
    Vector2 size;          // pixels
    bool stretch = false;  // follows the canvas's width (sky and ground)
};

// The ground's rows as heights in pixels over the screen's columns.
struct Heights {
    // One entry per pixel column, all three the same length. The band is the top of the darker
    // strip on the near slope.
    std::vector<float> far, nearTop, band;
};

struct Waves {
    // Phases in radians: 0 and 1 shift the near wave, 2 and 3 the far one, 4 and 5 the band.
    float p[6];
};

// Depends on the seed alone, so separate calls get the same hills. Waves, ground details and
// clouds each start their own dice, so changing the number of clouds leaves the hills as they
// were.
Waves WavesFor(uint32_t seed) {
    Dice dice{seed * 2654435761u + 7};
    Waves w{};
    for (float& p : w.p) p = dice.Between(0, 2 * PI);
    return w;
}

// Heights at a canvas x (units from the centre), in canvas units above the horizon.
float NearWave(const Waves& w, float u) { return 22 * std::sin(u * 0.0042f + w.p[0]) + 12 * std::sin(u * 0.0109f + w.p[1]); }
// Stays between 17 and 143 units above the horizon (80 less or plus 45 + 18), while the near wave
// reaches 34 at most, so the near slope can hide the lowest dips of the far row.
float FarWave(const Waves& w, float u) { return 80 + 45 * std::sin(u * 0.0030f + w.p[2]) + 18 * std::sin(u * 0.0081f + w.p[3]); }
// Added to the near top, not to the horizon: the band lies 48 to 92 units below the slope's edge.
float BandWave(const Waves& w, float u) { return -70 + 14 * std::sin(u * 0.0060f + w.p[4]) + 8 * std::sin(u * 0.017f + w.p[5]); }

// Measured in the 1920×1080 design area, so things laid out against the ground stay on it when a
// taller window adds sky above and ground below.
float HorizonPx(const Scenery& sc, const Screen& scr) { return scr.h / 2 + (sc.horizon - 0.5f) * 1080 * scr.s; }

// Height of the near slope at a pixel column, from the screen's bottom. GroundLayer paints it,
// Layers stands props on it and GroundTop reports it, so a change here moves all three together.
// With a 1080 screen at scale 1 and horizon 0.30, the horizon part is 540 - 216 = 324.
float NearTopPx(const Scenery& sc, const Screen& scr, float xPx) {
    const float u = (xPx - scr.w / 2) / scr.s;
    const Waves w = WavesFor(sc.seed);
    // The near wave rises 34 units at most, so with 60 taken off the sand stays at least 26 units
    // below the horizon and water shows above it.
    const float lift = sc.ground == Ground::Beach ? -60.0f : 0.0f;
    return HorizonPx(sc, scr) + (NearWave(w, u) + lift) * scr.s;
}

// A shape from heights per column: inside below the line, the distance measured across its slope.
Draw::Shape Below(const std::vector<float>& heights) {
    // The shape keeps a reference to the heights, so the vector must outlive it and must not be
    // empty. GroundLayer uses its shapes while its own heights are still alive.
    return [&heights](float x, float y) {
        const int n = static_cast<int>(heights.size());
        // Points left or right of the picture take the height of the nearest column.
        const int i = std::clamp(static_cast<int>(x), 0, n - 1);
        const float slope =
            (heights[static_cast<size_t>(std::min(n - 1, i + 1))] - heights[static_cast<size_t>(std::max(0, i - 1))]) / 2;
        // Negative below the line. On a slope of 1, a point 10 pixels above the line is about 7.1
        // from it, so an outline keeps its width on steep parts.
        return (y - heights[static_cast<size_t>(i)]) / std::sqrt(1 + slope * slope);
    };
}

// The colour changes only with height, so a picture 4 pixels wide is enough and is stretched over
// the screen.
Layer SkyLayer(const Scenery& sc, const Screen& scr) {
    constexpr int H = 256;
    Image img(4, H);
    const float horizon = HorizonPx(sc, scr) / scr.h;
    for (int y = 0; y < H; ++y) {
        const float f = (static_cast<float>(y) + 0.5f) / H;  // 0 bottom, 1 top
        // Below the horizon t is 0. The floor of 0.05 keeps the division sound when the horizon is
        // at or above the screen's top. With the horizon at 0.3, a row at 0.65 gives t = 0.5.
        const float t = std::clamp((f - horizon) / std::max(0.05f, 1 - horizon), 0.0f, 1.0f);
        // A power below 1 lifts the middle, so 0.5 becomes about 0.57 and the top colour is
        // reached sooner.
        const Color c = Color::Lerp(sc.skyBottom, sc.skyTop, std::pow(t, 0.8f));
        for (int x = 0; x < 4; ++x) img.At(x, y) = Engine::Color32::From(c);
    }
    return {"Sky", Draw::ToSprite(std::move(img)), {scr.w / 2, scr.h / 2}, {scr.w, scr.h}, true};
}

// Works out the heights of all columns first, makes a picture just tall enough for them, then
// paints from back to front so that nearer things cover farther ones.
Layer GroundLayer(const Scenery& sc, const Screen& scr) {
    // Rounded up so that a part of a pixel at the right edge still has a column.
    const int w = static_cast<int>(std::ceil(scr.w));
    const Waves waves = WavesFor(sc.seed);
    const float s = scr.s, horizon = HorizonPx(sc, scr);
    Heights hs;
    hs.far.resize(static_cast<size_t>(w));
    hs.nearTop.resize(static_cast<size_t>(w));
    hs.band.resize(static_cast<size_t>(w));
    float top = 0;
    for (int x = 0; x < w; ++x) {
        const float px = static_cast<float>(x) + 0.5f;
        const float u = (px - scr.w / 2) / s;
        // The sea's edge is a straight line; only the meadow has far hills.
        const float farH = sc.ground == Ground::Beach ? horizon : horizon + FarWave(waves, u) * s;
        hs.far[static_cast<size_t>(x)] = farH;
        hs.nearTop[static_cast<size_t>(x)] = NearTopPx(sc, scr, px);
        hs.band[static_cast<size_t>(x)] = hs.nearTop[static_cast<size_t>(x)] + BandWave(waves, u) * s;
        top = std::max(top, std::max(farH, hs.nearTop[static_cast<size_t>(x)]));
    }
    // Leaves 8 canvas units free above the highest column. The picture keeps at least one row even
    // when all the ground lies below the screen.
    const int h = std::max(1, static_cast<int>(std::ceil(top + 8 * s)));
    Image img(w, h);
    const float outline = Draw::OUTLINE * s;
    // The numbers are used in sequence, so adding or removing a draw below changes the details
    // that come after it.
    Dice dice{sc.seed * 747796405u + 3};
    if (sc.ground == Ground::Meadow) {
        // Some of the sky's lower colour is mixed in to set the far hills apart from the near
        // slope.
        const Color far = Color::Lerp(Palette::Grass, Palette::SkyBottom, 0.35f);
        Draw::PaintOutlined(img, far, Below(hs.far), outline * 0.8f, Color::Lerp(Palette::Outline, far, 0.45f));
        Draw::PaintOutlined(img, Palette::Grass, Below(hs.nearTop), outline);
        Draw::Paint(img, Palette::GrassDark, Below(hs.band));
        // Tufts of grass on the near slope, darker than it.
        const Color tuftColour = Draw::Darker(Palette::GrassDark, 0.16f);
        // One try for each 70 canvas units: a width of 1920 gives 27.
        for (int i = 0; i < static_cast<int>(scr.w / (70 * s)); ++i) {
            const float x = dice.Between(0, scr.w);
            const int xi = std::clamp(static_cast<int>(x), 0, w - 1);
            // The tuft's foot stays 30 units below the band's top where the band is high enough.
            // Where it is low the range turns round and can fall under 0, which is off the
            // picture, so the next line skips that tuft.
            const float y = dice.Between(10 * s, hs.band[static_cast<size_t>(xi)] - 30 * s);
            if (y <= 0) continue;
            const float k = dice.Between(0.7f, 1.2f) * s;
            // The box covers the whole tuft: the tallest blade ends 25k + 2.6k above the foot, and
            // the box reaches 30k above it.
            const Engine::RectInt box{static_cast<int>(x - 20 * k), static_cast<int>(y - 6 * k), static_cast<int>(40 * k),
                                      static_cast<int>(36 * k)};
            Draw::Paint(
                img, tuftColour,
                [x, y, k](float px, float py) {
                    // Three blades share one foot; the smallest distance joins them into one
                    // shape.
                    return std::min({Draw::Capsule(px, py, {x, y}, {x - 9 * k, y + 18 * k}, 2.6f * k),
                                     Draw::Capsule(px, py, {x, y}, {x + 1 * k, y + 25 * k}, 2.6f * k),
                                     Draw::Capsule(px, py, {x, y}, {x + 10 * k, y + 17 * k}, 2.6f * k)});
                },
                box);
        }
        // Flowers dotted over the grass.
        const int count = static_cast<int>(scr.w / (150 * s));
        const Color petals[] = {Palette::White, Palette::Yellow, Palette::Pink, Palette::Lavender};
        for (int i = 0; i < count; ++i) {
            // Each flower has its own slot and stands 20 to 80 percent across it, so neighbours
            // are at least 0.4 of a slot apart. With a width of 1920 there are 12 slots of 160, so
            // at least 64 pixels. A count of 0 skips the loop, and with it the division.
            const float x = (static_cast<float>(i) + dice.Between(0.2f, 0.8f)) * scr.w / static_cast<float>(count);
            const int xi = std::clamp(static_cast<int>(x), 0, w - 1);
            // The strip between band and edge is at least 48 units high, so after the margins of
            // 14 and 22 at least 12 units remain to choose from.
            const float y = dice.Between(hs.band[static_cast<size_t>(xi)] + 14 * s, hs.nearTop[static_cast<size_t>(xi)] - 22 * s);
            const float r = dice.Between(7, 10) * s;
            const Color petal = petals[i % 4];
            const Engine::RectInt box{static_cast<int>(x - 4 * r), static_cast<int>(y - 4 * r), static_cast<int>(8 * r),
                                      static_cast<int>(8 * r)};
            // Five petals, 72 degrees apart. The orange middle is painted after them and covers
            // the place where they meet.
            for (int k = 0; k < 5; ++k) {
                const float a = static_cast<float>(k) * 2 * PI / 5;
                const Vector2 c{x + std::cos(a) * r * 1.1f, y + std::sin(a) * r * 1.1f};
                Draw::PaintOutlined(
                    img, petal, [c, r](float px, float py) { return Draw::Circle(px, py, c, r * 0.75f); }, 2.5f * s,
                    Palette::Outline, box);
            }
            Draw::PaintOutlined(
                img, Palette::Orange,
                [x, y, r](float px, float py) {
                    return Draw::Circle(px, py, {x, y}, r * 0.6f);
                },
                2.5f * s, Palette::Outline, box);
        }
    } else if (sc.ground == Ground::Beach) {
        Draw::PaintOutlined(img, Palette::Water, Below(hs.far), outline * 0.8f, Draw::Darker(Palette::Water, 0.45f));
        // Little white waves on the water.
        for (int i = 0; i < static_cast<int>(scr.w / (260 * s)); ++i) {
            const float x = dice.Between(0, scr.w);
            const int xi = std::clamp(static_cast<int>(x), 0, w - 1);
            // Where the sand's top is 26 units below the horizon, lo is 10 below it and hi 14
            // below, so there is no room and the wave is skipped. More than 30 units of water are
            // needed.
            const float lo = hs.nearTop[static_cast<size_t>(xi)] + 16 * s, hi = horizon - 14 * s;
            if (hi <= lo) continue;
            const float y = dice.Between(lo, hi), len = dice.Between(26, 44) * s;
            Draw::Paint(img, Palette::White.WithAlpha(0.85f), [x, y, len, s](float px, float py) {
                return Draw::Capsule(px, py, {x - len, y}, {x + len, y}, 4 * s);
            });
        }
        // Painted after the water, which fills everything under the horizon, so the sand covers
        // its lower part.
        Draw::PaintOutlined(img, Palette::Sand, Below(hs.nearTop), outline);
        Draw::Paint(img, Draw::Darker(Palette::Sand, 0.08f), Below(hs.band));
    }
    // Centred at half its own height, so the picture's lower edge lies on the screen's bottom.
    return {
        "Ground", Draw::ToSprite(std::move(img)), {scr.w / 2, static_cast<float>(h) / 2}, {scr.w, static_cast<float>(h)}, true};
}

// Paints a square of `units` canvas units a side. The rays come first, then the disc over their
// inner ends, then the face.
Layer SunLayer(const Screen& scr, Vector2 centre, float units = 250) {
    const float side = units * scr.s;
    const int n = std::max(8, static_cast<int>(std::lround(side)));
    Image img(n, n);
    // For a picture of 250 pixels the disc's radius is 67.5, and the rays run from 81 to 115 of
    // the 125 available.
    const float c = static_cast<float>(n) / 2, r = static_cast<float>(n) * 0.27f, s = scr.s;
    const float outline = Draw::OUTLINE * s;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * PI / 5 + 0.2f;
        const Vector2 dir{std::cos(a), std::sin(a)}, side2{-dir.y, dir.x};
        const float r0 = r * 1.2f, r1 = static_cast<float>(n) * 0.46f;
        // A triangle with its base across the ray and its point outwards. Taking 3 * s off the
        // distance below swells it and rounds its corners.
        const Vector2 corners[] = {{c + dir.x * r0 + side2.x * r * 0.28f, c + dir.y * r0 + side2.y * r * 0.28f},
                                   {c + dir.x * r1, c + dir.y * r1},
                                   {c + dir.x * r0 - side2.x * r * 0.28f, c + dir.y * r0 - side2.y * r * 0.28f}};
        Draw::PaintOutlined(
            img, Palette::Orange, [&](float x, float y) { return Draw::Polygon(x, y, corners) - 3 * s; }, outline);
    }
    auto disc = [c, r](float x, float y) { return Draw::Circle(x, y, {c, c}, r); };
    Draw::PaintShaded(img, Palette::Yellow, disc, {.outline = outline, .halfSize = {r, r}});
    // A friendly face: two eyes, rosy cheeks and a smile.
    for (float side3 : {-1.0f, 1.0f}) {
        Draw::Paint(img, Palette::Outline, [=](float x, float y) {
            return Draw::Ellipse(x, y, {c + side3 * r * 0.35f, c + r * 0.15f}, {r * 0.09f, r * 0.14f});
        });
        Draw::Paint(img, Palette::Pink.WithAlpha(0.7f), [=](float x, float y) {
            return Draw::Circle(x, y, {c + side3 * r * 0.58f, c - r * 0.12f}, r * 0.13f);
        });
    }
    Draw::Paint(img, Palette::Outline, [=](float x, float y) {
        // The smile is a ring of radius 0.5r about a point 0.12r above the middle, so its lowest
        // part is centred 0.38r below the middle. The next line cuts off what lies above -0.05r.
        const float d = std::fabs(std::hypot(x - c, y - (c + r * 0.12f)) - r * 0.5f) - r * 0.06f;
        return y > c - r * 0.05f ? std::max(d, y - (c - r * 0.05f)) : d;  // the lower part of a circle
    });
    // The size is the rounded pixel count, not `side`, so one picture pixel covers one screen
    // pixel.
    return {"Sun", Draw::ToSprite(std::move(img)), centre, {static_cast<float>(n), static_cast<float>(n)}};
}

// Takes one number from the caller's dice, for the middle puff, so clouds made in turn from the
// same dice differ.
Layer CloudLayer(const Screen& scr, Vector2 centre, float width, Dice& dice) {
    const float s = scr.s;
    const int w = std::max(8, static_cast<int>(std::lround(width * s))),
              h = std::max(4, static_cast<int>(std::lround(width * 0.55f * s)));
    Image img(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const float pad = 8 * s;
    const float base = pad + H * 0.22f;
    struct Puff {
        Vector2 c;
        float r;
    };
    // The middle puff is the highest: at 0.36 its top is at pad + 0.80 H. A cloud 300 units wide
    // at scale 1 is 165 pixels high, and the puff ends at 140.
    std::vector<Puff> puffs{{{W * 0.28f, base + H * 0.08f}, H * 0.24f},
                            {{W * 0.47f, base + H * 0.22f}, H * dice.Between(0.30f, 0.36f)},
                            {{W * 0.68f, base + H * 0.12f}, H * 0.26f}};
    auto shape = [puffs, W, H, base, pad](float x, float y) {
        // A flat bar joins the puffs along the bottom. Its corner radius equals its half height,
        // so its ends are half circles.
        float d = Draw::RoundedBox(x, y, W / 2, base, W / 2 - pad, H * 0.16f, H * 0.16f);
        for (const Puff& p : puffs) d = std::min(d, Draw::Circle(x, y, p.c, p.r));
        return d;
    };
    Draw::PaintShaded(
        img, Palette::White, shape,
        {.outline = 3.5f * s, .ink = Color::Lerp(Palette::SkyTop, Palette::Outline, 0.35f), .shade = 0.07f, .highlight = 0});
    return {"Cloud", Draw::ToSprite(std::move(img)), centre, {W, H}};
}

// The order of the list is the drawing order: sky, sun, clouds, ground, props. Both forms of
// AddBackground depend on it.
std::vector<Layer> Layers(const Scenery& sc) {
    const Screen scr = Current();
    std::vector<Layer> layers{SkyLayer(sc, scr)};
    const Vector2 mid{scr.w / 2, scr.h / 2};
    auto at = [&](Vector2 units) { return Vector2{mid.x + units.x * scr.s, mid.y + units.y * scr.s}; };
    if (sc.sun) layers.push_back(SunLayer(scr, at(SUN_AT)));
    Dice dice{sc.seed * 2246822519u + 11};
    const int clouds = std::clamp(sc.clouds, 0, 6);
    for (int i = 0; i < clouds; ++i) {
        // The middle of the cloud's share of the width. Three clouds start at about -573, 0 and
        // 573 before the random shift of up to 80.
        const float slot = (static_cast<float>(i) + 0.5f) / static_cast<float>(clouds);
        float x = -860 + 1720 * slot + dice.Between(-80, 80);
        // With the sun shown, an x of -573 is only 33 from it and moves to -840.
        if (sc.sun && std::fabs(x - SUN_AT.x) < 300) x = SUN_AT.x + (x < SUN_AT.x ? -300.0f : 300.0f);  // the sun stays in view
        const float y = dice.Between(250, 400);
        layers.push_back(CloudLayer(scr, at({x, y}), dice.Between(240, 340), dice));
    }
    if (sc.ground != Ground::None) layers.push_back(GroundLayer(sc, scr));
    for (const Prop& p : sc.props) {
        auto sprite = Art(p.art, {p.height * 4, p.height});
        // A prop whose art gives no sprite is left out; the others still appear.
        if (!sprite) continue;
        const Engine::Rect r = sprite->rect();
        // Sinks the foot by 5 percent of the picture's height, 12 pixels for one of 240, so it
        // does not hover where the ground slopes.
        const float footPx = NearTopPx(sc, scr, mid.x + p.x * scr.s) - 0.05f * r.height;
        layers.push_back({"Prop " + p.art, sprite, {mid.x + p.x * scr.s, footPx + r.height / 2}, {r.width, r.height}});
    }
    return layers;
}

}  // namespace

// The orthographic size is half the view's height in world units: a 1080 pixel screen and a size
// of 5 give 108. The floor of 0.01 prevents a division by zero.
float PixelsPerUnit(const Engine::Camera& camera) {
    return static_cast<float>(std::max(1, Engine::Screen::height())) / std::max(0.01f, 2 * camera.orthographicSize);
}

// From world units to pixels, then to canvas units. At 108 pixels per unit and a pixel scale of
// 1.5, 2 world units need 144.
float UnitsForWorld(const Engine::Camera& camera, float world) { return world * PixelsPerUnit(camera) / PixelScale(); }

std::shared_ptr<Engine::Sprite> InWorld(const std::shared_ptr<Engine::Sprite>& sprite, const Engine::Camera& camera,
                                        float objectScale) {
    if (!sprite) return nullptr;
    // Shares the texture and changes only the pixels per unit. Multiplying by the object's scale
    // cancels that scale: at scale 2 the picture counts as half as large and is then doubled. The
    // result fits the zoom at the time of the call, so a new zoom needs a new sprite.
    auto out = Engine::Sprite::Create(sprite->texture(), sprite->rect(), sprite->pivot(), PixelsPerUnit(camera) * objectScale);
    out->name = sprite->name;
    return out;
}

// Only the picture is used, so the centre passed in does not matter.
std::shared_ptr<Engine::Sprite> SunSprite(float side) { return SunLayer(Current(), {0, 0}, side).sprite; }

std::shared_ptr<Engine::Sprite> CloudSprite(float width, uint32_t seed) {
    // A fresh dice for each call, so the same seed, width and screen give the same cloud.
    Dice dice{seed * 2246822519u + 11};
    return CloudLayer(Current(), {0, 0}, width, dice).sprite;
}

std::shared_ptr<Engine::Sprite> BalloonSprite(float height, Color colour) {
    const Screen scr = Current();
    const float s = scr.s;
    const int h = std::max(8, static_cast<int>(std::lround(height * s)));
    const int w = std::max(4, static_cast<int>(std::lround(height * 0.5f * s)));
    Image img(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const float rx = W * 0.44f, ry = H * 0.3f;
    // The body's top ends 4 units below the picture's edge, and the string gets the space under
    // the body. At 200 units and scale 1 the centre is at 136 and the knot at 76.
    const Vector2 c{W / 2, H - ry - 4 * s};
    const float knot = c.y - ry;
    // The string swings a little on its way down.
    Draw::Paint(img, Palette::Outline, [=](float x, float y) {
        // Runs from 0 at the knot to 1 at the picture's bottom; the floor of 1 keeps the divisor
        // above zero.
        const float t = std::max(0.0f, knot - y) / std::max(1.0f, knot);
        // The first term cuts the string off above the knot. The sine reaches 6 radians at the
        // bottom, so the string makes nearly one full swing.
        return std::max(y - knot, std::fabs(x - (c.x + std::sin(t * 6.0f) * W * 0.08f)) - 1.6f * s);
    });
    // Painted over the string's top and then partly covered by the body, which hides both joins.
    auto knotShape = [=](float x, float y) {
        const Vector2 corners[] = {{c.x, knot + 4 * s}, {c.x - 9 * s, knot - 10 * s}, {c.x + 9 * s, knot - 10 * s}};
        return Draw::Polygon(x, y, corners) - 1.5f * s;
    };
    Draw::PaintOutlined(img, colour, knotShape, 3 * s);
    auto body = [=](float x, float y) { return Draw::Ellipse(x, y, c, {rx, ry}); };
    Draw::PaintShaded(img, colour, body, {.outline = 4 * s, .highlight = 0.6f, .halfSize = {rx, ry}});
    return Draw::ToSprite(std::move(img));
}

float GroundTop(const Scenery& scenery, float x) {
    const Screen scr = Current();
    // Without ground the screen's lower edge stands in for it, for example -540 on a 1080 screen
    // at scale 1.
    if (scenery.ground == Ground::None) return -scr.h / 2 / scr.s;
    // Turns the canvas x into a pixel column, then the pixel height back into units from the
    // centre.
    return (NearTopPx(scenery, scr, scr.w / 2 + x * scr.s) - scr.h / 2) / scr.s;
}

// Places each picture by anchors given as fractions of the screen, so the layers keep their
// relative places when the canvas changes size.
Engine::GameObject* AddBackground(Engine::RectTransform* canvas, const Scenery& scenery) {
    const Screen scr = Current();
    auto* root = Engine::GameObject::CreateUI("Background", canvas);
    root->rectTransform()->Stretch();
    // Interface siblings are drawn in order, so being first puts the scenery behind the canvas's
    // other children.
    root->transform()->SetAsFirstSibling();
    for (Layer& layer : Layers(scenery)) {
        auto* go = Engine::GameObject::CreateUI(layer.name, root->rectTransform());
        auto* rt = go->rectTransform();
        const Vector2 lo{(layer.centre.x - layer.size.x / 2) / scr.w, (layer.centre.y - layer.size.y / 2) / scr.h};
        const Vector2 hi{(layer.centre.x + layer.size.x / 2) / scr.w, (layer.centre.y + layer.size.y / 2) / scr.h};
        // Sky and ground take their whole size from the anchors, with no extra size. The other
        // layers hang on a single point and keep their size in canvas units, so they are not
        // distorted.
        if (layer.stretch) {
            rt->SetAnchorMin({0, lo.y});
            rt->SetAnchorMax({1, hi.y});
            rt->SetSizeDelta({0, 0});
        } else {
            const Vector2 c{layer.centre.x / scr.w, layer.centre.y / scr.h};
            rt->SetAnchorMin(c);
            rt->SetAnchorMax(c);
            rt->SetSizeDelta({layer.size.x / scr.s, layer.size.y / scr.s});
        }
        rt->SetAnchoredPosition({0, 0});
        auto* image = go->AddComponent<Engine::UI::Image>();
        image->SetSprite(layer.sprite);
        // Presses pass through the scenery.
        image->raycastTarget = false;
    }
    return root;
}

// Places the layers round the camera's position at the time of the call. The root is not a child
// of the camera, so it does not follow when the camera moves.
Engine::GameObject* AddBackground(Engine::Camera* camera, const Scenery& scenery) {
    const Screen scr = Current();
    auto* root = Engine::GameObject::Create("Background");
    const Engine::Vector3 eye = camera->transform()->position();
    const float ppu = PixelsPerUnit(*camera);
    // Goes up by one for each layer, which keeps the list's order and leaves sprites at the usual
    // order 0 in front.
    int order = -1000;
    for (Layer& layer : Layers(scenery)) {
        auto* go = Engine::GameObject::Create(layer.name);
        go->transform()->SetParent(root->transform());
        const Vector2 offset{(layer.centre.x - scr.w / 2) / ppu, (layer.centre.y - scr.h / 2) / ppu};
        go->transform()->SetPosition({eye.x + offset.x, eye.y + offset.y, 0});
        auto* sr = go->AddComponent<Engine::SpriteRenderer>();
        const Engine::Rect r = layer.sprite->rect();
        // Sky and ground fill the view whatever their picture's size.
        const float sx = layer.size.x / r.width, sy = layer.size.y / r.height;
        // The same picture with a centred pivot and the camera's scale, since the positions above
        // are centres.
        sr->SetSprite(Engine::Sprite::Create(layer.sprite->texture(), r, {0.5f, 0.5f}, ppu));
        // A sky picture of 4 by 256 on a 1920 by 1080 screen is scaled by 480 and about 4.2;
        // layers already at screen size get 1.
        go->transform()->SetLocalScale({sx, sy, 1});
        sr->sortingOrder = order++;
    }
    return root;
}

}  // namespace Content::Kit
