/*
 * Draws a polyline by measuring first and colouring afterwards. Draw cuts the clip to the target
 * and to the line's bounds, and Prepare sizes the working buffers for it. Segment then lowers the
 * squared distance stored for each pixel near a segment, and Composite turns those distances into
 * opacity and whitening through a table and blends the result into the target. The buffers outlive
 * a call, so Composite puts back the "far" distances and cleared tile flags that the next Prepare
 * counts on. PixelLine::Build has to run after the points change and before Draw, which relies on
 * its chunks, bounds and lengths.
 */
#include "engine/render/LineRaster.h"

#include "engine/raster/Blend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

// Index: rectangles | PixelLine | the look as a table by squared distance | the distance pass |
// compositing
namespace Engine::Render {

// --- rectangles -----------------------------------------------------------------------------------
RectInt Intersection(RectInt a, RectInt b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles are half open, so two that only share an edge do not meet: x 0..4 and 4..8 give
    // x0 = 4 and x1 = 4, which is empty.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

RectInt Bounding(RectInt a, RectInt b) {
    // An empty rectangle still has a position, usually (0, 0), and would stretch the result to the
    // origin if it took part in the min and max below.
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
constexpr float FAR = std::numeric_limits<float>::max();
constexpr int TILE = 32;  // pixels; the composite visits only tiles the distance pass touched

// Pixel coordinates far outside any picture still convert to int safely.
int ToPixel(float v) { return static_cast<int>(std::clamp(v, -1.0e8f, 1.0e8f)); }
}  // namespace

// --- PixelLine ------------------------------------------------------------------------------------
int PixelLine::SegmentCount() const {
    const int n = static_cast<int>(points.size());
    if (n < 2) return 0;
    // A loop has one more segment, from the last point back to the first. With two points it runs
    // over the same stretch twice, which changes nothing because only the smallest distance
    // counts.
    return loop ? n : n - 1;
}

RectInt PixelLine::SegmentBounds(int i) const {
    const Vector2 a = points[static_cast<size_t>(i)];
    const Vector2 b = points[static_cast<size_t>((i + 1) % static_cast<int>(points.size()))];
    // Rounds outward so that no pixel within reach is cut off: ends at x 2.3 and 5.1 with a reach
    // of 1.5 give floor(0.8) = 0 and ceil(6.6) = 7.
    const int x0 = ToPixel(std::floor(std::min(a.x, b.x) - reach)), x1 = ToPixel(std::ceil(std::max(a.x, b.x) + reach));
    const int y0 = ToPixel(std::floor(std::min(a.y, b.y) - reach)), y1 = ToPixel(std::ceil(std::max(a.y, b.y) + reach));
    return {x0, y0, x1 - x0, y1 - y0};
}

void PixelLine::Build(float reachPixels) {
    reach = reachPixels;
    const size_t n = points.size();
    // A loop gets an extra entry for the full way round, so the closing segment ends at the total
    // length and not at 0. A looped square of side 4 gives 0, 4, 8, 12, 16.
    along.assign(n == 0 ? 0 : n + (loop && n >= 2 ? 1 : 0), 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(points[i - 1], points[i]);
    if (loop && n >= 2) along[n] = along[n - 1] + Vector2::Distance(points[n - 1], points[0]);
    chunks.clear();
    bounds = {};
    const int segments = SegmentCount();
    // Chunk k has to start at segment k * CHUNK, because Draw works the segment numbers out from
    // the chunk's index. 40 segments make chunks 0..15, 16..31 and 32..39.
    for (int first = 0; first < segments; first += CHUNK) {
        RectInt r{};
        for (int i = first; i < std::min(segments, first + CHUNK); ++i) r = Bounding(r, SegmentBounds(i));
        chunks.push_back(r);
        bounds = Bounding(bounds, r);
    }
}

// --- the look as a table by squared distance -------------------------------------------------------
namespace {
constexpr int TABLE = 2048;
constexpr float GLOW_PEAK = 0.6f;  // the glow's opacity at the line's edge

// At each squared distance: the opacity, and how far the colour goes toward white (0..255).
struct ShadeTable {
    float halfWidth = -1, glow = -1, core = -1;
    float scale = 0;  // table index per squared pixel
    std::array<uint8_t, TABLE> alpha{};
    std::array<uint8_t, TABLE> white{};
};

// Lines of one scene share a few widths; the table of the last look drawn is kept.
const ShadeTable& ShadesFor(const LineStyle& s) {
    static ShadeTable table;
    if (table.halfWidth == s.halfWidth && table.glow == s.glow && table.core == s.core) return table;
    table.halfWidth = s.halfWidth, table.glow = s.glow, table.core = s.core;
    const float reach = s.Reach();
    // Spreads the squared distances from 0 to reach² over the whole table, so drawing needs no
    // square root per pixel. With halfWidth 2 and no glow the reach is 3 and the scale about
    // 227.6; a pixel at distance 2 has square 4, reads entry 910 and gets alpha 127, about half,
    // as it lies right on the edge.
    table.scale = static_cast<float>(TABLE) / (reach * reach);
    const float hw = s.halfWidth;
    for (size_t i = 0; i < TABLE; ++i) {
        // Each entry is worked out for the middle of the range of squared distances it stands for,
        // hence the half.
        const float d = std::sqrt((static_cast<float>(i) + 0.5f) / table.scale);
        const float inside = Mathf::Clamp01(hw + 0.5f - d);  // the edge is a pixel soft
        float glow = 0;
        if (s.glow > 0) {
            // The falloff is 1 up to the line's edge and 0 at `glow` pixels beyond it. Squaring
            // makes it fade quickly at first: halfway out the glow is 0.6 * 0.25 = 0.15.
            const float fall = 1.0f - Mathf::Clamp01((d - hw) / s.glow);
            glow = GLOW_PEAK * fall * fall;
        }
        // The glow fills only the part the line itself leaves uncovered, so the sum cannot pass 1
        // and the soft edge runs into the glow without a gap.
        const float alpha = inside + glow * (1.0f - inside);
        // Whitening is strongest on the middle and gone at the edge. The floor of 0.5 keeps the
        // division finite for a line of no width.
        const float white = s.core * Mathf::Clamp01(1.0f - d / std::max(hw, 0.5f));
        table.alpha[i] = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
        // Scaled by the line's own share of the opacity, so the glow keeps the plain colour. Where
        // the opacity is 0 there is nothing to divide by.
        table.white[i] = static_cast<uint8_t>((alpha > 0 ? white * inside / alpha : 0.0f) * 255.0f + 0.5f);
    }
    return table;
}

inline Color32 Shade(Color32 c, uint32_t alpha, uint32_t white) {
    // Moves a channel toward 255 by white / 255 of what is left: 100 with white 51 gains 155 * 51
    // / 255 = 31 and becomes 131.
    const auto lift = [white](uint32_t v) { return static_cast<uint8_t>(v + Raster::Div255((255 - v) * white)); };
    return {lift(c.r), lift(c.g), lift(c.b), static_cast<uint8_t>(Raster::Div255(c.a * alpha))};
}

// "Over" in straight alpha.
inline void Over(Color32& d, Color32 s) {
    if (s.a == 0) return;
    // A fully transparent ground is replaced outright, so its leftover colour does not mix in.
    // Past this point both alphas are above 0, which keeps the division by `out` finite.
    if (s.a == 255 || d.a == 0) {
        d = s;
        return;
    }
    // The ground's alpha is left alone here, so an opaque picture stays opaque however many lines
    // are drawn on it.
    if (d.a == 255) {  // an opaque ground: the plain blend
        const uint32_t a = s.a, ia = 255 - a;
        d.r = static_cast<uint8_t>(Raster::Div255(s.r * a + d.r * ia));
        d.g = static_cast<uint8_t>(Raster::Div255(s.g * a + d.g * ia));
        d.b = static_cast<uint8_t>(Raster::Div255(s.b * a + d.b * ia));
        return;
    }
    const float sa = static_cast<float>(s.a) * (1.0f / 255.0f);
    // `k` is the weight the ground keeps under the new colour. Colours are not premultiplied, so
    // the weighted sum is divided by the new alpha: 128 over 128 gives 0.502 + 0.25 = 0.752,
    // stored as 192.
    const float k = static_cast<float>(d.a) * (1.0f / 255.0f) * (1.0f - sa);
    const float out = sa + k, inv = 1.0f / out;
    d.r = static_cast<uint8_t>((static_cast<float>(s.r) * sa + static_cast<float>(d.r) * k) * inv + 0.5f);
    d.g = static_cast<uint8_t>((static_cast<float>(s.g) * sa + static_cast<float>(d.g) * k) * inv + 0.5f);
    d.b = static_cast<uint8_t>((static_cast<float>(s.b) * sa + static_cast<float>(d.b) * k) * inv + 0.5f);
    d.a = static_cast<uint8_t>(out * 255.0f + 0.5f);
}
}  // namespace

// --- the distance pass ----------------------------------------------------------------------------
namespace {
// The distance loops are branch-free selects; GCC makes vector code of them only where it may take
// compares as not trapping (the results are the same IEEE values) and, at -O2, where asked to.
#if defined(__GNUC__) && !defined(__clang__)
#define ZELQ_VECTOR_LOOP [[gnu::optimize("no-trapping-math", "tree-loop-vectorize", "vect-cost-model=dynamic")]]
#else
#define ZELQ_VECTOR_LOOP
#endif

// For `count` pixels of a row, from the one whose centre is (px0, py) from the segment's start,
// keeps the smaller of the stored squared distance and the one to the segment (dx, dy).
ZELQ_VECTOR_LOOP void Nearest(float* dist, int count, float px0, float py, float dx, float dy, float inv) {
    for (int i = 0; i < count; ++i) {
        const float px = px0 + static_cast<float>(i);
        float h = (px * dx + py * dy) * inv;
        // Holding h within 0..1 keeps the nearest point on the segment, so pixels past an end
        // measure to the end point itself.
        h = h < 0.0f ? 0.0f : h;
        h = h > 1.0f ? 1.0f : h;
        const float ex = px - h * dx, ey = py - h * dy;
        const float d2 = ex * ex + ey * ey;
        dist[i] = d2 < dist[i] ? d2 : dist[i];
    }
}

// The same, keeping also the place along the line of the nearest point.
ZELQ_VECTOR_LOOP void NearestWithPlace(float* dist, float* place, int count, float px0, float py, float dx, float dy, float inv,
                                       float along, float dAlong) {
    for (int i = 0; i < count; ++i) {
        const float px = px0 + static_cast<float>(i);
        float h = (px * dx + py * dy) * inv;
        h = h < 0.0f ? 0.0f : h;
        h = h > 1.0f ? 1.0f : h;
        const float ex = px - h * dx, ey = py - h * dy;
        const float d2 = ex * ex + ey * ey;
        // On a tie the earlier segment keeps its place. The comparison is taken before `dist` is
        // overwritten, so both selects agree.
        const bool nearer = d2 < dist[i];
        place[i] = nearer ? along + h * dAlong : place[i];
        dist[i] = nearer ? d2 : dist[i];
    }
}
#undef ZELQ_VECTOR_LOOP
}  // namespace

void LineRasterizer::Prepare(RectInt clip, bool gradient) {
    m_Clip = clip;
    const size_t pixels = static_cast<size_t>(clip.width) * static_cast<size_t>(clip.height);
    // Every pixel reads "far" between calls, so a larger clip only needs the new part filled.
    if (m_Distance2.size() < pixels) m_Distance2.resize(pixels, FAR);
    // Old places may remain here from earlier lines. They do no harm, as Composite reads a place
    // only where this line stored a distance, and the gradient pass writes the two together.
    if (gradient && m_Along.size() < pixels) m_Along.resize(pixels, 0.0f);
    // Rounds up so a partial tile counts: a clip 70 pixels wide has 3 tiles across, the last one 6
    // pixels wide.
    m_TilesX = (clip.width + TILE - 1) / TILE;
    m_TilesY = (clip.height + TILE - 1) / TILE;
    const size_t tiles = static_cast<size_t>(m_TilesX) * static_cast<size_t>(m_TilesY);
    if (m_Touched.size() < tiles) m_Touched.resize(tiles, 0);
    m_TouchedList.clear();
}

void LineRasterizer::Segment(Vector2 a, Vector2 b, float alongA, float alongB, float reach, bool gradient) {
    const RectInt& c = m_Clip;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    const float inv = length2 > 1e-12f ? 1.0f / length2 : 0.0f;  // a point: every pixel measures to `a`
    const float minY = std::min(a.y, b.y) - reach, maxY = std::max(a.y, b.y) + reach;
    // The half turns a limit on pixel centres into a row number: a lower limit of 1.2 gives
    // ceil(0.7) = 1, whose centre 1.5 is the first one inside.
    const int y0 = std::max(c.y, ToPixel(std::ceil(minY - 0.5f)));
    const int y1 = std::min(c.y + c.height - 1, ToPixel(std::floor(maxY - 0.5f)));
    const float dAlong = alongB - alongA;
    for (int y = y0; y <= y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        // The part of the segment within `reach` rows of this one, widened by the reach.
        float t0 = 0, t1 = 1;
        // A nearly level segment skips the division by `dy` and keeps its full length for the row.
        if (std::fabs(dy) > 1e-6f) {
            // Finds where the segment enters and leaves the band of `reach` around this row. From
            // (0, 0) to (10, 10) with reach 2, row 5 has its centre at 5.5, so t runs from 0.35 to
            // 0.75, x from 3.5 to 7.5, and only pixels 1 to 9 are measured.
            float ta = (yc - reach - a.y) / dy, tb = (yc + reach - a.y) / dy;
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(0.0f, ta);
            t1 = std::min(1.0f, tb);
            if (t0 > t1) continue;
        }
        const float xa = a.x + dx * t0, xb = a.x + dx * t1;
        const int x0 = std::max(c.x, ToPixel(std::ceil(std::min(xa, xb) - reach - 0.5f)));
        const int x1 = std::min(c.x + c.width - 1, ToPixel(std::floor(std::max(xa, xb) + reach - 0.5f)));
        if (x0 > x1) continue;
        const size_t row = static_cast<size_t>(y - c.y) * static_cast<size_t>(c.width);
        float* dist = m_Distance2.data() + row + static_cast<size_t>(x0 - c.x);
        const int count = x1 - x0 + 1;
        const float py = yc - a.y;
        const float px0 = static_cast<float>(x0) + 0.5f - a.x;
        if (gradient) {
            float* place = m_Along.data() + row + static_cast<size_t>(x0 - c.x);
            NearestWithPlace(dist, place, count, px0, py, dx, dy, inv, alongA, dAlong);
        } else {
            Nearest(dist, count, px0, py, dx, dy, inv);
        }
        const int ty = (y - c.y) / TILE;
        for (int tx = (x0 - c.x) / TILE; tx <= (x1 - c.x) / TILE; ++tx) {
            const int tile = ty * m_TilesX + tx;
            // The flag puts a tile on the list once, however many rows and segments cross it, so
            // Composite blends its pixels once.
            if (!m_Touched[static_cast<size_t>(tile)]) {
                m_Touched[static_cast<size_t>(tile)] = 1;
                m_TouchedList.push_back(tile);
            }
        }
    }
}

// --- compositing ----------------------------------------------------------------------------------
void LineRasterizer::Composite(Image& target, const PixelLine& line, const LineStyle& style) {
    const RectInt& c = m_Clip;
    const ShadeTable& shades = ShadesFor(style);
    const bool gradient = style.IsGradient();
    const Color32 colour = Color32::From(style.start);
    const float reach2 = style.Reach() * style.Reach();
    const float length = line.Length();
    // A line whose points all coincide has no length; the factor 0 then gives it the start colour
    // throughout.
    const float toPart = length > 0 ? 1.0f / length : 0.0f;
    for (int tile : m_TouchedList) {
        m_Touched[static_cast<size_t>(tile)] = 0;
        const int tx = tile % m_TilesX, ty = tile / m_TilesX;
        const int x0 = c.x + tx * TILE, y0 = c.y + ty * TILE;
        // Tiles at the right and top are cut to the clip; going on past the right edge would run
        // into the next row of the distance buffer.
        const int x1 = std::min(c.x + c.width, x0 + TILE), y1 = std::min(c.y + c.height, y0 + TILE);
        for (int y = y0; y < y1; ++y) {
            const size_t row = static_cast<size_t>(y - c.y) * static_cast<size_t>(c.width);
            float* dist = m_Distance2.data() + row;
            // Distances are indexed from the clip's corner, the picture from its own corner, so
            // the two rows have different offsets.
            Color32* out = target.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(target.width);
            for (int x = x0; x < x1; ++x) {
                const size_t i = static_cast<size_t>(x - c.x);
                const float d2 = dist[i];
                // Reset before the test below, since pixels past the reach may hold a measured
                // distance too and would otherwise leak into the next line.
                dist[i] = FAR;
                if (d2 >= reach2) continue;
                // A distance just under the reach can round up to 2048, one past the table, so the
                // index is capped.
                const auto k = static_cast<size_t>(std::min(static_cast<float>(TABLE - 1), d2 * shades.scale));
                Color32 base = colour;
                if (gradient)
                    base = Color32::From(Color::LerpUnclamped(style.start, style.end, Mathf::Clamp01(m_Along[row + i] * toPart)));
                Over(out[x], Shade(base, shades.alpha[k], shades.white[k]));
            }
        }
    }
    m_TouchedList.clear();
}

void LineRasterizer::Draw(Image& target, RectInt clip, const PixelLine& line, const LineStyle& style) {
    clip = Intersection(clip, {0, 0, target.width, target.height});
    // These bounds include the reach given to Build, so that reach must be no smaller than the
    // style's or the rim is cut off.
    clip = Intersection(clip, line.bounds);
    const int segments = line.SegmentCount();
    if (IsEmpty(clip) || segments == 0) return;
    const bool gradient = style.IsGradient();
    Prepare(clip, gradient);
    const float reach = style.Reach();
    const size_t n = line.points.size();
    for (size_t k = 0; k < line.chunks.size(); ++k) {
        // Skips 16 segments with one test, so redrawing a small place on a long line measures few
        // of them.
        if (!Overlaps(line.chunks[k], clip)) continue;
        const int first = static_cast<int>(k) * PixelLine::CHUNK, last = std::min(segments, first + PixelLine::CHUNK);
        for (int i = first; i < last; ++i) {
            if (!Overlaps(line.SegmentBounds(i), clip)) continue;
            // The point index wraps to 0 for a loop's closing segment, but the length index does
            // not: with 4 points, segment 3 joins points 3 and 0 and runs from along[3] to
            // along[4].
            const auto a = static_cast<size_t>(i), b = (a + 1) % n;
            Segment(line.points[a], line.points[b], line.along[a], line.along[a + 1], reach, gradient);
        }
    }
    Composite(target, line, style);
}

}  // namespace Engine::Render
