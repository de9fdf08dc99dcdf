/*
 * Turns each collider's local shape into a world-space circle or polygon and tests such shapes for
 * containment, contact and bounds. GetWorldShape() rebuilds the shape from the transform on every
 * call, so a moved object is seen at once without any cache to refresh. Physics2D runs its queries
 * on the same shapes and Geometry2D functions. OnEnable takes a serial before it registers,
 * because Physics2D sorts live colliders by it.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2D.h"

namespace Engine {

namespace {
uint64_t& NextSerial() {
    static uint64_t serial = 0;  // only ordering matters, so it never needs a reset
    return serial;
}

// The offset is added before the matrix applies, so it turns and scales with the object; the
// resulting z is dropped.
std::vector<Vector2> ToWorld(const Transform* t, const std::vector<Vector2>& local, Vector2 offset) {
    Affine m = t->LocalToWorld();
    std::vector<Vector2> out;
    out.reserve(local.size());
    for (Vector2 p : local) {
        Vector3 w = m.Point(Vector3{p.x + offset.x, p.y + offset.y, 0});
        out.push_back({w.x, w.y});
    }
    return out;
}
}  // namespace

void Collider2D::OnEnable() {
    // Incremented before use, so the first live collider gets 1. Enabling again gives a new serial
    // and moves the collider behind the others.
    m_Serial = ++NextSerial();
    Physics2D::Register(this);
}

void Collider2D::OnDisable() { Physics2D::Unregister(this); }

bool Collider2D::OverlapPoint(Vector2 p) const {
    WorldShape s = GetWorldShape();
    if (s.circle) return (p - s.centre).SqrMagnitude() <= s.radius * s.radius;
    return Geometry2D::PolygonContains(s.points, p);
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    return Geometry2D::ShapesOverlap(GetWorldShape(), other.GetWorldShape());
}

Rect Collider2D::bounds() const {
    WorldShape s = GetWorldShape();
    if (s.circle) return Rect::MinMax(s.centre.x - s.radius, s.centre.y - s.radius, s.centre.x + s.radius, s.centre.y + s.radius);
    if (s.points.empty()) return {};
    float x0 = s.points[0].x, x1 = x0, y0 = s.points[0].y, y1 = y0;
    for (Vector2 p : s.points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

int Collider2D::layer() const { return gameObject() ? gameObject()->layer() : 0; }

Collider2D::WorldShape BoxCollider2D::GetWorldShape() const {
    Vector2 h = size * 0.5f;
    WorldShape s;
    s.points = ToWorld(transform(), {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, offset);
    return s;
}

Collider2D::WorldShape CircleCollider2D::GetWorldShape() const {
    WorldShape s;
    s.circle = true;
    Vector3 c = transform()->TransformPoint(Vector3{offset.x, offset.y, 0});
    s.centre = {c.x, c.y};
    Vector3 scale = transform()->lossyScale();
    // fabs keeps a mirrored scale from turning the radius negative: radius 0.5 with scale (-3, 2)
    // gives 1.5.
    s.radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return s;
}

Collider2D::WorldShape PolygonCollider2D::GetWorldShape() const {
    WorldShape s;
    s.points = ToWorld(transform(), points, offset);
    return s;
}

namespace Geometry2D {

namespace {
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
bool OnSegment(Vector2 p, Vector2 a, Vector2 b) { return DistanceToSegment(p, a, b) <= 1e-5f; }
}  // namespace

bool PolygonContains(const std::vector<Vector2>& poly, Vector2 p) {
    const size_t n = poly.size();
    if (n < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vector2 a = poly[i], b = poly[j];
        if (OnSegment(p, a, b)) return true;
        // Counts the edges crossed to the right of p. A vertex level with p counts as below, so an
        // outline passing through it is counted once, and horizontal edges never reach the
        // division.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // Clamping keeps the nearest point on the segment: p (5, 4) against (0, 0)-(2, 0) gives 10 / 4
    // = 2.5, clamped to 1, so the distance is taken to (2, 0) and is 5. A zero-length segment uses
    // a.
    float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
    return (p - (a + ab * t)).Magnitude();
}

bool SegmentsIntersect(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1) {
    Vector2 r = a1 - a0, s = b1 - b0;
    float d = Cross(r, s);
    if (std::fabs(d) < 1e-9f) {
        // Parallel: they meet only when collinear and touching.
        return OnSegment(b0, a0, a1) || OnSegment(b1, a0, a1) || OnSegment(a0, b0, b1) || OnSegment(a1, b0, b1);
    }
    // t and u place the meeting point along each segment. For (0, 0)-(4, 0) and (1, -1)-(1, 1), d
    // is 8, t is 2/8 and u is 4/8, so they cross.
    float t = Cross(b0 - a0, s) / d;
    float u = Cross(b0 - a0, r) / d;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

bool ShapesOverlap(const Collider2D::WorldShape& a, const Collider2D::WorldShape& b) {
    if (a.circle && b.circle) {
        float r = a.radius + b.radius;
        return (a.centre - b.centre).SqrMagnitude() <= r * r;
    }
    if (a.circle != b.circle) {
        const auto& c = a.circle ? a : b;
        const auto& poly = a.circle ? b.points : a.points;
        // A small circle inside a large polygon can be farther than its radius from every edge, so
        // the edge distances alone would miss it.
        if (PolygonContains(poly, c.centre)) return true;
        for (size_t i = 0, n = poly.size(); i < n; ++i)
            if (DistanceToSegment(c.centre, poly[i], poly[(i + 1) % n]) <= c.radius) return true;
        return false;
    }
    // Polygons, convex or not: an edge crossing, or one lying wholly inside the other.
    const auto& p = a.points;
    const auto& q = b.points;
    if (p.empty() || q.empty()) return false;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = 0; j < q.size(); ++j)
            if (SegmentsIntersect(p[i], p[(i + 1) % p.size()], q[j], q[(j + 1) % q.size()])) return true;
    // With no edges meeting, the polygons are apart or one holds the other whole, so one vertex of
    // each decides.
    return PolygonContains(q, p[0]) || PolygonContains(p, q[0]);
}

}  // namespace Geometry2D

}  // namespace Engine
