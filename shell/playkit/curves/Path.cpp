/*
 * Edits and samples a chain of cubic Bezier segments held in one flat point list. The editing
 * methods insert, erase or move points so that the anchors stay at multiples of three, which the
 * index arithmetic throughout relies on. With automatic controls on, adding, splitting and moving
 * recompute the controls around the touched anchor; otherwise the controls are mirrored or carried
 * along. LoopIndex wraps indices so that a closed path needs few special cases. PathCreator feeds
 * its object's position into the path's centre, which shifts all points together.
 */
#include "shell/playkit/curves/Path.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace CurveEditor {

using Engine::Vector2;

namespace {
Vector2 Normalised(Vector2 v) {
    float m = v.Magnitude();
    return m <= 0.00001f ? Vector2{} : v / m;
}
}  // namespace

Vector2 Bezier::EvaluateQuadratic(Vector2 a, Vector2 b, Vector2 c, float t) {
    t = Engine::Mathf::Clamp01(t);
    Vector2 p = a + (b - a) * t;
    Vector2 q = b + (c - b) * t;
    return p + (q - p) * t;
}

// Blends the two quadratics over a, b, c and b, c, d. Since t is clamped at both levels, a value
// just past 1 gives exactly the end point d.
Vector2 Bezier::EvaluateCubic(Vector2 a, Vector2 b, Vector2 c, Vector2 d, float t) {
    Vector2 p = EvaluateQuadratic(a, b, c, t);
    Vector2 q = EvaluateQuadratic(b, c, d, t);
    return p + (q - p) * Engine::Mathf::Clamp01(t);
}

Path::Path(Vector2 centre)
    : points{centre + Vector2{-1, 0}, centre + Vector2{-0.5f, 0.5f}, centre + Vector2{0.5f, -0.5f}, centre + Vector2{1, 0}},
      center(centre) {}

// The second modulo handles negative indices, for which % gives a negative result: with 6 points,
// -1 becomes 5 and 6 becomes 0. The path must not be empty.
int Path::LoopIndex(int i) const {
    int n = NumPoints();
    return ((i % n) + n) % n;
}

void Path::SetIsClosed(bool closed) {
    if (isClosed == closed) return;
    isClosed = closed;
    if (isClosed) {
        int n = NumPoints();
        // Closing adds the two controls of the segment back to point 0, each mirrored through its
        // anchor. Four points become six: index 4 is 2 * p3 - p2 and index 5 is 2 * p0 - p1.
        points.push_back(points[static_cast<size_t>(n - 1)] * 2 - points[static_cast<size_t>(n - 2)]);
        points.push_back(points[0] * 2 - points[1]);
        if (autoSetControlPoints) {
            AutoSetAnchorControlPoints(0);
            // After the two additions the last anchor sits three from the end, at index 3 of 6.
            AutoSetAnchorControlPoints(NumPoints() - 3);
        }
    } else {
        points.resize(points.size() - 2);
        if (autoSetControlPoints) AutoSetStartAndEndControls();
    }
}

void Path::SetAutoSetControlPoints(bool on) {
    if (autoSetControlPoints == on) return;
    autoSetControlPoints = on;
    if (on) AutoSetAllControlPoints();
}

void Path::SetCenter(Vector2 newCenter) {
    Vector2 delta = newCenter - center;
    center = newCenter;
    if (delta.SqrMagnitude() < 0.00001f * 0.00001f) return;
    for (auto& p : points) p += delta;
}

// Here i is a point index, and only that point shifts; unlike MovePoint, no neighbouring control
// follows.
void Path::MoveSegment(int i, Vector2 newPosition, Vector2 oldPosition) {
    points[static_cast<size_t>(i)] += newPosition - oldPosition;
}

// On an open path the first new control mirrors the last one through the end anchor, which keeps
// the join smooth. With end anchor (1, 0), its control (0.5, -0.5) and a new anchor (3, 0), the
// controls become (1.5, 0.5) and (2.25, 0.25).
void Path::AddSegment(Vector2 anchorPos) {
    int n = NumPoints();
    Vector2 mirrored = points[static_cast<size_t>(n - 1)] * 2 - points[static_cast<size_t>(n - 2)];
    points.push_back(mirrored);
    points.push_back((mirrored + anchorPos) * 0.5f);
    points.push_back(anchorPos);
    if (autoSetControlPoints) AutoSetAllAffectedControlPoints(NumPoints() - 1);
}

