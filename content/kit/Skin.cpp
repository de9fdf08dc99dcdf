/*
 * Makes the pictures of the kit's controls in code and builds buttons, panels and pictures from
 * them. A builder finds the scale of the canvas it is under, asks for a sprite at that pixel size,
 * and places it on a child that reaches past the control by the shadow's pad. Sprites pass through
 * a shared cache that holds them weakly, so equal requests reuse a picture for as long as
 * something else keeps it alive. Large faces and cards are painted small and stretched by slicing
 * when that saves pixels, and otherwise painted in full.
 */
#include "content/kit/Skin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "audio/game/ButtonClickSound.h"
#include "content/kit/Art.h"
#include "content/kit/Draw.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/Input.h"
#include "engine/core/Reset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "framework/scenes/SceneComponents.h"
#include "shell/widgets/PressAnimation.h"

namespace Content::Kit {
namespace {
using Engine::Color;
using Engine::Vector2;
constexpr float PI = 3.14159265f;

// Made pictures by what they show; weak, so they go with the scenes that use them.
using CacheKey = std::tuple<int, int, int, uint32_t, uint32_t>;  // what, width, height, colours
// The key's first number tells the kinds apart: 1 and 2 are whole faces, 3 whole panels, 4 rings,
// 5 bars, 6 sliced panels, 7 sliced faces, and 100 upwards icons. A new kind needs a number of its
// own, or it could be given another kind's picture.
std::map<CacheKey, std::weak_ptr<Engine::Sprite>>& Cache() {
    static Engine::ClassWide<std::map<CacheKey, std::weak_ptr<Engine::Sprite>>> cache;
    return *cache;
}

// Colours are compared at 8 bits a channel, so two that round to the same bytes share a picture.
// The casts come before the shifts because a byte would otherwise become a signed int, too small
// for a shift by 24.
uint32_t Pack(Color c) {
    const Engine::Color32 q = Engine::Color32::From(c);
    return (static_cast<uint32_t>(q.r) << 24) | (static_cast<uint32_t>(q.g) << 16) | (static_cast<uint32_t>(q.b) << 8) | q.a;
}

// Returns the live picture for the key, or makes and remembers a new one. The cache does not own
// it: the caller must keep the returned pointer for the picture to be reused.
template <class MakeFn>
std::shared_ptr<Engine::Sprite> CachedSprite(CacheKey key, MakeFn make) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end())
        if (auto sprite = it->second.lock()) return sprite;
    std::shared_ptr<Engine::Sprite> sprite = make();
    // Also replaces an entry whose picture has gone.
    cache[key] = sprite;
    return sprite;
}
// For makers that return an image; it is turned into a sprite only when the cache has none.
template <class MakeFn>
std::shared_ptr<Engine::Sprite> Cached(CacheKey key, MakeFn make) {
    return CachedSprite(key, [&] { return Draw::ToSprite(make()); });
}

// Rounds to the nearest pixel but gives at least 1, so a picture never has an empty side.
int Px(float units, float scale) { return std::max(1, static_cast<int>(std::lround(units * scale))); }

// ---- Icon shapes, on the unit square (y up) -----------------------------------------------

// A ring of radius r and half width w around c, from angle a0 to a1 (radians, counter-clockwise).
float Arc(float x, float y, Vector2 c, float r, float w, float a0, float a1) {
    // The angle comes as -PI to PI and is raised by full turns until it reaches a0. It is never
    // lowered, so a0 must not be below -PI. With a0 = 0.35, an angle of -1 becomes about 5.28.
    float a = std::atan2(y - c.y, x - c.x);
    while (a < a0) a += 2 * PI;
    if (a <= a1) return std::fabs(std::hypot(x - c.x, y - c.y) - r) - w;
    const Vector2 p0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, p1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    // Past the ends the distance is to the nearer end point, which gives the arc round caps.
    return std::min(std::hypot(x - p0.x, y - p0.y), std::hypot(x - p1.x, y - p1.y)) - w;
}

