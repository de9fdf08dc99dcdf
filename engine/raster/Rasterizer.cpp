/*
 * Draws shaded quads into a CPU texture, and clears, copies, scales and reads back pixels. A quad
 * passes through Prepare, which works out its affine values, clips its box and runs the shader's
 * begin, and then through DrawRows, which finds the covered span of each row and hands it to the
 * row function. DrawQuads collects prepared quads while their shaders allow threads, and DrawBatch
 * shares the rows of such a batch out. Functions that write to a Texture mark the changed area
 * after the pixels are written.
 */
#include "engine/raster/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Parallel.h"

namespace Engine::Raster {

// The corner order matters to Prepare: corner 0 to 3 runs along the width and corner 0 to 1 along
// the height. Positive angles turn +x towards +y: with size (4, 2) about (0, 0) at 90 degrees,
// corner 0 goes from (-2, -1) to (1, -2).
Quad Quad::Rotated(Vector2 centre, Vector2 size, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const float hw = size.x * 0.5f, hh = size.y * 0.5f;
    const Vector2 local[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
    Quad q;
    for (int i = 0; i < 4; ++i)
        q.position[i] = {centre.x + local[i].x * c - local[i].y * s, centre.y + local[i].x * s + local[i].y * c};
    return q;
}

namespace {
Varyings Sub(const Varyings& a, const Varyings& b) { return {a.uv - b.uv, a.uv2 - b.uv2, a.color - b.color}; }
Varyings Scale(const Varyings& a, float k) { return {a.uv * k, a.uv2 * k, a.color * k}; }
Varyings Add(const Varyings& a, const Varyings& b) { return {a.uv + b.uv, a.uv2 + b.uv2, a.color + b.color}; }
RectInt Intersect(const RectInt& a, const RectInt& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that miss each other give zero width and height rather than negative sizes, so
    // callers can test for emptiness.
    return x1 > x0 && y1 > y0 ? RectInt{x0, y0, x1 - x0, y1 - y0} : RectInt{x0, y0, 0, 0};
}
}  // namespace

namespace {
Texture*& Active() {
    // Each thread has its own active target, null at first. The pointer owns nothing, so the
    // texture must outlive its use here.
    thread_local Texture* active = nullptr;
    return active;
}
}  // namespace
Texture* ActiveRenderTarget() { return Active(); }
void SetActiveRenderTarget(Texture* target) { Active() = target; }

namespace {
// A quad whose shader has been set up: what it reads is read and what it touches is chosen, so
// its rows can be drawn in any order and split, and on several threads when its shader allows.
// The shader's row function refers to `call`, so a prepared quad stays where it was made.
struct PreparedQuad {
    Quad q;
    DrawCall call;
    RowFunction row;

    // Draws the covered rows in [from, to).
    void DrawRows(int from, int to) const {
        const int rx0 = call.bounds.x, rx1 = call.bounds.x + call.bounds.width;
        for (int y = std::max(from, call.bounds.y); y < std::min(to, call.bounds.y + call.bounds.height); ++y) {
            const float yc = static_cast<float>(y) + 0.5f;
            float xl = 1e30f, xr = -1e30f;
            for (int i = 0; i < 4; ++i) {
                const Vector2 a = q.position[i], b = q.position[(i + 1) & 3];
                // A horizontal edge would divide by zero below, and the edges that meet it already
                // supply its end points.
                if (a.y == b.y) continue;
                const float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
                // The lower end counts and the upper does not, so a row centre exactly on the
                // border of two stacked quads belongs to one of them only.
                if (yc < lo || yc >= hi) continue;
                const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
                xl = std::min(xl, x), xr = std::max(xr, x);
            }
            // No edge crosses this row centre, so both limits still have their starting values.
            if (xr < xl) continue;
            // A pixel is covered when its centre lies in [xl, xr). With xl = 2.5 and xr = 5.5 this
            // gives pixels 2, 3 and 4, and a neighbour that starts at 5.5 begins with pixel 5: no
            // gap and no pixel blended twice.
            const int x0 = std::max(rx0, static_cast<int>(std::ceil(xl - 0.5f)));
            const int x1 = std::min(rx1, static_cast<int>(std::ceil(xr - 0.5f)));
            if (x1 > x0) row({y, x0, x1});
        }
    }
    [[nodiscard]] int64_t Pixels() const { return static_cast<int64_t>(call.bounds.width) * call.bounds.height; }
};

// Null when the quad draws nothing.
std::unique_ptr<PreparedQuad> Prepare(Texture& target, const Quad& q, const Material& material, const RectInt* clip) {
    const auto& shader = material.shader();
    if (!shader || !shader->begin || !target.IsValid()) return nullptr;
    // Parallelogram frame: P = P0 + s (P3 - P0) + t (P1 - P0).
    const Vector2 e1 = q.position[3] - q.position[0], e2 = q.position[1] - q.position[0];
    // The signed area of the parallelogram. Mirrored quads have a negative one and are still
    // drawn; only a nearly flat quad, which has no usable inverse, is dropped.
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-8f) return nullptr;
    const float inv = 1.0f / det;
    // s and t as affine functions of (x, y).
    const float dsdx = e2.y * inv, dsdy = -e2.x * inv;
    const float dtdx = -e1.y * inv, dtdy = e1.x * inv;
    // Corners 0, 3 and 1 fix the affine values. Corner 2's values are not read, so they are taken
    // to follow from the other three.
    const Varyings v0{q.uv[0], q.uv2[0], q.color[0]};
    const Varyings vs = Sub({q.uv[3], q.uv2[3], q.color[3]}, v0);
    const Varyings vt = Sub({q.uv[1], q.uv2[1], q.color[1]}, v0);
    const Varyings ddx = Add(Scale(vs, dsdx), Scale(vt, dtdx));
    const Varyings ddy = Add(Scale(vs, dsdy), Scale(vt, dtdy));
    // Steps back from corner 0 to target point (0, 0). For corners (2, 3), (2, 7), (12, 7), (12,
    // 3) with u from 0 to 1 across the width, det is 40, ddx.uv.x is 4 / 40 = 0.1 and origin.uv.x
    // is 0 - 0.1 * 2 = -0.2.
    const Varyings origin = Sub(Sub(v0, Scale(ddx, q.position[0].x)), Scale(ddy, q.position[0].y));

    float minX = q.position[0].x, maxX = minX, minY = q.position[0].y, maxY = minY;
    for (const auto& p : q.position) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    RectInt area = clip ? ClipRect(*clip, target.width(), target.height()) : RectInt{0, 0, target.width(), target.height()};
    // The same centre rule as in DrawRows. A quad that lies between two row centres covers
    // nothing: y from 2.6 to 3.4 gives 3 for both limits.
    const int y0 = std::max(area.y, static_cast<int>(std::ceil(minY - 0.5f)));
    const int y1 = std::min(area.y + area.height, static_cast<int>(std::ceil(maxY - 0.5f)));
    const int bx0 = std::max(area.x, static_cast<int>(std::ceil(minX - 0.5f)));
    const int bx1 = std::min(area.x + area.width, static_cast<int>(std::ceil(maxX - 0.5f)));
    if (y1 <= y0 || bx1 <= bx0) return nullptr;

    const RectInt covered{bx0, y0, bx1 - bx0, y1 - y0};
    // Allocated before begin runs, so that a row function which keeps a reference to the call
    // stays valid while the batch moves only the pointer. The target and the material are held by
    // reference and must outlive the prepared quad.
    auto p = std::unique_ptr<PreparedQuad>(new PreparedQuad{q, DrawCall{target, material, origin, ddx, ddy, covered}, {}});
    p->row = shader->begin(p->call);
    if (!p->row) return nullptr;
    // begin can change the bounds; intersecting again means that it can narrow them but not reach
    // beyond the clip or the target.
    p->call.bounds = Intersect(p->call.bounds, covered);
    if (p->call.bounds.width <= 0 || p->call.bounds.height <= 0) return nullptr;
    return p;
}

// Below this many pixels a batch is drawn on the calling thread: waking the others costs more.
constexpr int64_t SHARED_PIXELS = 48 * 1024;

// Draws the prepared quads in order and marks what they changed. Each pixel gets the same calls in
// the same order whichever band of rows it falls in, so the result does not depend on the split.
void DrawBatch(Texture& target, std::vector<std::unique_ptr<PreparedQuad>>& batch) {
    if (batch.empty()) return;
    // Sums the boxes of the quads, counting overlaps repeatedly, because this measures work and
    // not area.
    int64_t pixels = 0;
    int top = batch.front()->call.bounds.y, bottom = top;
    for (const auto& p : batch) {
        pixels += p->Pixels();
        top = std::min(top, p->call.bounds.y), bottom = std::max(bottom, p->call.bounds.y + p->call.bounds.height);
    }
    const auto rows = [&](int from, int to) {
        // Every band walks the whole batch in order, and DrawRows cuts each quad down to the band.
        // This keeps overlapping quads blending in draw order.
        for (const auto& p : batch) p->DrawRows(from, to);
    };
    if (pixels >= SHARED_PIXELS) Parallel::RunRows(top, bottom, 8, rows);
    else rows(top, bottom);
    // Done on the calling thread after the rows, so the bands themselves do not touch the target's
    // change record.
    for (const auto& p : batch) target.MarkChanged(p->call.bounds);
    batch.clear();
}
}  // namespace

// Draws at once on the calling thread. The result is the area marked as changed, which can be
// larger than the pixels covered when the quad is turned, and is empty when nothing was drawn.
RectInt DrawQuad(Texture& target, const Quad& q, const Material& material, const RectInt* clip) {
    const auto p = Prepare(target, q, material, clip);
    if (!p) return {};
    p->DrawRows(p->call.bounds.y, p->call.bounds.y + p->call.bounds.height);
    target.MarkChanged(p->call.bounds);
    return p->call.bounds;
}

void DrawQuads(Texture& target, const std::vector<QuadDraw>& draws) {
    std::vector<std::unique_ptr<PreparedQuad>> batch;
    for (const QuadDraw& d : draws) {
        if (!d.material) continue;
        const RectInt* clip = d.clip ? &*d.clip : nullptr;
        const auto& shader = d.material->shader();
        // Such a shader may read the target in begin or keep state between rows, so the quads
        // waiting in the batch must reach the target before it is set up.
        if (!shader || !shader->rowsOnAnyThread) {
            DrawBatch(target, batch);
            (void)DrawQuad(target, d.quad, *d.material, clip);
        } else if (auto p = Prepare(target, d.quad, *d.material, clip)) {
            batch.push_back(std::move(p));
        }
    }
    // Draws what was gathered since the last shader that had to run alone.
    DrawBatch(target, batch);
}

void Clear(Texture& target, Color32 colour) {
    std::fill(target.pixels().pixels.begin(), target.pixels().pixels.end(), colour);
    target.MarkAllChanged();
}

// Sizes must match; otherwise the target is left as it was and the result is false.
bool Copy(const Texture& source, Texture& target) {
    if (source.width() != target.width() || source.height() != target.height()) return false;
    // memcpy must not be given overlapping memory, so copying a texture onto itself skips the move
    // but still marks it changed.
    if (&source != &target && !source.image().pixels.empty())
        std::memcpy(target.pixels().pixels.data(), source.image().pixels.data(), source.image().pixels.size() * sizeof(Color32));
    target.MarkAllChanged();
    return true;
}

bool CopyRect(const Texture& source, Texture& target, RectInt rect) {
    if (source.width() != target.width() || source.height() != target.height()) return false;
    rect = ClipRect(rect, source.width(), source.height());
    // Having nothing to copy counts as success; false is kept for textures of different sizes.
    if (rect.width == 0 || rect.height == 0) return true;
    // Goes row by row because the rows of a narrower rectangle are not contiguous in memory.
    for (int y = rect.y; y < rect.y + rect.height; ++y)
        std::memcpy(&target.pixels().At(rect.x, y), &source.image().At(rect.x, y),
                    static_cast<size_t>(rect.width) * sizeof(Color32));
    target.MarkChanged(rect);
    return true;
}

// Takes u and v in 0..1 across the image, with pixel centres at (k + 0.5) / size, and returns
// channels as floats in 0..255. At width 4, u = 0.5 gives fx = 1.5, an even mix of columns 1 and
// 2. The image must have at least one pixel, since the clamps below need a valid last index.
Sample4 SampleBilinear(const Image& image, float u, float v) {
    const float fx = u * static_cast<float>(image.width) - 0.5f;
    const float fy = v * static_cast<float>(image.height) - 0.5f;
    const float flx = std::floor(fx), fly = std::floor(fy);
    const float tx = fx - flx, ty = fy - fly;
    const int w = image.width, h = image.height;
    int x0 = static_cast<int>(flx), y0 = static_cast<int>(fly);
    int x1 = x0 + 1, y1 = y0 + 1;
    // Clamping repeats the edge pixels. At u = 0, fx is -0.5 and both columns become 0, so the
    // weights no longer matter.
    x0 = x0 < 0 ? 0 : (x0 >= w ? w - 1 : x0);
    x1 = x1 < 0 ? 0 : (x1 >= w ? w - 1 : x1);
    y0 = y0 < 0 ? 0 : (y0 >= h ? h - 1 : y0);
    y1 = y1 < 0 ? 0 : (y1 >= h ? h - 1 : y1);
    const Color32* row0 = image.pixels.data() + static_cast<size_t>(y0) * static_cast<size_t>(w);
    const Color32* row1 = image.pixels.data() + static_cast<size_t>(y1) * static_cast<size_t>(w);
    const Color32 a = row0[x0], b = row0[x1], c = row1[x0], d = row1[x1];
    const float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
    return {a.r * w00 + b.r * w10 + c.r * w01 + d.r * w11, a.g * w00 + b.g * w10 + c.g * w01 + d.g * w11,
            a.b * w00 + b.b * w10 + c.b * w01 + d.b * w11, a.a * w00 + b.a * w10 + c.a * w01 + d.a * w11};
}

void BlitToImage(const Image& source, Image& target) {
    if (!source.IsValid() || !target.IsValid()) return;
    if (source.width == target.width && source.height == target.height) {
        target.pixels = source.pixels;
        return;
    }
    const float sx = 1.0f / static_cast<float>(target.width), sy = 1.0f / static_cast<float>(target.height);
    // Each row depends only on its own y and the source, so rows can be computed in any order and
    // on any thread.
    const auto rows = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            const float v = (static_cast<float>(y) + 0.5f) * sy;
            Color32* out = &target.At(0, y);
            for (int x = 0; x < target.width; ++x) {
                const Sample4 s = SampleBilinear(source, (static_cast<float>(x) + 0.5f) * sx, v);
                // Adding 0.5 makes the cast round to nearest. The weights sum to 1, so the mix
                // stays within the byte range.
                out[x] = {static_cast<uint8_t>(s.r + 0.5f), static_cast<uint8_t>(s.g + 0.5f), static_cast<uint8_t>(s.b + 0.5f),
                          static_cast<uint8_t>(s.a + 0.5f)};
            }
        }
    };
    // A small copy of a large picture (a page's thumbnail) waits on memory more than it computes:
    // its rows are shared among the worker threads.
    if (static_cast<int64_t>(target.width) * target.height >= 4096) Parallel::RunRows(0, target.height, 1, rows);
    else rows(0, target.height);
}