void Path::SplitSegment(Vector2 anchorPos, int segmentIndex) {
    // Inserting between the segment's two controls leaves each old control beside its own anchor.
    // Splitting segment 0 puts the new points at 2, 3 and 4, with the anchor at 3; the zero
    // vectors are placeholders that the calls below overwrite.
    auto at = points.begin() + segmentIndex * 3 + 2;
    points.insert(at, {Vector2{}, anchorPos, Vector2{}});
    if (autoSetControlPoints) AutoSetAllAffectedControlPoints(segmentIndex * 3 + 3);
    else AutoSetAnchorControlPoints(segmentIndex * 3 + 3);
}

// Takes an anchor index and removes that anchor with two controls. The call does nothing if it
// would leave an open path without a segment or a closed one with fewer than two.
void Path::DeleteSegment(int a) {
    if (!(NumSegments() > 2 || (!isClosed && NumSegments() > 1))) return;
    auto erase3 = [this](int from) { points.erase(points.begin() + from, points.begin() + from + 3); };
    if (a == 0) {
        // Point 3 is about to become point 0, so its incoming control, points[2], moves to the end
        // of the list, where a closed path keeps it.
        if (isClosed) points.back() = points[2];
        erase3(0);
    } else if (a == NumPoints() - 1 && !isClosed) {
        erase3(a - 2);
    } else {
        erase3(a - 1);
    }
}

std::vector<Vector2> Path::GetPointsInSegment(int i) const {
    const size_t first = static_cast<size_t>(i) * 3;
    return {points[first], points[first + 1], points[first + 2], points[static_cast<size_t>(LoopIndex(i * 3 + 3))]};
}

void Path::MovePoint(int i, Vector2 pos) {
    const int n = NumPoints();
    // Automatic controls are derived from the anchors, so a request to move one directly is
    // ignored.
    if (autoSetControlPoints && i % 3 != 0) return;
    Vector2 delta = pos - points[static_cast<size_t>(i)];
    points[static_cast<size_t>(i)] = pos;
    if (autoSetControlPoints) {
        AutoSetAllAffectedControlPoints(i);
        return;
    }
    if (i % 3 == 0) {
        if (i + 1 < n || isClosed) points[static_cast<size_t>(LoopIndex(i + 1))] += delta;
        if (i - 1 >= 0 || isClosed) points[static_cast<size_t>(LoopIndex(i - 1))] += delta;
        return;
    }
    // The control on the other side of the anchor is turned to stay in line while keeping its
    // distance. For i = 2 the anchor is 3 and the opposite 4; for i = 4 the opposite is 2.
    const bool nextIsAnchor = (i + 1) % 3 == 0;
    const int anchor = nextIsAnchor ? i + 1 : i - 1;
    const int opposite = nextIsAnchor ? i + 2 : i - 2;
    if ((opposite >= 0 && opposite < n) || isClosed) {
        Vector2 a = points[static_cast<size_t>(LoopIndex(anchor))];
        float dist = (a - points[static_cast<size_t>(LoopIndex(opposite))]).Magnitude();
        Vector2 dir = Normalised(a - pos);
        points[static_cast<size_t>(LoopIndex(opposite))] = a + dir * dist;
    }
}