// Taking `round` off the distance moves the edge outwards, so the finished shape reaches that far
// beyond the corners given.
float RoundPolygon(float x, float y, std::initializer_list<Vector2> corners, float round) {
    return Draw::Polygon(x, y, std::span<const Vector2>(corners.begin(), corners.size())) - round;
}

float Arrow(float x, float y, bool right) {
    // The shape is drawn pointing right; flipping x gives the left arrow.
    if (!right) x = 1 - x;
    const float head = RoundPolygon(x, y, {{0.50f, 0.22f}, {0.82f, 0.50f}, {0.50f, 0.78f}}, 0.04f);
    const float shaft = Draw::Capsule(x, y, {0.22f, 0.5f}, {0.6f, 0.5f}, 0.09f);
    return Draw::Union(head, shaft);
}

// Distance to the icon's edge, negative inside, in parts of the icon's side. IconSprite turns it
// into pixels.
float IconShape(Icon icon, float x, float y) {
    using namespace Draw;
    switch (icon) {
        case Icon::Play: return RoundPolygon(x, y, {{0.33f, 0.22f}, {0.80f, 0.50f}, {0.33f, 0.78f}}, 0.05f);
        case Icon::Back: return Arrow(x, y, false);
        case Icon::Next: return Arrow(x, y, true);
        case Icon::Home: {
            const float roof = RoundPolygon(x, y, {{0.14f, 0.52f}, {0.5f, 0.84f}, {0.86f, 0.52f}}, 0.035f);
            // Reaches from 0.16 to 0.56, so it overlaps the roof, which starts at 0.52, and no gap
            // shows between them. The door starts at 0.12, under the body, so its opening goes
            // right through the bottom edge.
            const float body = RoundedBox(x, y, 0.5f, 0.36f, 0.25f, 0.2f, 0.04f);
            const float door = RoundedBox(x, y, 0.5f, 0.24f, 0.07f, 0.12f, 0.03f);
            return Cut(Union(roof, body), door);
        }
        case Icon::Pause:
            return Union(RoundedBox(x, y, 0.36f, 0.5f, 0.085f, 0.27f, 0.05f),
                         RoundedBox(x, y, 0.64f, 0.5f, 0.085f, 0.27f, 0.05f));
        case Icon::Retry: {
            // Covers 1.6 PI, or 288 degrees, and leaves a gap of 72 for the arrow's head.
            const float ring = Arc(x, y, {0.5f, 0.5f}, 0.26f, 0.075f, 0.35f, 0.35f + 1.6f * PI);
            const float a = 0.35f;  // the arrow's head at the open end, pointing round the circle
            const Vector2 tip{0.5f + 0.26f * std::cos(a), 0.5f + 0.26f * std::sin(a)};
            const Vector2 along{-std::sin(a), std::cos(a)}, out{std::cos(a), std::sin(a)};
            // The base lies across the ring at its start, and the point faces back into the gap,
            // against the direction in which the angle grows.
            const float head = RoundPolygon(x, y,
                                            {{tip.x + out.x * 0.17f, tip.y + out.y * 0.17f},
                                             {tip.x - out.x * 0.17f, tip.y - out.y * 0.17f},
                                             {tip.x - along.x * 0.2f, tip.y - along.y * 0.2f}},
                                            0.02f);
            return Union(ring, head);
        }
        case Icon::Check:
            return Union(Capsule(x, y, {0.24f, 0.52f}, {0.42f, 0.32f}, 0.085f),
                         Capsule(x, y, {0.42f, 0.32f}, {0.78f, 0.72f}, 0.085f));
        case Icon::Cross:
            return Union(Capsule(x, y, {0.28f, 0.28f}, {0.72f, 0.72f}, 0.085f),
                         Capsule(x, y, {0.28f, 0.72f}, {0.72f, 0.28f}, 0.085f));
        case Icon::Brush: {
            const float handle = Capsule(x, y, {0.46f, 0.46f}, {0.8f, 0.8f}, 0.07f);
            const float tip = Union(Circle(x, y, {0.32f, 0.32f}, 0.14f),
                                    RoundPolygon(x, y, {{0.12f, 0.12f}, {0.3f, 0.2f}, {0.2f, 0.3f}}, 0.02f));
            return Union(handle, tip);
        }
        case Icon::Music: {
            const float head = Ellipse(x, y, {0.38f, 0.28f}, {0.15f, 0.11f});
            const float stem = Capsule(x, y, {0.5f, 0.3f}, {0.5f, 0.8f}, 0.045f);
            const float flag = Capsule(x, y, {0.5f, 0.8f}, {0.72f, 0.62f}, 0.05f);
            return Union(Union(head, stem), flag);
        }
        case Icon::Star: {
            std::array<Vector2, 10> p{};
            // Ten corners, 36 degrees apart, starting straight up. Even ones are the points and
            // odd ones the notches between them.
            for (int i = 0; i < 10; ++i) {
                const float a = PI / 2 + static_cast<float>(i) * PI / 5;
                const float r = i % 2 == 0 ? 0.38f : 0.17f;
                p[static_cast<size_t>(i)] = {0.5f + r * std::cos(a), 0.48f + r * std::sin(a)};
            }
            return Polygon(x, y, p) - 0.03f;
        }
        case Icon::Heart: {
            const float lobes = Union(Circle(x, y, {0.36f, 0.58f}, 0.17f), Circle(x, y, {0.64f, 0.58f}, 0.17f));
            const float point = RoundPolygon(x, y, {{0.215f, 0.5f}, {0.5f, 0.18f}, {0.785f, 0.5f}, {0.5f, 0.62f}}, 0.03f);
            return Union(lobes, point);
        }
        case Icon::Lock: {
            const float body = RoundedBox(x, y, 0.5f, 0.36f, 0.24f, 0.19f, 0.05f);
            // The upper half of a circle, ending at x 0.35 and 0.65. The legs carry on from there
            // down to 0.45, inside the body, whose top is at 0.55.
            const float shackle = Arc(x, y, {0.5f, 0.56f}, 0.15f, 0.05f, 0.0f, PI);
            const float legs =
                Union(Capsule(x, y, {0.35f, 0.45f}, {0.35f, 0.56f}, 0.05f), Capsule(x, y, {0.65f, 0.45f}, {0.65f, 0.56f}, 0.05f));
            const float hole = Circle(x, y, {0.5f, 0.38f}, 0.05f);
            return Cut(Union(body, Union(shackle, legs)), hole);
        }
        case Icon::Plus:
            return Union(Capsule(x, y, {0.22f, 0.5f}, {0.78f, 0.5f}, 0.085f),
                         Capsule(x, y, {0.5f, 0.22f}, {0.5f, 0.78f}, 0.085f));
        case Icon::Minus: return Capsule(x, y, {0.22f, 0.5f}, {0.78f, 0.5f}, 0.085f);
        case Icon::Sound: {
            const float box = RoundPolygon(
                x, y, {{0.16f, 0.4f}, {0.3f, 0.4f}, {0.48f, 0.24f}, {0.48f, 0.76f}, {0.3f, 0.6f}, {0.16f, 0.6f}}, 0.03f);
            // Both waves share the centre of the box's right side and open to the right, about 52
            // degrees up and down.
            const float wave1 = Arc(x, y, {0.48f, 0.5f}, 0.14f, 0.04f, -0.9f, 0.9f);
            const float wave2 = Arc(x, y, {0.48f, 0.5f}, 0.27f, 0.04f, -0.9f, 0.9f);
            return Union(box, Union(wave1, wave2));
        }
        case Icon::Undo: {
            // Ends at the circle's top, (0.56, 0.66), which is where the shaft begins, so the two
            // join smoothly.
            const float hook = Arc(x, y, {0.56f, 0.44f}, 0.22f, 0.075f, -1.35f, PI / 2);
            const float shaft = Capsule(x, y, {0.56f, 0.66f}, {0.38f, 0.66f}, 0.075f);
            const float head = RoundPolygon(x, y, {{0.14f, 0.66f}, {0.40f, 0.86f}, {0.40f, 0.46f}}, 0.03f);
            return Union(Union(hook, shaft), head);
        }
        case Icon::Bin: {
            const float body = RoundPolygon(x, y, {{0.27f, 0.68f}, {0.73f, 0.68f}, {0.67f, 0.14f}, {0.33f, 0.14f}}, 0.035f);
            const float lid =
                Union(RoundedBox(x, y, 0.5f, 0.75f, 0.29f, 0.045f, 0.03f), RoundedBox(x, y, 0.5f, 0.83f, 0.09f, 0.05f, 0.03f));
            // Starts as a distance larger than the real ones here, so the first groove replaces
            // it.
            float grooves = 1;
            for (float gx : {0.41f, 0.5f, 0.59f}) grooves = Union(grooves, Capsule(x, y, {gx, 0.27f}, {gx, 0.55f}, 0.022f));
            return Union(Cut(body, grooves), lid);
        }
    }
    // A value without a shape counts as outside everywhere, so nothing is painted.
    return 1;
}

}  // namespace

