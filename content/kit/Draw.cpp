/*
 * Paints shapes given as signed distance functions into an image, and resizes images for use as
 * sprites. The Paint functions differ in the colour and cover they compute for a pixel; PaintWith
 * walks the area in tiles, skips or fills whole tiles where one distance settles it, and blends
 * the rest through Over. That shortcut relies on distances that change by no more than a pixel per
 * pixel, and on each painter passing a reach that covers everything it draws. Resample works on
 * premultiplied pixels, first across the rows and then down the columns.
 */
#include "content/kit/Draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Content::Draw {

// ---- Shapes -------------------------------------------------------------------------------

float Circle(float x, float y, Vector2 c, float r) { return std::hypot(x - c.x, y - c.y) - r; }

// With radii 20 and 10, a point 22 to the right of the centre has k = 1.1 and g = 0.055, so the
// result is 0.1 × 1.1 / 0.055 = 2 pixels outside.
float Ellipse(float x, float y, Vector2 c, Vector2 radii) {
    // The distance in the unit circle's space, scaled back by the gradient's length.
    const float rx = std::max(radii.x, 1e-3f), ry = std::max(radii.y, 1e-3f);
    const float px = (x - c.x) / rx, py = (y - c.y) / ry;
    const float k = std::hypot(px, py);
    const float gx = px / rx, gy = py / ry;
    const float g = std::hypot(gx, gy);
    // At the centre the gradient vanishes and the division would fail; the nearest edge there is
    // the smaller radius away.
    if (g < 1e-6f) return -std::min(rx, ry);
    return (k - 1) * k / g;
}

// Measures to an inner box shrunk by r, then takes r off again. For half sizes 10 and 6 with r =
// 2, the point (13, 0) gives qx = 5, qy = -4 and a distance of 5 - 2 = 3. The half sizes must not
// be negative, since clamp needs its limits in order.
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    r = std::clamp(r, 0.0f, std::min(hw, hh));
    const float qx = std::fabs(x - cx) - (hw - r);
    const float qy = std::fabs(y - cy) - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Capsule(float x, float y, Vector2 a, Vector2 b, float r) {
    const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
    const float len = bx * bx + by * by;
    // The nearest point on the segment as a fraction from a to b, held to the ends, which makes
    // them round. When a equals b the capsule becomes a circle.
    const float h = len > 0 ? std::clamp((px * bx + py * by) / len, 0.0f, 1.0f) : 0.0f;
    const float dx = px - bx * h, dy = py - by * h;
    return std::sqrt(dx * dx + dy * dy) - r;
}

float Polygon(float x, float y, std::span<const Vector2> v) {
    // Fewer than three corners enclose nothing, so the point counts as far outside and no paint
    // lands.
    if (v.size() < 3) return 1e9f;
    float best = 1e18f;
    bool inside = false;
    // j trails i and starts at the last corner, which closes the outline.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vector2 a = v[j], b = v[i];
        const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
        const float len = ex * ex + ey * ey;
        const float h = len > 0 ? std::clamp((wx * ex + wy * ey) / len, 0.0f, 1.0f) : 0.0f;
        const float dx = wx - ex * h, dy = wy - ey * h;
        best = std::min(best, dx * dx + dy * dy);
        // Counts edges crossed by a ray to the right; an odd number means inside. Comparing both
        // ends with the same strict test counts a shared corner once and rules out level edges, so
        // the division has a nonzero height.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
}

// Shifting the point back by the offset moves the shape forward. The closure owns its shape, so it
// may outlive the caller's.
Shape Moved(Shape shape, Vector2 offset) {
    return [shape = std::move(shape), offset](float x, float y) { return shape(x - offset.x, y - offset.y); };
}

Shape Grown(Shape shape, float amount) {
    return [shape = std::move(shape), amount](float x, float y) { return shape(x, y) - amount; };
}

// ---- Painting -----------------------------------------------------------------------------

