/*
 * Builds the mesh of a sprite picture and tests pointer hits against the sprite's alpha.
 * PopulateMesh fits the picture with DrawingRect, then emits nine slices, one quad, or a fill
 * polygon worked out in the unit square and mapped to both positions and uvs. The alpha test runs
 * the other way, from screen point to local point to sprite fraction to texel. AddSliced and
 * SpriteFraction both size the borders with SliceBands, so a hit reads the texel that is drawn
 * there.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine::UI {
namespace {
// A polygon in the unit square, clockwise or not, as a fan from its first point.
struct Poly {
    std::vector<Vector2> pts;
};

// Walks from the origin to the nearest side the ray faces: from (0.5, 0.5) at 45 degrees t is
// about 0.707 and the result is (1, 1). The 1e-6 limits matter when the origin lies on a side: at
// 90 degrees the cosine comes out as a tiny negative number, and from (0, 0) it would otherwise
// give t = 0 and leave the point at the origin.
Vector2 RayToSquare(Vector2 origin, float angleDeg) {
    float a = angleDeg * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - origin.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (0 - origin.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - origin.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (0 - origin.y) / d.y);
    return {Mathf::Clamp01(origin.x + d.x * t), Mathf::Clamp01(origin.y + d.y * t)};
}

// The part of the unit square swept from `startDeg` by `sweepDeg` (negative: clockwise) around `pivot`.
Poly RadialFill(Vector2 pivot, float startDeg, float sweepDeg) {
    Poly p;
    p.pts.push_back(pivot);
    p.pts.push_back(RayToSquare(pivot, startDeg));
    // Corners strictly inside the sweep, in sweep order.
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 c : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        Vector2 d = c - pivot;
        // A corner that is the pivot itself has no direction, and it is already the first point.
        if (d.SqrMagnitude() < 1e-8f) continue;
        float ang = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float rel = sweepDeg >= 0 ? ang - startDeg : startDeg - ang;
        // Degrees from the start, measured along the sweep and folded into 0..360. The second fmod
        // is needed because the first keeps the sign: start 270 and a corner at 45 give -225, then
        // 135.
        rel = std::fmod(std::fmod(rel, 360.0f) + 360.0f, 360.0f);
        if (rel > 1e-4f && rel < std::fabs(sweepDeg) - 1e-4f) corners.push_back({rel, c});
    }
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& c : corners) p.pts.push_back(c.second);
    p.pts.push_back(RayToSquare(pivot, startDeg + sweepDeg));
    return p;
}

Poly FillPolygon(Image::FillMethod method, int origin, bool clockwise, float amount) {
    Poly p;
    switch (method) {
        case Image::FillMethod::Horizontal: {
            // An amount of 0.25 covers x 0..0.25 from origin 0 and 0.75..1 from origin 1.
            float x0 = origin == 1 ? 1 - amount : 0, x1 = origin == 1 ? 1 : amount;
            p.pts = {{x0, 0}, {x0, 1}, {x1, 1}, {x1, 0}};
            return p;
        }
        case Image::FillMethod::Vertical: {
            float y0 = origin == 1 ? 1 - amount : 0, y1 = origin == 1 ? 1 : amount;
            p.pts = {{0, y0}, {0, y1}, {1, y1}, {1, y0}};
            return p;
        }
        case Image::FillMethod::Radial90: {
            static const Vector2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float lows[4] = {0, 270, 180, 90};  // counter-clockwise start of the quarter
            int o = std::clamp(origin, 0, 3);
            float lo = lows[o], hi = lo + 90;
            // Both directions cover the same quarter but start at opposite ends: origin 1 spans
            // 270..360, so half a clockwise fill runs from 360 to 315 and a counter-clockwise one
            // from 270 to 315.
            return clockwise ? RadialFill(pivots[o], hi, -90 * amount) : RadialFill(pivots[o], lo, 90 * amount);
        }
        case Image::FillMethod::Radial180: {
            static const Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            // The half circle that faces into the square from the middle of the origin's side,
            // counted from its counter-clockwise start.
            static const float lows[4] = {0, -90, 180, 90};
            int o = std::clamp(origin, 0, 3);
            float lo = lows[o], hi = lo + 180;
            return clockwise ? RadialFill(pivots[o], hi, -180 * amount) : RadialFill(pivots[o], lo, 180 * amount);
        }
        case Image::FillMethod::Radial360:
        default: {
            static const float starts[4] = {270, 0, 90, 180};  // towards the origin edge
            int o = std::clamp(origin, 0, 3);
            // A quarter filled clockwise from origin 0 sweeps 270 to 180 and gives the points
            // (0.5, 0.5), (0.5, 0), (0, 0), (0, 0.5).
            return RadialFill({0.5f, 0.5f}, starts[o], (clockwise ? -360.0f : 360.0f) * amount);
        }
    }
}
}  // namespace

Rect Image::DrawingRect() const {
    auto* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    // Zero heights would divide by zero below, so they keep the full rect.
    if (!preserveAspect || !m_Sprite || m_Sprite->rect().height <= 0 || r.height <= 0) return r;
    float spriteRatio = m_Sprite->rect().width / m_Sprite->rect().height;
    float rectRatio = r.width / r.height;
    Vector2 pivot = rt->pivot();
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        // The pivot shares out the spare space: a 2:1 sprite in a 100 by 100 rect becomes 50 high,
        // and y moves up by 25 at pivot 0.5 or stays at pivot 0.
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    Rect r = DrawingRect();
    Vector2 uv0{0, 0}, uv1{1, 1};
    if (m_Sprite) {
        mesh.texture = m_Sprite->texture();
        uv0 = m_Sprite->uvMin();
        uv1 = m_Sprite->uvMax();
    }
    // When AddSliced returns false it has added nothing, and the image falls through to the single
    // quad.
    if (type == Type::Sliced && m_Sprite && AddSliced(mesh, r, uv0, uv1)) return;
    if (type != Type::Filled || m_FillAmount >= 1.0f) {
        mesh.AddQuad(r, m_Color, uv0, uv1);
        return;
    }
    if (m_FillAmount <= 0.0f) return;
    Poly p = FillPolygon(fillMethod, fillOrigin, fillClockwise, m_FillAmount);
    // The same fraction places the vertex in the rect and in the uvs, so a partial fill cuts the
    // picture and does not squeeze it.
    for (Vector2 q : p.pts)
        mesh.vertices.push_back({{r.x + q.x * r.width, r.y + q.y * r.height},
                                 {Mathf::LerpUnclamped(uv0.x, uv1.x, q.x), Mathf::LerpUnclamped(uv0.y, uv1.y, q.y)},
                                 m_Color});
    // The fan also works for radial sweeps beyond 180 degrees, where the shape is not convex,
    // because its first point is the pivot and sees the whole outline.
    for (int i = 1; i + 1 < static_cast<int>(p.pts.size()); ++i) {
        mesh.indices.push_back(0);
        mesh.indices.push_back(i);
        mesh.indices.push_back(i + 1);
    }
}

namespace {
// A sliced image's two border bands along one side of `size`, shrunk in proportion when both do
// not fit.
std::pair<float, float> SliceBands(float size, float low, float high) {
    // Bands of 20 and 40 in a size of 30 become 10 and 20, which leaves no middle.
    const float both = low + high;
    if (both > size && both > 0) return {low * size / both, high * size / both};
    return {low, high};
}
}  // namespace

// Nine quads: the corners keep their size, the edges stretch along, the middle both ways. Borders
// are sprite pixels, shown at 100 interface units per sprite unit; a rect too small for both
// borders shrinks them in proportion.
bool Image::AddSliced(UIMesh& mesh, Rect r, Vector2 uv0, Vector2 uv1) const {
    const Vector4 b = m_Sprite->border();
    if (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) return false;
    const Rect sr = m_Sprite->rect();
    if (sr.width <= 0 || sr.height <= 0) return false;
    // Interface units per sprite pixel: 1 at 100 pixels per unit, 2 at 50.
    const float units = 100.0f / m_Sprite->pixelsPerUnit();
    const auto [l, right] = SliceBands(r.width, b.x * units, b.z * units);
    const auto [bottom, top] = SliceBands(r.height, b.y * units, b.w * units);
    const float xs[4] = {r.x, r.x + l, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
    // Uv cuts use the border's full share of the sprite even where its band was shrunk, so a
    // squeezed border still shows its whole width. A border of 10 in a sprite 40 wide cuts a
    // quarter of the way in.
    const float us[4] = {uv0.x, uv0.x + (uv1.x - uv0.x) * b.x / sr.width, uv1.x - (uv1.x - uv0.x) * b.z / sr.width, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + (uv1.y - uv0.y) * b.y / sr.height, uv1.y - (uv1.y - uv0.y) * b.w / sr.height, uv1.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;  // an empty band
            mesh.AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, m_Color, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
        }
    return true;
}

Vector2 Image::SpriteFraction(Vector2 at, Rect r) const {
    // Needs a sprite and a rect of positive size; IsRaycastLocationValid checks both before
    // calling.
    const Vector4 b = m_Sprite->border();
    if (type != Type::Sliced || (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0))
        return {(at.x - r.x) / r.width, (at.y - r.y) / r.height};
    // Through the slices: a point in a border band reads the border's texels.
    const Rect sr = m_Sprite->rect();
    const float units = 100.0f / m_Sprite->pixelsPerUnit();
    // Maps a distance along one side to sprite pixels. With size 100, borders of 10, 40 texels and
    // units 1, p = 5 reads 5, p = 50 reads 10 + 40/80 * 20 = 20, and p = 95 reads 35.
    const auto fold = [units](float p, float size, float low, float high, float texels) {
        const auto [lo, hi] = SliceBands(size, low * units, high * units);
        if (p < lo) return lo > 0 ? p / lo * low : 0.0f;
        if (p > size - hi) return texels - (hi > 0 ? (size - p) / hi * high : 0.0f);
        const float middle = size - lo - hi;
        return low + (middle > 0 ? (p - lo) / middle : 0.0f) * (texels - low - high);
    };
    return {fold(at.x - r.x, r.width, b.x, b.z, sr.width) / sr.width,
            fold(at.y - r.y, r.height, b.y, b.w, sr.height) / sr.height};
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint) const {
    if (alphaHitTestMinimumThreshold <= 0) return true;
    if (alphaHitTestMinimumThreshold > 1) return false;
    if (!m_Sprite || !m_Sprite->texture()) return true;
    Vector2 local;
    if (!ScreenPointToLocalPoint(rectTransform(), screenPoint, local)) return false;
    Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return false;
    // With preserveAspect the picture can be smaller than the element, and the bare strips beside
    // it take no hits.
    if (local.x < r.x || local.x > r.xMax() || local.y < r.y || local.y > r.yMax()) return false;
    const Vector2 f = SpriteFraction(local, r);
    if (f.x < 0 || f.x > 1 || f.y < 0 || f.y > 1) return false;
    Rect sr = m_Sprite->rect();
    // A fraction of 1 would land one past the last pixel: in a sprite 64 wide at x 0 it gives 64,
    // held to 63.
    int px = std::min(static_cast<int>(sr.x + f.x * sr.width), static_cast<int>(sr.xMax()) - 1);
    int py = std::min(static_cast<int>(sr.y + f.y * sr.height), static_cast<int>(sr.yMax()) - 1);
    return static_cast<float>(m_Sprite->texture()->GetPixel(px, py).a) / 255.0f >= alphaHitTestMinimumThreshold;
}

float Image::preferredWidth() const { return m_Sprite ? m_Sprite->rect().width * 100.0f / m_Sprite->pixelsPerUnit() : 0; }
float Image::preferredHeight() const { return m_Sprite ? m_Sprite->rect().height * 100.0f / m_Sprite->pixelsPerUnit() : 0; }

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !m_Sprite) return;
    // The anchors are brought together first, so the size delta alone sets the size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

}  // namespace Engine::UI