// ---- Canvas and placing -------------------------------------------------------------------

Engine::RectTransform* MakeCanvas(const std::string& name, int sortingOrder) {
    auto* rect = SceneKit::MakeCanvas(name, sortingOrder);
    // Expand keeps the whole design area in view and lets the canvas grow where the window has
    // another shape.
    if (auto* scaler = rect->gameObject()->GetComponent<Engine::UI::CanvasScaler>())
        scaler->screenMatchMode = Engine::UI::CanvasScaler::ScreenMatchMode::Expand;
    return rect;
}

// Canvas units to pixels for things placed under this transform. Pictures must be made with this
// factor to come out at one picture pixel per screen pixel.
float ScaleOf(const Engine::Transform* under) {
    // The outermost canvas decides; nested canvases take their root's factor.
    const Engine::UI::Canvas* root = nullptr;
    // Climbs to the top and overwrites the result at each canvas, so the last one found is the
    // outermost. A null start finds none and falls back to PixelScale.
    for (const Engine::Transform* t = under; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Engine::UI::Canvas>()) root = c;
    if (!root) return PixelScale();
    // Worked out from the screen's present size instead of read from the canvas's stored factor,
    // which is used only when there is no scaler.
    if (auto* scaler = root->gameObject()->GetComponent<Engine::UI::CanvasScaler>())
        return scaler->ComputeScaleFactor({static_cast<float>(std::max(1, Engine::Screen::width())),
                                           static_cast<float>(std::max(1, Engine::Screen::height()))});
    return root->scaleFactor();
}