namespace {

// An empty area means the whole picture; otherwise the overhang is cut, so x = -5 with width 20
// becomes x = 0 with width 15.
Engine::RectInt Clamp(const Image& img, Engine::RectInt area) {
    if (area.width <= 0 || area.height <= 0) return {0, 0, img.width, img.height};
    const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
    const int x1 = std::min(img.width, area.x + area.width), y1 = std::min(img.height, area.y + area.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Adding 0.5 rounds to nearest instead of down: 0.5 becomes 128.
uint8_t To8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// `colour` over the pixel with `cover` (0..1) of it.
void Over(Engine::Color32& dst, Color colour, float cover) {
    const float a = cover * colour.a;
    if (a <= 0) return;
    // Full cover or an empty pixel leaves nothing to mix, so the colour is stored as it is,
    // without its hidden old colour leaking in.
    if (a >= 1 || dst.a == 0) {
        dst = {To8(colour.r), To8(colour.g), To8(colour.b), To8(a)};
        return;
    }
    const float da = dst.a / 255.0f;
    const float oa = a + da * (1 - a);
    // keep is the share of the old colour that still shows, divided by 255 because dst holds
    // bytes. Half-covering black on opaque white gives oa = 1 and 0.5 per channel, stored as 128.
    const float keep = da * (1 - a) / 255.0f, inv = 1.0f / oa;
    dst = {To8((colour.r * a + dst.r * keep) * inv), To8((colour.g * a + dst.g * keep) * inv),
           To8((colour.b * a + dst.b * keep) * inv), To8(oa)};
}

// Paints tile by tile. A shape's distance changes by at most one pixel a pixel, so a tile whose
// centre lies farther than `reach` plus its half diagonal outside the shape is skipped: nothing of
// the paint lands there. A tile deeper than `solidDepth` inside takes `solid` whole, when given.
// `coverAt` gives every other pixel's colour and cover.
constexpr int TILE = 16;
// Half the diagonal of a 16-pixel tile is about 11.314; the factor is rounded up so that
// borderline tiles are still painted.
constexpr float TILE_REACH = TILE * 0.7072f;

// Without a shape no tile is skipped, and without solid none is filled whole. The pointers are
// borrowed and must stay valid during the PaintWith call.
struct Cull {
    const Shape* shape = nullptr;
    float reach = 0;
    const Color* solid = nullptr;
    float solidDepth = 0;
};

// coverAt receives pixel centres and must set the colour it is given whenever it returns a cover
// above zero.
template <class CoverAt>
void PaintWith(Image& img, Engine::RectInt area, Cull cull, CoverAt coverAt) {
    const Engine::RectInt r = Clamp(img, area);
    for (int ty = r.y; ty < r.y + r.height; ty += TILE)
        for (int tx = r.x; tx < r.x + r.width; tx += TILE) {
            const int x1 = std::min(tx + TILE, r.x + r.width), y1 = std::min(ty + TILE, r.y + r.height);
            if (cull.shape) {
                const float d = (*cull.shape)(static_cast<float>(tx + x1) / 2, static_cast<float>(ty + y1) / 2);
                if (d > cull.reach + TILE_REACH) continue;
                if (cull.solid && d < -(cull.solidDepth + TILE_REACH)) {
                    // Solid tiles still blend through Over, so a translucent colour mixes with
                    // what is below.
                    for (int y = ty; y < y1; ++y)
                        for (int x = tx; x < x1; ++x) Over(img.At(x, y), *cull.solid, 1);
                    continue;
                }
            }
            for (int y = ty; y < y1; ++y)
                for (int x = tx; x < x1; ++x) {
                    Color c;
                    const float cover = coverAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, c);
                    if (cover > 0) Over(img.At(x, y), c, std::min(cover, 1.0f));
                }
        }
}

// Cover is 1 at half a pixel inside, 0.5 on the edge and 0 at half a pixel outside, which is why
// the painters add 0.5 to their reach.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

}  // namespace

void Paint(Image& img, Color colour, const Shape& shape, Engine::RectInt area) {
    PaintWith(img, area, {&shape, 0.5f, &colour, 0.5f}, [&](float x, float y, Color& c) {
        c = colour;
        return Coverage(shape(x, y));
    });
}

void PaintOutlined(Image& img, Color fill, const Shape& shape, float outline, Color ink, Engine::RectInt area) {
    // Half the outline lies on either side of the edge. With width 5 the ink runs from d = 2.5 in
    // to d = -2.5, where the fill takes over across one pixel.
    const float half = std::max(0.0f, outline) / 2;
    // One pass: the fill over the ink, so the two never leave a seam between them.
    PaintWith(img, area, {&shape, half + 0.5f, &fill, half + 0.5f}, [&](float x, float y, Color& c) {
        const float d = shape(x, y);
        const float outer = Coverage(d - half);
        if (outer <= 0) return 0.0f;
        const float inner = half > 0 ? Coverage(d + half) : 1.0f;
        c = Color::Lerp(ink, fill, inner);
        // Alpha is mixed explicitly in the same proportion as the colour, so fill and ink may
        // differ in opacity.
        c.a = ink.a + (fill.a - ink.a) * inner;
        return outer;
    });
}

void PaintShaded(Image& img, Color base, const Shape& shape, const Shading& style, Engine::RectInt area) {
    const Engine::RectInt r = Clamp(img, area);
    Vector2 half = style.halfSize;
    if (half.x <= 0 || half.y <= 0) half = {r.width / 2.0f, r.height / 2.0f};
    const float small = std::min(half.x, half.y);
    const float inset = style.outline / 2;
    // With a smaller half size of 100 and the default 0.18, the shade reaches 18 pixels; at least
    // one pixel keeps it from vanishing on tiny shapes.
    const float depth = std::max(1.0f, small * style.shadeDepth);
    const Color dark = Darker(base, style.shade);
    const float shine = small * 0.10f;  // how thick the shine band is
    // Deep inside, past the shade's and the shine's reach, is the plain base colour.
    const Color solid{base.r, base.g, base.b, 1};
    // The shade looks depth pixels along both axes, a diagonal of depth × √2, hence 1.415. The
    // shine needs about 0.9 + 1.41 of its thickness, rounded up to 2.5. Changing either band below
    // means changing this too, or solid tiles would cut squares out of it.
    const float solidDepth = inset + std::max(depth * 1.415f, 2.5f * shine) + 1;
    PaintWith(img, r, {&shape, inset + 0.5f, &solid, solidDepth}, [&](float x, float y, Color& c) {
        const float d = shape(x, y);
        const float outer = Coverage(d - inset);
        if (outer <= 0) return 0.0f;
        // The side away from the light: inside, but outside the shape moved towards the light.
        const float shaded = Coverage(Intersect(d + inset, -shape(x + depth, y - depth)));
        // y runs up, so the shifted sample lies to the lower right; pixels whose sample falls
        // outside the shape are the ones darkened.
        Color body = Color::Lerp(base, dark, shaded);
        if (style.highlight > 0) {
            // A thin band just inside the upper-left edge, fading along towards the lower right.
            const float inner = d + inset + shine * 0.9f;
            // The mirror of the shade test: this sample lies to the upper left, and the band
            // starts 0.9 of its thickness inside the ink.
            const float band = Coverage(Intersect(inner, -(shape(x - shine, y + shine) + inset + shine * 0.9f)));
            body = Color::Lerp(body, Palette::White, band * style.highlight);
        }
        const float fill = style.outline > 0 ? Coverage(d + inset) : 1.0f;
        c = Color::Lerp(style.ink, body, fill);
        // The result is opaque whatever alpha base or ink carries, matching the solid colour used
        // for deep tiles.
        c.a = 1;
        return outer;
    });
}

void PaintShadow(Image& img, const Shape& shape, float blur, Vector2 offset, Color colour, Engine::RectInt area) {
    // A blurred edge is close to the normal distribution's tail across it.
    const float sigma = std::max(0.5f, blur / 2);
    // Half of erfc(d / (sigma√2)) is 0.5 on the edge, about 0.16 one sigma outside and 0.001 at
    // three, too little to show in 8 bits, so the reach stops there. A blur of 10 gives sigma 5
    // and a reach of 15 pixels.
    const float k = 1.0f / (sigma * std::sqrt(2.0f));
    // The moved shape serves the tile test; the cover below applies the same offset itself, so
    // both see the same distance.
    const Shape moved = Moved(shape, offset);
    PaintWith(img, area, {&moved, 3 * sigma}, [&](float x, float y, Color& c) {
        c = colour;
        return 0.5f * std::erfc(shape(x - offset.x, y - offset.y) * k);
    });
}

void PaintGradient(Image& img, Color top, Color bottom, const Shape& shape, Engine::RectInt area) {
    // The whole picture's height sets the ramp even when area is smaller, so parts painted
    // separately line up.
    const float h = std::max(1, img.height);
    PaintWith(img, area, {&shape, 0.5f}, [&](float x, float y, Color& c) {
        c = Color::Lerp(bottom, top, y / h);
        return Coverage(shape(x, y));
    });
}

// ---- Colours ------------------------------------------------------------------------------

Color Darker(Color c, float amount) {
    // An amount of 0.15 turns a channel of 0.8 into 0.68.
    const float k = 1 - std::clamp(amount, 0.0f, 1.0f);
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color Lighter(Color c, float amount) {
    const float k = std::clamp(amount, 0.0f, 1.0f);
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

// ---- Resampling and sprites ---------------------------------------------------------------

namespace {
// The colours run 0..255 times alpha, while alpha itself runs 0..1; Resample undoes both scales at
// the end.
struct Px {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

// One line of `n` pixels (`inStride` apart) to `m` pixels (`outStride` apart): an area average when
// shrinking, linear when growing.
void ResampleLine(const Px* in, int n, int inStride, Px* out, int m, int outStride) {
    const float scale = static_cast<float>(n) / static_cast<float>(m);
    for (int i = 0; i < m; ++i) {
        Px sum;
        if (scale > 1) {
            // Going from 5 pixels to 2, the first target spans 0 to 2.5: pixels 0 and 1 count
            // fully and pixel 2 by half. The second takes the other half.
            const float x0 = static_cast<float>(i) * scale, x1 = x0 + scale;
            float weight = 0;
            for (int k = static_cast<int>(x0); k < n && static_cast<float>(k) < x1; ++k) {
                const float w = std::min(x1, static_cast<float>(k + 1)) - std::max(x0, static_cast<float>(k));
                if (w <= 0) continue;
                const Px& p = in[static_cast<ptrdiff_t>(k) * inStride];
                sum.r += p.r * w, sum.g += p.g * w, sum.b += p.b * w, sum.a += p.a * w;
                weight += w;
            }
            // Divides by the weight gathered, not by scale, so rounding at the end of the line
            // does not darken the last pixel.
            if (weight > 0) sum.r /= weight, sum.g /= weight, sum.b /= weight, sum.a /= weight;
        } else {
            // Lines up pixel centres: from 2 pixels to 4 the positions are -0.25, 0.25, 0.75 and
            // 1.25, with the outer two held to the end pixels. At equal sizes x is exactly i, a
            // plain copy.
            const float x = std::clamp((static_cast<float>(i) + 0.5f) * scale - 0.5f, 0.0f, static_cast<float>(n - 1));
            const int k = static_cast<int>(x);
            const int k1 = std::min(n - 1, k + 1);
            const float t = x - static_cast<float>(k);
            const Px& p = in[static_cast<ptrdiff_t>(k) * inStride];
            const Px& q = in[static_cast<ptrdiff_t>(k1) * inStride];
            sum = {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
        }
        out[static_cast<ptrdiff_t>(i) * outStride] = sum;
    }
}
}  // namespace

Image Resample(const Image& source, int width, int height) {
    // An invalid source or an empty target size gives an empty image, so callers must keep both
    // sides at 1 or more.
    if (!source.IsValid() || width <= 0 || height <= 0) return {};
    if (width == source.width && height == source.height) return source;
    const int sw = source.width, sh = source.height;
    // One row at a time across, then every column down; only the halfway picture is kept whole.
    std::vector<Px> line(static_cast<size_t>(sw)), rows(static_cast<size_t>(width) * static_cast<size_t>(sh));
    for (int y = 0; y < sh; ++y) {
        const auto row = source.Row(y);
        for (int x = 0; x < sw; ++x) {
            const Engine::Color32 c = row[static_cast<size_t>(x)];
            const float a = c.a / 255.0f;
            line[static_cast<size_t>(x)] = {c.r * a, c.g * a, c.b * a, a};
        }
        ResampleLine(line.data(), sw, 1, &rows[static_cast<size_t>(y) * static_cast<size_t>(width)], width, 1);
    }
    Image img(width, height);
    std::vector<Px> column(static_cast<size_t>(height));
    for (int x = 0; x < width; ++x) {
        // Neighbours in a column lie width entries apart in rows, hence the stride.
        ResampleLine(&rows[static_cast<size_t>(x)], sh, width, column.data(), height, 1);
        for (int y = 0; y < height; ++y) {
            const Px& p = column[static_cast<size_t>(y)];
            // Almost clear pixels are left unwritten, which also keeps the division below away
            // from zero.
            if (p.a <= 0.002f) continue;
            const float inv = 1.0f / (p.a * 255.0f);
            img.At(x, y) = {To8(p.r * inv), To8(p.g * inv), To8(p.b * inv), To8(p.a)};
        }
    }
    return img;
}

// Takes the image by value and moves it on, so a temporary such as Resample's result is handed
// over without copying its pixels here.
std::shared_ptr<Engine::Sprite> ToSprite(Image img) { return Engine::Sprite::Create(Engine::Texture2D::Create(std::move(img))); }

}  // namespace Content::Draw
