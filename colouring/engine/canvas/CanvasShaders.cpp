#include "colouring/engine/canvas/CanvasShaders.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "colouring/engine/canvas/RegionMap.h"
#include "engine/raster/Blend.h"
#include "engine/raster/Rasterizer.h"

namespace Chromix::Canvas::Shaders {
namespace {
using namespace Engine::Raster;
using Engine::Color32;

float Wrap01(float v) { return v - std::floor(v); }

// The pixels [x0, x1) of one row, with varyings stepped per pixel.
struct SwatchState {
    const Engine::Image* tip = nullptr;
    const Engine::Image* mask = nullptr;
    Engine::Vector2 maskOffset{}, maskScale{1, 1};
    const Engine::Image* clip = nullptr;
    Engine::Vector2 clipOffset{};
    std::shared_ptr<const RegionMap> region;
    uint16_t originLabel = 0;
    bool solid = false;  // no textures and one opaque colour: a plain fill
    Color32 solidColour{};

    // Integer path: one flat colour through the tip's coverage (or a constant one). For quads whose
    // texture axes follow the target's rows and columns the tip is resampled once at the swatch's
    // scale (and cached for the next swatch of the same size), then each run is one blend.
    bool integer = false;
    Color32 colour{};                               // vertex colour, alpha = colour alpha
    std::shared_ptr<const CoverageImage> coverage;  // over `bounds`; null: constant coverage 255
    Engine::RectInt bounds{};
    // A turned quad (a stroke's dabs follow its direction): the tip's coverage is sampled along
    // each run instead, texel positions in 16.16 fixed point.
    std::shared_ptr<const CoveragePlane> turned;
    float texelsX = 0, texelsY = 0;  // the tip's size in texels
    int32_t du = 0, dv = 0;          // texel step per target pixel along a row
};

constexpr float FIXED_ONE = 65536.0f;
// Texel positions a turned quad may reach and still step in 16.16 without overflow.
constexpr float FIXED_LIMIT = 16384.0f;
int32_t ToFixed(float v) { return static_cast<int32_t>(std::lround(v * FIXED_ONE)); }

void ShadeRunInteger(const DrawCall& call, const SwatchState& s, int y, int x0, int x1) {
    Color32* dst = &call.target.pixels().At(0, y) + x0;
    // Swatches land anywhere on a page larger than the caches: the row two below is asked for now,
    // while this one is blended.
    if (const int ahead = y + 2; ahead < call.bounds.y + call.bounds.height && ahead < call.target.height()) {
        const char* next = reinterpret_cast<const char*>(&call.target.pixels().At(x0, ahead));
        const size_t bytes = static_cast<size_t>(x1 - x0) * sizeof(Color32);
        for (size_t k = 0; k < bytes; k += 64) __builtin_prefetch(next + k, 1);
    }
    if (s.turned) {
        const Varyings v = call.AtPixel(x0, y);
        BlendRunSampled(dst, x1 - x0, *s.turned, ToFixed(v.uv.x * s.texelsX - 0.5f), ToFixed(v.uv.y * s.texelsY - 0.5f), s.du,
                        s.dv, s.colour);
        return;
    }
    if (!s.coverage) {
        BlendRun(dst, x1 - x0, {s.colour.r, s.colour.g, s.colour.b, 255}, s.colour.a);
        return;
    }
    BlendRunCoverage(dst, s.coverage->Row(y - s.bounds.y) + (x0 - s.bounds.x), x1 - x0, s.colour);
}

void ShadeRun(const DrawCall& call, const SwatchState& s, int y, int x0, int x1) {
    if (x1 <= x0) return;
    Color32* dst = &call.target.pixels().At(0, y);
    if (s.solid) {
        FillRun(dst + x0, x1 - x0, s.solidColour);
        return;
    }
    if (s.integer) {
        ShadeRunInteger(call, s, y, x0, x1);
        return;
    }
    Varyings v = call.AtPixel(x0, y);
    const Varyings& d = call.ddx;
    for (int x = x0; x < x1; ++x) {
        float r = 255.0f, g = 255.0f, b = 255.0f, a = 255.0f;
        if (s.tip) {
            const Sample4 t = SampleBilinear(*s.tip, v.uv.x, v.uv.y);
            r = t.r, g = t.g, b = t.b, a = t.a;
        }
        if (s.mask) {
            const Color32& m = SampleNearest(*s.mask, Wrap01(v.uv2.x * s.maskScale.x + s.maskOffset.x),
                                             Wrap01(v.uv2.y * s.maskScale.y + s.maskOffset.y));
            r *= m.r * (1.0f / 255.0f), g *= m.g * (1.0f / 255.0f), b *= m.b * (1.0f / 255.0f), a *= m.a * (1.0f / 255.0f);
        }
        if (s.clip) {
            const Color32& m = SampleNearest(*s.clip, Wrap01(v.uv2.x + s.clipOffset.x), Wrap01(v.uv2.y + s.clipOffset.y));
            a *= m.a * (1.0f / 255.0f);
        }
        const Engine::Color c = v.color;
        BlendOver(dst[x], r * c.r, g * c.g, b * c.b, a * Engine::Mathf::Clamp01(c.a));
        v.uv += d.uv, v.uv2 += d.uv2, v.color = v.color + d.color;
    }
}

// A turned quad's texel positions over its bounds stay within what 16.16 steps can hold.
bool FitsFixedPoint(const DrawCall& call, float tw, float th) {
    const Engine::RectInt& b = call.bounds;
    for (const int x : {b.x, b.x + b.width - 1})
        for (const int y : {b.y, b.y + b.height - 1}) {
            const Varyings v = call.AtPixel(x, y);
            const float u = v.uv.x * tw, t = v.uv.y * th;
            if (!(std::fabs(u) < FIXED_LIMIT && std::fabs(t) < FIXED_LIMIT)) return false;
        }
    return std::fabs(call.ddx.uv.x * tw) < 1024.0f && std::fabs(call.ddx.uv.y * th) < 1024.0f;
}

// Sets up the integer path when the quad allows it: flat colour, no mask, no clipping mask, a
// white tip (or none). Upright quads (texture axes along the target's) use the tip resampled once
// for the whole quad; turned ones sample it along each run.
void SetUpInteger(const DrawCall& call, SwatchState& s, const Texture* tipTexture, Engine::Color c0) {
    if (s.mask || s.clip) return;
    const float eps = 1e-9f;
    const auto q = [](float v) { return static_cast<uint8_t>(std::lround(Engine::Mathf::Clamp01(v) * 255.0f)); };
    s.colour = {q(c0.r), q(c0.g), q(c0.b), q(c0.a)};
    s.bounds = call.bounds;
    if (tipTexture) {
        auto plane = CoverageOf(*tipTexture);
        if (!plane->white || plane->width <= 0 || plane->height <= 0) return;
        const float tw = static_cast<float>(plane->width), th = static_cast<float>(plane->height);
        if (std::fabs(call.ddx.uv.y) > eps || std::fabs(call.ddy.uv.x) > eps) {
            if (!FitsFixedPoint(call, tw, th)) return;
            s.texelsX = tw, s.texelsY = th;
            s.du = ToFixed(call.ddx.uv.x * tw), s.dv = ToFixed(call.ddx.uv.y * th);
            s.turned = std::move(plane);
            s.integer = true;
            return;
        }
        if (call.ddx.uv.x == 0.0f || call.ddy.uv.y == 0.0f) return;
        const float u0 = (call.origin.uv.x + call.ddx.uv.x * (static_cast<float>(call.bounds.x) + 0.5f)) * tw - 0.5f;
        const float v0 = (call.origin.uv.y + call.ddy.uv.y * (static_cast<float>(call.bounds.y) + 0.5f)) * th - 0.5f;
        s.coverage =
            ResampleCoverage(plane, u0, v0, call.ddx.uv.x * tw, call.ddy.uv.y * th, call.bounds.width, call.bounds.height);
        if (!s.coverage) return;
    }
    s.integer = true;
}

// Only the region's bounding box can be touched: the draw is narrowed to that box as the target
// sees it (turned with the quad). False when the quad misses the region altogether.
bool NarrowToRegion(DrawCall& call, const RegionMap& map, uint16_t label) {
    const RegionMap::Region& region = map.region(label);
    if (region.bounds.width <= 0) return false;
    const Engine::Vector2 dx = call.ddx.uv2, dy = call.ddy.uv2;
    const float det = dx.x * dy.y - dx.y * dy.x;
    if (!(std::fabs(det) > 1e-30f)) return true;
    const float W = static_cast<float>(map.width()), H = static_cast<float>(map.height());
    // The target point whose canvas coordinates are region pixel (rx, ry).
    const auto toTarget = [&](float rx, float ry) {
        const float px = rx / W - call.origin.uv2.x, py = ry / H - call.origin.uv2.y;
        return Engine::Vector2{(px * dy.y - py * dy.x) / det, (dx.x * py - dx.y * px) / det};
    };
    const float rx0 = static_cast<float>(region.bounds.x), rx1 = static_cast<float>(region.bounds.x + region.bounds.width);
    const float ry0 = static_cast<float>(region.bounds.y), ry1 = static_cast<float>(region.bounds.y + region.bounds.height);
    const Engine::Vector2 corners[4] = {toTarget(rx0, ry0), toTarget(rx1, ry0), toTarget(rx0, ry1), toTarget(rx1, ry1)};
    float xa = corners[0].x, xb = xa, ya = corners[0].y, yb = ya;
    for (const auto& c : corners) xa = std::min(xa, c.x), xb = std::max(xb, c.x), ya = std::min(ya, c.y), yb = std::max(yb, c.y);
    if (!(std::fabs(xa) < 1e8f && std::fabs(xb) < 1e8f && std::fabs(ya) < 1e8f && std::fabs(yb) < 1e8f)) return true;
    const int x0 = static_cast<int>(std::floor(xa)) - 1, x1 = static_cast<int>(std::ceil(xb)) + 1;
    const int y0 = static_cast<int>(std::floor(ya)) - 1, y1 = static_cast<int>(std::ceil(yb)) + 1;
    const int bx0 = std::max(call.bounds.x, x0), bx1 = std::min(call.bounds.x + call.bounds.width, x1);
    const int by0 = std::max(call.bounds.y, y0), by1 = std::min(call.bounds.y + call.bounds.height, y1);
    if (bx1 <= bx0 || by1 <= by0) return false;
    call.bounds = {bx0, by0, bx1 - bx0, by1 - by0};
    return true;
}

// Pieces of one row to shade, joined where one ends as the next begins (a turned row crosses
// region rows in the middle of a run): each shaded run has its own set-up.
struct RunJoiner {
    const DrawCall& call;
    const SwatchState& s;
    int y, start = 0, end = 0;
    void Add(int x0, int x1) {
        if (x1 <= x0) return;
        if (x0 != end) Flush(), start = x0;
        end = x1;
    }
    void Flush() {
        ShadeRun(call, s, y, start, end);
        start = end;
    }
};

// Adds the pixels of [x0, x1) that lie in the region's row ry, where the region x of target pixel
// x is floor(a + b (x + 0.5)).
void AddRegionRow(RunJoiner& out, const RegionMap::Region& region, int ry, int x0, int x1, float a, float b) {
    if (ry < region.bounds.y || ry >= region.bounds.y + region.bounds.height) return;
    const size_t row = static_cast<size_t>(ry - region.bounds.y);
    // Only the runs under [x0, x1) (a pixel's margin each side): a turned swatch asks for many short
    // pieces of rows that hold many runs. Runs lie left to right.
    const float ea = a + b * (static_cast<float>(x0) + 0.5f), eb = a + b * (static_cast<float>(x1) - 0.5f);
    const float edge = static_cast<float>(region.bounds.x + region.bounds.width) + 1.0f;
    const float start = std::clamp(std::floor(std::min(ea, eb)) - 1.0f, -1.0f, edge);
    const float end = std::clamp(std::floor(std::max(ea, eb)) + 1.0f, -1.0f, edge);
    const int lo = static_cast<int>(start), hi = static_cast<int>(end);
    const auto first = region.runs.begin() + region.rowStart[row], last = region.runs.begin() + region.rowStart[row + 1];
    for (auto it = std::upper_bound(first, last, lo, [](int x, const RegionMap::Run&r) { return x < r.x1; });
         it != last && it->x0 <= hi; ++it) {
        const RegionMap::Run run = *it;
        float xa = (static_cast<float>(run.x0) - a) / b - 0.5f, xb = (static_cast<float>(run.x1) - a) / b - 0.5f;
        if (xa > xb) std::swap(xa, xb);
        // Kept within the pixels asked for before they become integers (a nearly flat b gives huge values).
        const float left = static_cast<float>(x0) - 1.0f, right = static_cast<float>(x1);
        xa = std::clamp(xa, left, right), xb = std::clamp(xb, left, right);
        out.Add(std::max(x0, static_cast<int>(std::ceil(xa))), std::min(x1, static_cast<int>(std::ceil(xb))));
    }
}

RowFunction BeginSwatch(DrawCall& call, SwatchOptions options) {
    auto s = std::make_shared<SwatchState>();
    const Material& m = call.material;
    const Texture* tipTexture = nullptr;
    if (auto* t = m.mainTexture(); t && t->IsValid()) s->tip = &t->image(), tipTexture = t;
    if (options.mask)
        if (auto* t = m.GetTexture(MASK_TEX); t && t->IsValid()) {
            s->mask = &t->image();
            s->maskOffset = m.GetTextureOffset(MASK_TEX);
            s->maskScale = m.GetTextureScale(MASK_TEX);
        }
    if (options.clippingMask)
        if (auto* t = m.GetTexture(CLIPPING_MASK); t && t->IsValid()) {
            s->clip = &t->image();
            s->clipOffset = m.GetTextureOffset(CLIPPING_MASK);
        }
    if (options.region)
        if (auto map = RegionMap::For(m.GetTexturePtr(REGION_TEX))) {
            s->region = std::move(map);
            s->originLabel = s->region->LabelAtUV(m.GetFloat(ORIGIN_X), m.GetFloat(ORIGIN_Y));
            if (!NarrowToRegion(call, *s->region, s->originLabel)) return {};
        }
    const bool flatColour = call.ddx.color == Engine::Color(0, 0, 0, 0) && call.ddy.color == Engine::Color(0, 0, 0, 0);
    const Engine::Color c0 = call.AtPixel(call.bounds.x, call.bounds.y).color;
    if (!s->tip && !s->mask && !s->clip && flatColour && c0.a >= 1.0f) {
        s->solid = true;
        s->solidColour = Color32::From(c0);
    } else if (flatColour) {
        SetUpInteger(call, *s, tipTexture, c0);
    }
    if (!s->region) return [&call, s](const Span& span) { ShadeRun(call, *s, span.y, span.x0, span.x1); };

    const RegionMap& map = *s->region;
    const RegionMap::Region& region = map.region(s->originLabel);
    const float W = static_cast<float>(map.width()), H = static_cast<float>(map.height());
    // Rows go through the region's runs: a row of constant canvas y (no turn) at once, a turned row
    // piece by piece, each piece the pixels over one region row. Steeply turned rows test each pixel.
    const float bx = call.ddx.uv2.x * W, by = call.ddx.uv2.y * H;  // region pixels per target pixel along a row
    const bool byRuns = std::fabs(by) <= 0.25f && std::fabs(bx) > 1e-6f;
    return [&call, s, &map, &region, W, H, bx, by, byRuns](const Span& span) {
        const Varyings v0 = call.AtPixel(span.x0, span.y);
        if (byRuns) {
            // Region pixel of target pixel x: floor(ax + bx (x + 0.5)), floor(ay + by (x + 0.5)).
            const float centre = static_cast<float>(span.x0) + 0.5f;
            const float ax = v0.uv2.x * W - bx * centre, ay = v0.uv2.y * H - by * centre;
            RunJoiner out{call, *s, span.y};
            for (int x = span.x0; x < span.x1;) {
                const int ry = static_cast<int>(std::floor(ay + by * (static_cast<float>(x) + 0.5f)));
                // The first pixel past region row ry.
                int end = span.x1;
                const float limit = static_cast<float>(span.x1);
                if (by > 0)
                    if (const float t = (static_cast<float>(ry + 1) - ay) / by - 0.5f; t < limit)
                        end = static_cast<int>(std::ceil(t));
                if (by < 0)
                    if (const float t = (static_cast<float>(ry) - ay) / by - 0.5f; t < limit)
                        end = static_cast<int>(std::floor(t)) + 1;
                end = std::max(end, x + 1);
                AddRegionRow(out, region, ry, x, end, ax, bx);
                x = end;
            }
            out.Flush();
            return;
        }
        Varyings v = v0;
        int runStart = -1;
        for (int x = span.x0; x < span.x1; ++x) {
            const bool inside = map.LabelAt(static_cast<int>(std::floor(v.uv2.x * W)),
                                            static_cast<int>(std::floor(v.uv2.y * H))) == s->originLabel;
            if (inside && runStart < 0) runStart = x;
            if (!inside && runStart >= 0) {
                ShadeRun(call, *s, span.y, runStart, x);
                runStart = -1;
            }
            v.uv2 += call.ddx.uv2;
        }
        if (runStart >= 0) ShadeRun(call, *s, span.y, runStart, span.x1);
    };
}

ShaderPtr MakeSwatch(SwatchOptions o) {
    auto sh = std::make_shared<Shader>();
    sh->name =
        std::string("Chromix/Swatch") + (o.region ? "Region" : "") + (o.mask ? "Mask" : "") + (o.clippingMask ? "Clip" : "");
    sh->properties = {std::string(MAIN_TEX)};
    if (o.region) sh->properties.insert(sh->properties.end(), {REGION_TEX, ORIGIN_X, ORIGIN_Y});
    if (o.mask) sh->properties.emplace_back(MASK_TEX);
    if (o.clippingMask) sh->properties.emplace_back(CLIPPING_MASK);
    sh->begin = [o](DrawCall& call) { return BeginSwatch(call, o); };
    sh->rowsOnAnyThread = true;
    return sh;
}
}  // namespace

ShaderPtr Swatch(SwatchOptions o) {
    static const ShaderPtr variants[8] = {
        MakeSwatch({false, false, false}), MakeSwatch({true, false, false}), MakeSwatch({false, true, false}),
        MakeSwatch({true, true, false}),   MakeSwatch({false, false, true}), MakeSwatch({true, false, true}),
        MakeSwatch({false, true, true}),   MakeSwatch({true, true, true}),
    };
    return variants[(o.region ? 1 : 0) | (o.mask ? 2 : 0) | (o.clippingMask ? 4 : 0)];
}

ShaderPtr BackLayer() {
    static const ShaderPtr shader = [] {
        auto sh = std::make_shared<Shader>();
        sh->name = "Chromix/BackLayer";
        sh->properties = {std::string(MAIN_TEX)};
        sh->rowsOnAnyThread = true;
        sh->begin = [](const DrawCall& call) -> RowFunction {
            const Texture* paint = call.material.mainTexture();
            if (!paint || !paint->IsValid()) return {};
            const Engine::Image* src = &paint->image();
            // Texel for pixel along the target's axes (the view at the paint's own resolution):
            // each row is one copy.
            const bool unit = std::fabs(call.ddx.uv.x * static_cast<float>(src->width) - 1.0f) < 1e-4f &&
                              std::fabs(call.ddy.uv.y * static_cast<float>(src->height) - 1.0f) < 1e-4f &&
                              call.ddx.uv.y == 0.0f && call.ddy.uv.x == 0.0f;
            return [&call, src, unit](const Span& span) {
                Color32* dst = &call.target.pixels().At(0, span.y);
                if (unit) {
                    const Varyings v = call.AtPixel(span.x0, span.y);
                    const int sx = static_cast<int>(std::floor(v.uv.x * static_cast<float>(src->width)));
                    const int sy = static_cast<int>(std::floor(v.uv.y * static_cast<float>(src->height)));
                    const int n = span.x1 - span.x0;
                    if (sx >= 0 && sx + n <= src->width && sy >= 0 && sy < src->height) {
                        std::memcpy(dst + span.x0, &src->At(sx, sy), static_cast<size_t>(n) * sizeof(Color32));
                        return;
                    }
                }
                Varyings v = call.AtPixel(span.x0, span.y);
                for (int x = span.x0; x < span.x1; ++x, v.uv += call.ddx.uv) dst[x] = SampleNearest(*src, v.uv.x, v.uv.y);
            };
        };
        return sh;
    }();
    return shader;
}

ShaderPtr Outline() {
    static const ShaderPtr shader = [] {
        auto sh = std::make_shared<Shader>();
        sh->name = "Chromix/Outline";
        sh->properties = {std::string(MAIN_TEX)};
        sh->rowsOnAnyThread = true;
        sh->begin = [](const DrawCall& call) -> RowFunction {
            const Texture* lines = call.material.mainTexture();
            if (!lines || !lines->IsValid()) return {};
            const Engine::Image* src = &lines->image();
            return [&call, src](const Span& span) {
                Color32* dst = &call.target.pixels().At(0, span.y);
                Varyings v = call.AtPixel(span.x0, span.y);
                for (int x = span.x0; x < span.x1; ++x, v.uv += call.ddx.uv) {
                    const Color32& c = SampleNearest(*src, v.uv.x, v.uv.y);
                    if (c.a) BlendOver(dst[x], c.r, c.g, c.b, c.a);
                }
            };
        };
        return sh;
    }();
    return shader;
}

namespace {
// The quad is the whole canvas and the picture a small part of it: with the quad's axes along the
// target's, the draw is narrowed to the picture's pixels, so neither the rows nor the changed
// rectangle span the canvas. False when the picture lies outside the quad's part of the target.
bool NarrowToPicture(DrawCall& call, const Texture& pic) {
    if (std::fabs(call.ddx.uv.y) > 1e-12f || std::fabs(call.ddy.uv.x) > 1e-12f) return true;
    // Picture u 0..1 is quad u 0.5 -/+ half the picture's share of the quad.
    const float hu = 0.5f * call.ddx.uv.x * static_cast<float>(pic.width());
    const float hv = 0.5f * call.ddy.uv.y * static_cast<float>(pic.height());
    const auto toX = [&](float u) { return (u - call.origin.uv.x) / call.ddx.uv.x; };
    const auto toY = [&](float v) { return (v - call.origin.uv.y) / call.ddy.uv.y; };
    float xa = toX(0.5f - std::fabs(hu)), xb = toX(0.5f + std::fabs(hu));
    float ya = toY(0.5f - std::fabs(hv)), yb = toY(0.5f + std::fabs(hv));
    if (xa > xb) std::swap(xa, xb);
    if (ya > yb) std::swap(ya, yb);
    const int x0 = std::max(call.bounds.x, static_cast<int>(std::floor(xa)) - 1);
    const int x1 = std::min(call.bounds.x + call.bounds.width, static_cast<int>(std::ceil(xb)) + 1);
    const int y0 = std::max(call.bounds.y, static_cast<int>(std::floor(ya)) - 1);
    const int y1 = std::min(call.bounds.y + call.bounds.height, static_cast<int>(std::ceil(yb)) + 1);
    if (x1 <= x0 || y1 <= y0) return false;
    call.bounds = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

ShaderPtr MakeStamp(bool region) {
    auto sh = std::make_shared<Shader>();
    sh->name = region ? "Chromix/StampRegion" : "Chromix/Stamp";
    sh->properties = {std::string(MAIN_TEX)};
    if (region) sh->properties.insert(sh->properties.end(), {REGION_TEX, ORIGIN_X, ORIGIN_Y});
    sh->rowsOnAnyThread = true;
    sh->begin = [region](DrawCall& call) -> RowFunction {
        const Material& m = call.material;
        const Texture* pic = m.mainTexture();
        if (!pic || !pic->IsValid() || call.ddx.uv.x == 0.0f || call.ddy.uv.y == 0.0f) return {};
        if (!NarrowToPicture(call, *pic)) return {};
        const Engine::Image* src = &pic->image();
        std::shared_ptr<const RegionMap> map;
        uint16_t label = 0;
        if (region)
            if ((map = RegionMap::For(m.GetTexturePtr(REGION_TEX)))) {
                label = map->LabelAtUV(m.GetFloat(ORIGIN_X), m.GetFloat(ORIGIN_Y));
            }
        // Quad uv 0..1 spans the canvas-sized quad; the picture keeps its own pixel size.
        const float kx = 1.0f / (call.ddx.uv.x * static_cast<float>(src->width));
        const float ky = 1.0f / (call.ddy.uv.y * static_cast<float>(src->height));
        return [&call, src, kx, ky, map, label](const Span& span) {
            Color32* dst = &call.target.pixels().At(0, span.y);
            Varyings v = call.AtPixel(span.x0, span.y);
            const float sv = (v.uv.y - 0.5f) * ky + 0.5f;
            if (sv < 0.0f || sv >= 1.0f) return;
            const float mw = map ? static_cast<float>(map->width()) : 0.0f, mh = map ? static_cast<float>(map->height()) : 0.0f;
            for (int x = span.x0; x < span.x1;
                 ++x, v.uv += call.ddx.uv, v.uv2 += call.ddx.uv2, v.color = v.color + call.ddx.color) {
                const float su = (v.uv.x - 0.5f) * kx + 0.5f;
                if (su < 0.0f || su >= 1.0f) continue;
                // Kept inside the region the touch hit, like every region swatch.
                if (map &&
                    map->LabelAt(static_cast<int>(std::floor(v.uv2.x * mw)), static_cast<int>(std::floor(v.uv2.y * mh))) != label)
                    continue;
                const Sample4 t = SampleBilinear(*src, su, sv);
                BlendOver(dst[x], t.r * v.color.r, t.g * v.color.g, t.b * v.color.b, t.a * v.color.a);
            }
        };
    };
    return sh;
}
}  // namespace

ShaderPtr Stamp(bool region) {
    static const ShaderPtr variants[2] = {MakeStamp(false), MakeStamp(true)};
    return variants[region ? 1 : 0];
}

}  // namespace Chromix::Canvas::Shaders