// With both anchors on one point the position is measured from that point, and the size does not
// follow the parent.
void Pin(Engine::RectTransform* rt, Vector2 anchor) {
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
}

// ---- Icons --------------------------------------------------------------------------------

std::shared_ptr<Engine::Sprite> IconSprite(Icon icon, float side, Color colour, float scale) {
    const int n = Px(side, scale);
    return Cached({100 + static_cast<int>(icon), n, n, Pack(colour), 0}, [&] {
        Engine::Image img(n, n);
        const float N = static_cast<float>(n);
        // 5 percent of the side but at least 2 pixels, so small icons keep a visible edge.
        const float outline = std::max(2.0f, N * 0.05f);
        // The shape works on a unit square: coordinates are divided by N and the distance is
        // multiplied by N again, so that the outline's width is in pixels.
        auto shape = [icon, N](float x, float y) { return IconShape(icon, x / N, y / N) * N; };
        Draw::PaintOutlined(img, colour, shape, outline);
        return img;
    });
}

// ---- Skinned pictures ---------------------------------------------------------------------

namespace {
// A face's looks for `size` units at `scale`.
struct FaceLooks {
    // All in pixels: half the width, half the height and the corner radius.
    float s, hw, hh, radius;
    FaceLooks(Vector2 size, Form form, float scale) : s(scale), hw(size.x * scale / 2), hh(size.y * scale / 2) {
        // A round face is a circle within the smaller side, even when the size is not square.
        if (form == Form::Round) hw = hh = std::min(hw, hh);
        // For 200 by 100 units at scale 1 the halves are 100 and 50, and the radius is 25.
        radius = form == Form::Round ? hw : std::min(hw, hh) * 0.5f;  // a quarter of the smaller side
    }
    // Paints the face centred in `img` with half sizes (w, h); the shade and shine follow the full
    // face's size, so a small face with the same corners can be sliced.
    void Paint(Engine::Image& img, float w, float h, Color colour) const {
        const float cx = static_cast<float>(img.width) / 2, cy = static_cast<float>(img.height) / 2;
        auto shape = [=, this](float x, float y) { return Draw::RoundedBox(x, y, cx, cy, w, h, radius); };
        // The shadow goes first, so the face covers all of it but the part that shows below and
        // around.
        Draw::PaintShadow(img, shape, 10 * s, {0, -6 * s});
        Draw::PaintShaded(img, colour, shape, {.outline = Draw::OUTLINE * s, .halfSize = {hw, hh}});
    }
    // How far in from the picture's edge the face is its flat colour: past the pad, the corner, the
    // shade's and the shine's bands (as PaintShaded reaches them) and the outline.
    [[nodiscard]] int FlatFrom(const Draw::Shading& style = {}) const {
        const float small = std::min(hw, hh);
        const float bands = std::max(std::max(1.0f, small * style.shadeDepth) * 1.415f, 2.5f * small * 0.10f);
        // The corner and the bands both start at the face's edge and overlap, so the larger one
        // counts, not their sum. Paint must keep the default shading depth, or pass its style here
        // as well, because bands that reach past the border would be smeared by the stretching.
        return Px(SHADOW_PAD, s) + static_cast<int>(std::ceil(std::max(radius, Draw::OUTLINE * s + bands))) + 2;
    }
};

// A picture of `w` by `h` pixels as a small sliced one: `border` pixels kept at each edge and a few
// in the middle, painted by `paint` at that small size. Null when the picture is too small to gain.
template <class PaintFn>
std::shared_ptr<Engine::Sprite> SlicedSprite(CacheKey key, int w, int h, int border, float scale, PaintFn paint) {
    constexpr int MIDDLE = 4;
    // With a border of 40 the small picture is 84 pixels a side, and a request no wider or no
    // higher than that gets null.
    const int side = 2 * border + MIDDLE;
    if (w <= side || h <= side) return nullptr;
    return CachedSprite(key, [&] {
        Engine::Image img(side, side);
        // The half size leaves one pad free on each side, so the shape's edge is as far from the
        // picture's edge as in the full picture.
        paint(img, static_cast<float>(side) / 2 - static_cast<float>(Px(SHADOW_PAD, scale)));
        const auto b = static_cast<float>(border);
        return Engine::Sprite::Create(Engine::Texture2D::Create(std::move(img)),
                                      {0, 0, static_cast<float>(side), static_cast<float>(side)}, {0.5f, 0.5f}, 100.0f * scale,
                                      {b, b, b, b});
    });
}
}  // namespace