void Blit(const Texture& source, Texture& target) {
    if (!source.IsValid() || !target.IsValid()) return;
    if (source.width() == target.width() && source.height() == target.height()) {
        // Equal sizes need no filtering, and Copy marks the target itself.
        Copy(source, target);
        return;
    }
    BlitToImage(source.image(), target.pixels());
    target.MarkAllChanged();
}

// Packs three bytes per pixel with no row padding, in the image's own row order, and drops alpha.
// The size follows the clipped rectangle, so callers must not assume the area they asked for: 2 by
// 3 pixels left after clipping give 18 bytes.
std::vector<uint8_t> ReadPixelsRgb(const Texture& source, RectInt rect) {
    rect = ClipRect(rect, source.width(), source.height());
    std::vector<uint8_t> out(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height) * 3);
    uint8_t* o = out.data();
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        const Color32* in = &source.image().At(rect.x, y);
        for (int x = 0; x < rect.width; ++x) {
            *o++ = in[x].r;
            *o++ = in[x].g;
            *o++ = in[x].b;
        }
    }
    return out;
}

// The whole picture in storage order; an image without pixels gives an empty result.
std::vector<uint8_t> ReadPixelsRgb(const Image& source) {
    std::vector<uint8_t> out(source.pixels.size() * 3);
    uint8_t* o = out.data();
    for (const Color32& c : source.pixels) {
        *o++ = c.r;
        *o++ = c.g;
        *o++ = c.b;
    }
    return out;
}

}  // namespace Engine::Raster