std::vector<Vector2> Path::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
    std::vector<Vector2> out;
    if (points.empty()) return out;
    out.push_back(points[0]);
    Vector2 previous = points[0];
    // The distance since the last emitted point carries over from segment to segment, so the
    // spacing does not restart at anchors.
    float since = 0;
    for (int s = 0; s < NumSegments(); ++s) {
        auto p = GetPointsInSegment(s);
        float net = (p[0] - p[1]).Magnitude() + (p[1] - p[2]).Magnitude() + (p[2] - p[3]).Magnitude();
        // The length estimate is the chord plus half the control polygon. A new Path(centre) has
        // chord 2 and polygon about 2.83, giving 3.41 and, at resolution 1, 35 steps.
        float estimated = (p[0] - p[3]).Magnitude() + net / 2.0f;
        int divisions = static_cast<int>(std::ceil(estimated * resolution * 10));
        if (divisions <= 0) divisions = 1;  // a segment of no length is walked in one step
        float step = 1.0f / static_cast<float>(divisions);
        float t = 0;
        while (t <= 1) {
            t += step;
            Vector2 point = Bezier::EvaluateCubic(p[0], p[1], p[2], p[3], t);
            since += (previous - point).Magnitude();
            // One step may cover several spacings. With spacing 1 and 2.3 walked, points are
            // emitted 1.3 and then 0.3 back from the current point, and 0.3 is carried on. A
            // spacing of zero or less would never end this loop, so it is excluded and only point
            // 0 is returned.
            while (since >= spacing && spacing > 0) {
                float overshoot = since - spacing;
                Vector2 emitted = point + Normalised(previous - point) * overshoot;
                out.push_back(emitted);
                since = overshoot;
                previous = emitted;
            }
            previous = point;
        }
    }
    return out;
}

void Path::AutoSetAllAffectedControlPoints(int updated) {
    // Visits the previous anchor, the updated one and the next, as their controls depend on each
    // other's positions.
    for (int i = updated - 3; i <= updated + 3; i += 3)
        if ((i >= 0 && i < NumPoints()) || isClosed) AutoSetAnchorControlPoints(LoopIndex(i));
    AutoSetStartAndEndControls();
}

void Path::AutoSetAllControlPoints() {
    for (int i = 0; i < NumPoints(); i += 3) AutoSetAnchorControlPoints(i);
    AutoSetStartAndEndControls();
}

// An open path's end controls go halfway between the end anchor and the nearest control of its
// neighbour. This must run after the inner anchors are set, since it reads their controls.
void Path::AutoSetStartAndEndControls() {
    if (isClosed) return;
    const int n = NumPoints();
    points[1] = (points[0] + points[2]) * 0.5f;
    points[static_cast<size_t>(n - 2)] = (points[static_cast<size_t>(n - 1)] + points[static_cast<size_t>(n - 3)]) * 0.5f;
}

// Both controls lie on one line through the anchor, each at half the distance to its neighbour.
// With the anchor at (0, 0) and neighbours at (-2, 0) and (4, 0), the direction is (-1, 0), the
// distances are 2 and -4, and the controls land at (-1, 0) and (2, 0).
void Path::AutoSetAnchorControlPoints(int a) {
    const int n = NumPoints();
    Vector2 anchor = points[static_cast<size_t>(a)];
    Vector2 dir{};
    float d[2] = {0, 0};
    if (a - 3 >= 0 || isClosed) {
        Vector2 offset = points[static_cast<size_t>(LoopIndex(a - 3))] - anchor;
        dir += Normalised(offset);
        d[0] = offset.Magnitude();
    }
    if (a + 3 >= 0 && (a + 3 < n || isClosed)) {
        Vector2 offset = points[static_cast<size_t>(LoopIndex(a + 3))] - anchor;
        dir -= Normalised(offset);
        d[1] = -offset.Magnitude();
    }
    dir = Normalised(dir);
    for (int k = 0; k < 2; ++k) {
        int idx = a + k * 2 - 1;
        if ((idx >= 0 && idx < n) || isClosed) points[static_cast<size_t>(LoopIndex(idx))] = anchor + dir * d[k] * 0.5f;
    }
}

void PathCreator::CreatePath() {
    Engine::Vector3 p = transform()->position();
    path = Path({p.x, p.y});
}

void PathCreator::Update() {
    Engine::Vector3 p = transform()->position();
    // The flag makes the first call apply the position even when it equals the zero-initialised
    // m_LastPosition.
    if (m_Checked && p == m_LastPosition) return;
    m_Checked = true;
    m_LastPosition = p;
    path.SetCenter({p.x, p.y});
}

}  // namespace CurveEditor