// The picture is larger than `size` by the pad on each side, which holds the shadow. Whoever shows
// it must enlarge its rectangle by the same amount.
std::shared_ptr<Engine::Sprite> FaceSprite(Vector2 size, Color colour, Form form, float scale) {
    const int w = Px(size.x + 2 * SHADOW_PAD, scale), h = Px(size.y + 2 * SHADOW_PAD, scale);
    return Cached({form == Form::Round ? 1 : 2, w, h, Pack(colour), 0}, [&] {
        Engine::Image img(w, h);
        const FaceLooks looks(size, form, scale);
        looks.Paint(img, looks.hw, looks.hh, colour);
        return img;
    });
}

std::shared_ptr<Engine::Sprite> SlicedFaceSprite(Vector2 size, Color colour, Form form, float scale) {
    // A circle has no straight sides to stretch, so it is painted whole.
    if (form == Form::Round) return FaceSprite(size, colour, form, scale);
    const FaceLooks looks(size, form, scale);
    const int w = Px(size.x + 2 * SHADOW_PAD, scale), h = Px(size.y + 2 * SHADOW_PAD, scale);
    // The key holds the full face's size, although the picture is small, because corners and
    // shading follow that size.
    auto sliced = SlicedSprite({7, Px(size.x, scale), Px(size.y, scale), Pack(colour), 0}, w, h, looks.FlatFrom(), scale,
                               [&](Engine::Image& img, float half) { looks.Paint(img, half, half, colour); });
    return sliced ? sliced : FaceSprite(size, colour, form, scale);
}

