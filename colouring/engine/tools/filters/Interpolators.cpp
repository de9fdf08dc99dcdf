/*
 * Turns the sparse samples of a finger into evenly spaced swatches, and lets finger movement pan
 * and zoom the camera. The linear interpolator walks the line from the newest painted point and
 * places a swatch at each multiple of the spacing; the spline interpolator first lays a dense
 * curve through the newest samples and hands that to the linear one. Both rely on their
 * finalizers, which run after the later filters, to leave just the points from which the next call
 * continues. The camera filters compare the current finger positions with those recorded when the
 * number of fingers last changed.
 */
#include "colouring/engine/tools/filters/Interpolators.h"

#include <cmath>
#include <vector>

#include "colouring/engine/controllers/ScreenCameraController.h"
#include "engine/core/Log.h"

namespace Chromix::Tools::Filters {
namespace Interpolators {
namespace {
void Interpolate(Point& out, const Point& a, const Point& b, float t) {
    // The copy comes first because it brings the material, status and colour of b, then the
    // blended values replace its numbers. A result is never a base point, since those stand for
    // real input samples.
    out.CopyFrom(b);
    out.IsBasePoint = false;
    out.Position = a.Position + (b.Position - a.Position) * t;
    out.Velocity = a.Velocity + (b.Velocity - a.Velocity) * t;
    out.Scale = a.Scale + (b.Scale - a.Scale) * t;
    out.Time = a.Time + (b.Time - a.Time) * t;
    out.Size = a.Size + (b.Size - a.Size) * t;
    out.Rotation = a.Rotation + (b.Rotation - a.Rotation) * t;
}
}  // namespace

bool LinearInterpolator::FilterBody(BrushContext& ctx) {
    const float spacing = Spacing.GetSpacingValue(ctx);
    // Written as a negation so that NaN is refused as well. A spacing of zero would give a step of
    // zero, and the loop that places swatches would not end.
    if (!(spacing > 0)) {
        Engine::Log::Error("Spacing must be greater than 0 (setup on canvas)");
        return false;
    }
    PointList& line = ctx.Points;
    if (line.empty()) return false;
    // A tap has no length to divide, so it gets one swatch on the spot: a preview while the finger
    // is down, final once the line ends. The base point itself stays in the line.
    if (line.size() == 1) {
        PointIt c = BrushContext::GetPointNode(line);
        c->CopyFrom(line.front());
        c->IsBasePoint = false;
        c->Status = ctx.IsLastPointInLine ? PointStatus::ReadyToApply : PointStatus::Temporary;
        return true;
    }
    struct Entry {
        bool existing;
        PointIt it;
    };
    // The new order of the line is written down here first and carried out at the end. Keeping the
    // clones in a list of their own means that the walk over the line does not meet them.
    std::vector<Entry> entries;
    PointList clones;  // new points, in pool nodes
    auto clone = [&](const Point& of) {
        PointIt c = BrushContext::GetPointNode(clones);
        c->CopyFrom(of);
        c->IsBasePoint = false;
        entries.push_back({false, c});
        return c;
    };
    // The anchor is the newest painted point, and line.end() means nothing has been painted yet.
    // Starting from it continues the spacing across calls.
    PointIt anchor = line.end();
    for (auto it = line.end(); it != line.begin();) {
        --it;
        if (it->Status == PointStatus::CopiedToCanvas) {
            anchor = it;
            break;
        }
    }
    PointIt walk;
    Engine::Vector2 prev;
    if (anchor != line.end()) {
        prev = anchor->Position;
        walk = anchor;
    } else {
        PointIt first = line.begin();
        while (first != line.end() && !first->IsBasePoint) ++first;
        if (first == line.end()) {
            Engine::Log::Warning("can't find first base point or any points applied to canvas");
            return false;
        }
        PointIt second = std::next(first);
        // The first two samples coincide. With nothing after them there is no direction yet, so
        // the line is left alone; otherwise the swatch at the start is cloned from the second one.
        if (second != line.end() && second->IsBasePoint && (second->Position - first->Position).SqrMagnitude() < 1e-10f) {
            if (line.size() == 2) return true;
            entries.push_back({true, first});
            clone(*second);
            prev = first->Position;
            walk = second;
        } else {
            // The line has to begin with a swatch right on its first point, because the walk below
            // places the next one a full spacing further on.
            entries.push_back({true, first});
            PointIt c = clone(*first);
            prev = first->Position;
            // The walk starts from a stand-in for the first point at the head of the line.
            PointIt head = BrushContext::GetPointNode(line, line.begin());
            head->CopyFrom(*c);
            walk = head;
        }
    }
    auto listed = [&](PointIt it) {
        for (const auto& e : entries)
            if (e.existing && e.it == it) return true;
        return false;
    };
    // A snapshot of the nodes, so that neighbours can be reached by index. Points that are not
    // base points only shape the path here; they are not entered in the new order and go back to
    // the pool.
    std::vector<PointIt> seq;
    for (auto it = walk; it != line.end(); ++it) seq.push_back(it);
    for (size_t i = 0; i + 1 < seq.size(); ++i) {
        PointIt a = seq[i], b = seq[i + 1];
        // Entered before the swatches of its segment, so base points keep their place along the
        // line. The anchor is left out because it never leaves the line.
        if (a->IsBasePoint && a != anchor && !listed(a)) entries.push_back({true, a});
        const float ab = (b->Position - a->Position).Magnitude();
        if (ab < 1e-6f) continue;  // no length to space along
        if ((prev - b->Position).Magnitude() > spacing) {
            // The part of the spacing already covered before a is subtracted, so swatches stay
            // evenly spaced across samples. With spacing 10, prev 4 units before a and ab = 30, t0
            // = 0.2 and the step is 1/3: swatches land 6, 16 and 26 units after a, and the last 4
            // units count towards the next segment.
            const float t0 = (spacing - (prev - a->Position).Magnitude()) / ab;
            if (t0 < 1) {
                // Counted in whole steps: on a long segment `t += step` would stop changing t.
                const double step = static_cast<double>(spacing) / ab;
                PointIt last;
                for (int64_t i = 0;; ++i) {
                    const double t = t0 + static_cast<double>(i) * step;
                    // The first swatch is placed in any case, as t0 < 1 was checked above, so last
                    // is set when the loop ends.
                    if (i > 0 && t >= 1) break;
                    last = clone(*b);
                    Interpolate(*last, *a, *b, static_cast<float>(t));
                }
                prev = last->Position;
            }
        }
    }
    // The loop enters only the start of each segment, so the final sample has to be added
    // separately.
    if (!seq.empty() && seq.back()->IsBasePoint && seq.back() != anchor && !listed(seq.back()))
        entries.push_back({true, seq.back()});
    PointList out;
    // Splicing moves the nodes without copying them, so the iterators in entries stay valid. What
    // is left in the line after the anchor is then unused and can be released before the new order
    // is appended.
    for (const auto& e : entries) out.splice(out.end(), e.existing ? line : clones, e.it);
    PointIt from = anchor == line.end() ? line.begin() : std::next(anchor);
    while (from != line.end()) {
        PointIt next = std::next(from);
        BrushContext::ReleasePointNode(line, from);
        from = next;
    }
    line.splice(line.end(), out);
    return true;
}

// Leaves the newest painted swatch and the base points after it. From old to new, base, painted,
// base, painted, temporary, base becomes painted, base. Previews are dropped here and made afresh
// by the next call.
void LinearInterpolator::FilterFinalizer(BrushContext& ctx) {
    PointList& line = ctx.Points;
    std::vector<PointIt> dead;
    bool keptApplied = false;
    for (auto it = line.end(); it != line.begin();) {
        --it;
        // Behind the newest point already on the canvas everything goes; before it, all but the
        // base points.
        if (!keptApplied) {
            if (it->IsBasePoint) continue;
            if (it->Status == PointStatus::CopiedToCanvas) {
                keptApplied = true;
                continue;
            }
        }
        dead.push_back(it);
    }
    // Released only after the walk, since removing a node during it would invalidate the iterator
    // in use.
    for (PointIt it : dead) BrushContext::ReleasePointNode(line, it);
}
bool SplineInterpolator::FilterBody(BrushContext& ctx) {
    // The helpers are created on first use and get the current spacing on each call. Their
    // FilterBody is called directly, so their own finalizers do not run; the finalizer of this
    // class does that work.
    if (!m_IgnorePositionsCloseThanSpacing) {
        m_IgnorePositionsCloseThanSpacing = std::make_unique<IgnorePositionsCloseThanSpacing>();
        m_LinearInterpolator = std::make_unique<LinearInterpolator>();
    }
    m_IgnorePositionsCloseThanSpacing->Spacing = Spacing;
    m_LinearInterpolator->Spacing = Spacing;
    // The newest sample was too close and has been removed, so there is no new piece of curve to
    // draw.
    if (!m_IgnorePositionsCloseThanSpacing->FilterBody(ctx)) return false;

    // The newest four points leave the line (kept aside); the older ones go back to the pool.
    PointList taken;  // oldest first: P1..P4 of those taken
    while (taken.size() < 4 && !ctx.Points.empty()) taken.splice(taken.begin(), ctx.Points, std::prev(ctx.Points.end()));
    ctx.Reset();
    m_NumberOfBasePoints = static_cast<int>(taken.size());
    const bool last = ctx.IsLastPointInLine;
    // The last piece of the curve still changes when another sample arrives, so it stays a preview
    // until the line ends.
    const PointStatus closing = last ? PointStatus::ReadyToApply : PointStatus::Temporary;
    if (taken.empty()) {
        Engine::Log::Warning("No input base points here");
        return false;
    }
    // Iterators and references to the taken nodes stay valid when putBack splices them into the
    // line, so the cases below can go on using them as curve controls.
    std::vector<PointIt> p(taken.size());
    {
        size_t i = 0;
        for (auto it = taken.begin(); it != taken.end(); ++it) p[i++] = it;
    }
    Point& P4 = *p.back();
    P4.Status = closing;
    if (p.size() >= 2) p[p.size() - 2]->Status = PointStatus::ReadyToApply;
    PointList& line = ctx.Points;
    // Nodes must be put back in the order in which they lie along the curve, mixed with the
    // segments between them, because the linear interpolator follows the order of the list.
    auto putBack = [&](PointIt it) { line.splice(line.end(), taken, it); };
    auto cloneOf = [&](const Point& of, PointStatus status) {
        PointIt c = BrushContext::GetPointNode(line);
        c->CopyFrom(of);
        c->IsBasePoint = false;
        c->Status = status;
    };
    switch (p.size()) {
        case 1:
            putBack(p[0]);
            cloneOf(*p[0], closing);
            break;
        case 2: {
            const Point& P3 = *p[0];
            putBack(p[0]);
            cloneOf(P3, closing);
            // With two samples there are no outer neighbours, so both ends are doubled as
            // controls.
            const Point* c[4] = {&P3, &P3, &P4, &P4};
            AddSegment(ctx, P3, P4, c, closing);
            putBack(p[1]);
            break;
        }
        default: {
            // Four samples give P1 as the point before the curve; with three, the oldest is P2 and
            // doubles as P1. The piece from P2 to P3 has both neighbours and is final, while P3 to
            // P4 has nothing beyond it yet and uses P4 twice.
            const bool four = p.size() == 4;
            const Point& P2 = *p[four ? 1 : 0];
            const Point& P3 = *p[four ? 2 : 1];
            const Point& P1 = four ? *p[0] : P2;
            if (four) putBack(p[0]);
            putBack(p[four ? 1 : 0]);
            cloneOf(P2, PointStatus::ReadyToApply);
            const Point* c[4] = {&P1, &P2, &P3, &P4};
            AddSegment(ctx, P2, P3, c, PointStatus::ReadyToApply);
            putBack(p[four ? 2 : 1]);
            const Point* closingControls[4] = {&P2, &P3, &P4, &P4};
            AddSegment(ctx, P3, P4, closingControls, closing);
            putBack(p.back());
            break;
        }
    }
    // Replaces the dense curve points with swatches at the requested spacing.
    return m_LinearInterpolator->FilterBody(ctx);
}

void SplineInterpolator::AddSegment(BrushContext& ctx, const Point& a, const Point& b, const Point* c[4], PointStatus status) {
    const float length = (b.Position - a.Position).Magnitude();
    if (length <= 0) return;
    // Neither end is included; the caller puts those in the line itself. A length of 10 gives a
    // step of 1/30 and 29 points, and a length under a third of a unit gives none.
    const double step = 1.0 / (3.0 * length);  // about three points per unit
    // Counted in whole steps: on a long segment `t += step` would stop changing t.
    for (int64_t i = 1; static_cast<double>(i) * step < 1.0; ++i) {
        const float t = static_cast<float>(static_cast<double>(i) * step);
        const float t2 = t * t, t3 = t2 * t;
        // Catmull-Rom weights, which add up to 1. The curve passes through c[1] at t = 0 and c[2]
        // at t = 1, so these must be a and b. At t = 0.5 the weights are -0.0625, 0.5625, 0.5625
        // and -0.0625; the negative ones can carry a value such as the scale slightly beyond its
        // controls.
        const float w[4] = {0.5f * (-t3 + 2 * t2 - t), 0.5f * (3 * t3 - 5 * t2 + 2), 0.5f * (-3 * t3 + 4 * t2 + t),
                            0.5f * (t3 - t2)};
        PointIt n = BrushContext::GetPointNode(ctx.Points);
        n->IsBasePoint = false;
        n->Status = status;
        n->Material = c[0]->Material;
        Engine::Vector2 pos{}, size{};
        float scale = 0, time = 0, velocity = 0, rotation = 0;
        for (int k = 0; k < 4; ++k) {
            pos += c[k]->Position * w[k], size += c[k]->Size * w[k];
            scale += c[k]->Scale * w[k], time += c[k]->Time * w[k], velocity += c[k]->Velocity * w[k],
                rotation += c[k]->Rotation * w[k];
        }
        n->Position = pos, n->Size = size, n->Scale = scale, n->Time = time, n->Velocity = velocity, n->Rotation = rotation;
    }
}

void SplineInterpolator::FilterFinalizer(BrushContext& ctx) {
    PointList& line = ctx.Points;
    std::vector<PointIt> dead;
    // Three points are enough: together with one new sample they make the four that FilterBody
    // takes at most.
    int kept = 0;
    const Point* previous = nullptr;
    for (auto it = line.end(); it != line.begin();) {
        --it;
        bool keep = false;
        if (kept < 3) {
            if (it->IsBasePoint) keep = true;
            else if (it->Status == PointStatus::CopiedToCanvas)
                keep = !previous || (it->Position - previous->Position).SqrMagnitude() >= 1e-10f;
        }
        if (keep) {
            ++kept;
            previous = &*it;
        } else {
            dead.push_back(it);
        }
    }
    for (PointIt it : dead) BrushContext::ReleasePointNode(line, it);
}
}  // namespace Interpolators

std::map<int, CameraControllFilter::WSPosition> CameraControllFilter::CurrentLinePositions(const BrushContext& ctx) {
    std::map<int, WSPosition> current;
    for (auto& [id, line] : ctx.SourceInputHandler->ContextByLineId())  // a line being ended has left its entry empty
        if (line && !line->Points.empty()) current[id] = {line->Points.back().Position, line->Points.back().ScreenPosition};
    // Written last, so the line being handled overrides its own entry from the handler. Callers
    // check SourceInputHandler before coming here.
    if (!ctx.Points.empty()) current[ctx.LineId] = {ctx.Points.back().Position, ctx.Points.back().ScreenPosition};
    return current;
}

void CameraControllFilter::ZoomBySpan(BrushContext& ctx, Engine::Vector2 spanNow, Engine::Vector2 spanAtStart,
                                      Engine::Vector2 camSizeAtStart) {
    auto* input = ctx.SourceInputHandler.Get();
    const Engine::Vector2 d = spanNow - spanAtStart;
    if (d.x == 0 && d.y == 0) return;
    const float aspect = input->Camera().aspect;
    // The axis with the larger change decides, and fingers moving apart shrink the visible area,
    // which zooms in. Starting at (250, 500) with aspect 0.5, a change of (100, 40) gives (250 -
    // 100) / 0.5 = 300. Measuring from the start keeps small errors from adding up.
    const float size = std::fabs(d.y) > std::fabs(d.x) ? camSizeAtStart.y - d.y : (camSizeAtStart.x - d.x) / aspect;
    input->CameraSize.SetCameraNewOrthoSize(size);
}

bool CameraControllFilter::FilterBody(BrushContext& ctx) {
    auto* input = ctx.SourceInputHandler.Get();
    if (!input) return false;
    if (!ctx.IsFinalAcrossAllTouches()) return false;
    Controllers::CameraView& cam = input->Camera();
    std::map<int, WSPosition> current = CameraControllFilter::CurrentLinePositions(ctx);
    // A finger was added or lifted. Positions and camera size are recorded again and the camera
    // stays put for this call, as the mean of a different set of fingers would make it jump.
    if (current.size() != m_StartPositions.size()) {
        m_StartPositions = current;
        startCamSize = {cam.orthographicSize * cam.aspect, cam.orthographicSize};
    } else {
        if (current.size() >= 2 && current.count(0) && current.count(1) && m_StartPositions.count(0) &&
            m_StartPositions.count(1)) {
            auto span = [](const std::map<int, WSPosition>& m) {
                const auto a = m.at(0).screenPosition, b = m.at(1).screenPosition;
                return Engine::Vector2{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
            };
            CameraControllFilter::ZoomBySpan(ctx, span(current), span(m_StartPositions), startCamSize);
        }
        Engine::Vector2 mean{};
        int n = 0;
        for (const auto& [id, p] : current)
            if (m_StartPositions.count(id)) mean += p.screenPosition, ++n;
        if (n > 0) {  // no common line: no pan
            mean = mean / static_cast<float>(n);
            const auto w = cam.ScreenToWorldPoint({mean.x, mean.y, 0});
            const auto s = input->startSwipePosition;
            // Moves the camera so that the world point s comes under the mean of the fingers: with
            // s.x = 100, w.x = 130 and the camera at 0, it goes to -30.
            cam.position = {Engine::Mathf::Clamp(s.x - w.x + cam.position.x, -512.0f, 512.0f),
                            Engine::Mathf::Clamp(s.y - w.y + cam.position.y, -512.0f, 512.0f), cam.position.z};
            // Converted again after the move, because the clamp may have stopped the camera short.
            // The next call then starts from what really lies under the fingers.
            const auto after = cam.ScreenToWorldPoint({mean.x, mean.y, 0});
            input->startSwipePosition = {after.x, after.y};
        }
    }
    if (ctx.IsLastPointInLine) {
        // Emptying the record makes the next call with a finger down see a different count and
        // start afresh.
        m_StartPositions.clear();
        input->CameraSize.CheckBounds();
    }
    return true;
}

bool CameraControllFilterHoriz::FilterBody(BrushContext& ctx) {
    auto* input = ctx.SourceInputHandler.Get();
    if (!input) return false;
    if (!ctx.IsFinalAcrossAllTouches()) return false;
    Controllers::CameraView& cam = input->Camera();
    std::map<int, WSPosition> current = CameraControllFilter::CurrentLinePositions(ctx);
    if (current.size() != m_StartPositions.size()) {
        m_StartPositions = current;
        startCamSize = {cam.orthographicSize * cam.aspect, cam.orthographicSize};
    } else {
        if (current.size() >= 2) {  // the first two lines, whatever their ids
            auto span = [](const std::map<int, WSPosition>& m) {
                const auto a = m.begin()->second.screenPosition, b = std::next(m.begin())->second.screenPosition;
                return Engine::Vector2{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
            };
            CameraControllFilter::ZoomBySpan(ctx, span(current), span(m_StartPositions), startCamSize);
        }
        Engine::Vector2 world{}, screen{};
        int n = 0;
        for (const auto& [id, p] : current)
            if (auto it = m_StartPositions.find(id); it != m_StartPositions.end())
                world += it->second.worldPosition, screen += p.screenPosition, ++n;
        if (n > 0) {  // no common line: no pan
            const Engine::Vector2 s = world / static_cast<float>(n), a = screen / static_cast<float>(n);
            const auto w = cam.ScreenToWorldPoint({a.x, a.y, 0});
            // The axes are swapped here and then turned by the camera's angle. At a rotation of 90
            // degrees the result is simply s - w; for example s - w = (5, 2) gives local (2, -5),
            // which moves the camera by (5, 2).
            const Engine::Vector2 local{s.y - w.y, w.x - s.x};
            const float rad = cam.rotation * Engine::Mathf::Deg2Rad, c = std::cos(rad), sn = std::sin(rad);
            cam.position.x += local.x * c - local.y * sn;
            cam.position.y += local.x * sn + local.y * c;
        }
    }
    if (ctx.IsLastPointInLine) {
        m_StartPositions.clear();
        input->CameraSize.CheckBounds();
    }
    return true;
}

}  // namespace Chromix::Tools::Filters