namespace {
// A card's looks for a panel of `size` units at `scale`: the corner and rim widths follow the size.
struct PanelLooks {
    // The order matters: members are initialised as declared, and the radius and the rim are
    // worked out from the three before them. A panel of 600 by 400 at scale 1 gets a radius of 48,
    // the upper limit, and a rim of 16.
    float s, hw, hh, radius, rimWidth;
    PanelLooks(Vector2 size, float scale)
        : s(scale),
          hw(size.x * scale / 2),
          hh(size.y * scale / 2),
          radius(std::min(48 * s, std::min(hw, hh) * 0.5f)),
          rimWidth(std::clamp(std::min(hw, hh) * 0.08f, 6 * s, 22 * s)) {}
    // Paints the card centred in `img` with half sizes (w, h): the whole card, or a small one with
    // the same corners and rim to be sliced. The rim's shading follows the full card's size.
    void Paint(Engine::Image& img, float w, float h, Color fill, Color rim) const {
        const float cx = static_cast<float>(img.width) / 2, cy = static_cast<float>(img.height) / 2;
        auto outer = [=, this](float x, float y) { return Draw::RoundedBox(x, y, cx, cy, w, h, radius); };
        auto inner = [=, this](float x, float y) {
            // Taking the rim off the radius keeps the rim even round the corners, 48 - 16 = 32 in
            // that case, and at least 4 pixels.
            return Draw::RoundedBox(x, y, cx, cy, w - rimWidth, h - rimWidth, std::max(4.0f, radius - rimWidth));
        };
        Draw::PaintShadow(img, outer, 14 * s, {0, -8 * s});
        Draw::PaintShaded(img, rim, outer,
                          {.outline = Draw::OUTLINE * s, .shadeDepth = 0.05f, .highlight = 0.35f, .halfSize = {hw, hh}});
        // Painted last, over the middle of the rim-coloured card, so only the rim's width stays
        // visible.
        Draw::PaintOutlined(img, fill, inner, 3 * s, Draw::Darker(rim, 0.3f));
    }
};
}  // namespace

// Both colours are in the key, as the same size can be asked for with another rim.
std::shared_ptr<Engine::Sprite> PanelSprite(Vector2 size, Color fill, Color rim, float scale) {
    const int w = Px(size.x + 2 * SHADOW_PAD, scale), h = Px(size.y + 2 * SHADOW_PAD, scale);
    return Cached({3, w, h, Pack(fill), Pack(rim)}, [&] {
        Engine::Image img(w, h);
        const PanelLooks looks(size, scale);
        looks.Paint(img, looks.hw, looks.hh, fill, rim);
        return img;
    });
}

std::shared_ptr<Engine::Sprite> SlicedPanelSprite(Vector2 size, Color fill, Color rim, float scale) {
    const PanelLooks looks(size, scale);
    // Past the corner and the rim (and its outline) the card is its flat fill.
    const int border =
        Px(SHADOW_PAD, scale) + static_cast<int>(std::ceil(std::max(looks.radius, looks.rimWidth + 4 * scale))) + 2;
    const int w = Px(size.x + 2 * SHADOW_PAD, scale), h = Px(size.y + 2 * SHADOW_PAD, scale);
    auto sliced = SlicedSprite({6, Px(size.x, scale), Px(size.y, scale), Pack(fill), Pack(rim)}, w, h, border, scale,
                               [&](Engine::Image& img, float half) { looks.Paint(img, half, half, fill, rim); });
    // A panel too small to gain from slicing is painted whole.
    return sliced ? sliced : PanelSprite(size, fill, rim, scale);
}

std::shared_ptr<Engine::Sprite> RingSprite(float diameter, float thickness, Color colour, float scale) {
    const int n = Px(diameter, scale);
    return Cached({4, n, Px(thickness, scale), Pack(colour), 0}, [&] {
        Engine::Image img(n, n);
        const float s = scale, c = static_cast<float>(n) / 2;
        // The band's outer edge stays 2 units inside the picture. For a diameter of 100 and a
        // thickness of 10 at scale 1, the middle line is at 43 and the band runs from 38 to 48.
        const float half = thickness * s / 2, mid = c - half - 2 * s;
        auto band = [=](float x, float y) { return Draw::Ring(std::hypot(x - c, y - c) - mid, half); };
        Draw::PaintShaded(img, colour, band,
                          {.outline = Draw::OUTLINE * s, .shadeDepth = 0.03f, .halfSize = {half * 4, half * 4}});
        return img;
    });
}

std::shared_ptr<Engine::Sprite> BarSprite(Vector2 size, Color colour, float inset, float scale) {
    const int w = Px(size.x, scale), h = Px(size.y, scale);
    // Px gives at least 1, so insets of 0 and 1 would share a key at scale 1; adding 1 first keeps
    // them apart.
    return Cached({5, w, h, Pack(colour), static_cast<uint32_t>(Px(inset + 1, scale))}, [&] {
        Engine::Image img(w, h);
        const float s = scale;
        const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
        // A bar of 300 by 40 with an inset of 4 at scale 1 gets halves of 144 and 14. The half
        // height is also the corner radius, so the ends are half circles.
        const float hw = cx - inset * s - 2 * s, hh = cy - inset * s - 2 * s;
        auto shape = [=](float x, float y) { return Draw::RoundedBox(x, y, cx, cy, hw, hh, hh); };
        Draw::PaintShaded(img, colour, shape, {.outline = (inset > 0 ? 3.0f : Draw::OUTLINE) * s, .halfSize = {hh * 2, hh}});
        return img;
    });
}

// ---- Controls -----------------------------------------------------------------------------

namespace {
// Leaves the anchors as CreateUI sets them; a caller that needs another corner uses Pin
// afterwards.
Engine::RectTransform* AddRect(Engine::RectTransform* parent, const std::string& name, Vector2 position, Vector2 size) {
    auto* go = Engine::GameObject::CreateUI(name, parent);
    auto* rt = go->rectTransform();
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}
}  // namespace

Engine::UI::Image* AddPicture(Engine::RectTransform* parent, const std::string& name, Vector2 position, Vector2 size,
                              std::shared_ptr<Engine::Sprite> sprite) {
    auto* image = AddRect(parent, name, position, size)->gameObject()->AddComponent<Engine::UI::Image>();
    image->SetSprite(std::move(sprite));
    image->preserveAspect = true;
    // A picture on a button must not take the press meant for the face under it.
    image->raycastTarget = false;
    return image;
}

// The returned button sits on a rectangle of exactly `size`. Its face is a child that reaches past
// it by the pad, so layouts need not allow for the shadow.
Engine::UI::Button* AddButton(Engine::RectTransform* parent, const std::string& name, Vector2 position, Vector2 size,
                              const ButtonLook& look) {
    auto* rt = AddRect(parent, name, position, size);
    // Taken from the parent's canvas, so the parent should already be in its final canvas, or the
    // picture is made for another scale.
    const float scale = ScaleOf(parent);
    auto* face = Engine::GameObject::CreateUI("Face", rt)->AddComponent<Engine::UI::Image>();
    face->rectTransform()->Stretch();
    // Matches the pad that the sprite adds on each side, so the painted face falls exactly on the
    // button's own rectangle.
    face->rectTransform()->SetOffsetMin({-SHADOW_PAD, -SHADOW_PAD});
    face->rectTransform()->SetOffsetMax({SHADOW_PAD, SHADOW_PAD});
    face->SetSprite(SlicedFaceSprite(size, look.colour, look.form, scale));
    face->type = Engine::UI::Image::Type::Sliced;
    face->alphaHitTestMinimumThreshold = 0.5f;  // the face, not its shadow or the corners
    if (look.picture) {
        const float side = std::min(size.x, size.y) * look.pictureSize;
        // Added after the face, so it is drawn on top of it.
        AddPicture(rt, "Icon", {0, 0}, {side, side}, look.picture);
    }
    auto* button = rt->gameObject()->AddComponent<Engine::UI::Button>();
    button->transition = Engine::UI::Selectable::Transition::None;
    // The face is the only part that takes presses, and it lies on a child of the button's object.
    button->SetTargetGraphic(face);
    rt->gameObject()->AddComponent<PressAnimation>();
    rt->gameObject()->AddComponent<Zelq::ButtonClickSound>();
    return button;
}

Engine::UI::Button* AddIconButton(Engine::RectTransform* parent, const std::string& name, Vector2 position, float diameter,
                                  Icon icon, Color colour) {
    // The same 0.62 is passed on as pictureSize. The two must stay equal, so that the icon is
    // painted at the size at which it is shown: a diameter of 100 gives 62 for both.
    const float iconSide = diameter * 0.62f;
    return AddButton(parent, name, position, {diameter, diameter},
                     {.colour = colour,
                      .form = Form::Round,
                      .picture = IconSprite(icon, iconSide, Palette::White, ScaleOf(parent)),
                      .pictureSize = 0.62f});
}

Engine::UI::Button* AddCornerButton(Engine::RectTransform* parent, const std::string& name, Vector2 corner, float diameter,
                                    Icon icon, Color colour) {
    const float inset = SAFE_EDGE + diameter / 2;
    // The offset points inwards from the chosen corner: at (1, 1) both parts are negative. The
    // button's edge then lies SAFE_EDGE away from both sides.
    const Vector2 at{corner.x < 0.5f ? inset : -inset, corner.y < 0.5f ? inset : -inset};
    auto* button = AddIconButton(parent, name, at, diameter, icon, colour);
    // Moves the anchors to the corner, and the position given above is measured from there.
    Pin(button->gameObject()->rectTransform(), corner);
    return button;
}

Engine::UI::Button* AddSceneButton(Engine::RectTransform* parent, Icon icon, const std::string& scene, Vector2 position,
                                   float diameter, Color colour) {
    auto* button = AddIconButton(parent, "Button " + scene, position, diameter, icon, colour);
    // The scene's name serves both as the target and as part of the object's name.
    button->gameObject()->AddComponent<Zelq::SceneManagement::GoToSceneButton>()->safeTarget = scene;
    return button;
}

// Returns the outer rectangle, not the card. Children added to it later come after the card and so
// are drawn on top of it.
Engine::RectTransform* AddPanel(Engine::RectTransform* parent, const std::string& name, Vector2 position, Vector2 size,
                                Color fill, Color rim) {
    auto* rt = AddRect(parent, name, position, size);
    auto* card = Engine::GameObject::CreateUI("Card", rt)->AddComponent<Engine::UI::Image>();
    card->rectTransform()->Stretch();
    card->rectTransform()->SetOffsetMin({-SHADOW_PAD, -SHADOW_PAD});
    card->rectTransform()->SetOffsetMax({SHADOW_PAD, SHADOW_PAD});
    card->SetSprite(SlicedPanelSprite(size, fill, rim, ScaleOf(parent)));
    card->type = Engine::UI::Image::Type::Sliced;
    // The card does not take presses; they go on to whatever lies behind it.
    card->raycastTarget = false;
    return rt;
}

}  // namespace Content::Kit
