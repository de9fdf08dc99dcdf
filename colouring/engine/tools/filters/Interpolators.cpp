#include "colouring/engine/tools/filters/Interpolators.h"

#include <vector>

#include "colouring/engine/controllers/ScreenCameraController.h"
#include "engine/core/Log.h"

namespace Chromix::Tools::Filters {
namespace Interpolators {
namespace {
void Interpolate(Point& out, const Point& a, const Point& b, float t) {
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
    if (!(spacing > 0)) {
        Engine::Log::Error("Spacing must be greater than 0 (setup on canvas)");
        return false;
    }
    PointList& line = ctx.Points;
    if (line.empty()) return false;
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
    std::vector<Entry> entries;
    PointList clones;  // new points, in pool nodes
    auto clone = [&](const Point& of) {
        PointIt c = BrushContext::GetPointNode(clones);
        c->CopyFrom(of);
        c->IsBasePoint = false;
        entries.push_back({false, c});
        return c;
    };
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
        if (second != line.end() && second->IsBasePoint && (second->Position - first->Position).SqrMagnitude() < 1e-10f) {
            if (line.size() == 2) return true;
            entries.push_back({true, first});
            clone(*second);
            prev = first->Position;
            walk = second;
        } else {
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
    std::vector<PointIt> seq;
    for (auto it = walk; it != line.end(); ++it) seq.push_back(it);
    for (size_t i = 0; i + 1 < seq.size(); ++i) {
        PointIt a = seq[i], b = seq[i + 1];
        if (a->IsBasePoint && a != anchor && !listed(a)) entries.push_back({true, a});
        const float ab = (b->Position - a->Position).Magnitude();
        if (ab < 1e-6f) continue;  // no length to space along
        if ((prev - b->Position).Magnitude() > spacing) {
            float t = (spacing - (prev - a->Position).Magnitude()) / ab;
            if (t < 1) {
                const float step = spacing / ab;
                PointIt last;
                do {
                    last = clone(*b);
                    Interpolate(*last, *a, *b, t);
                    t += step;
                } while (t < 1);
                prev = last->Position;
            }
        }
    }
    if (!seq.empty() && seq.back()->IsBasePoint && seq.back() != anchor && !listed(seq.back())) entries.push_back({true, seq.back()});
    PointList out;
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

void LinearInterpolator::FilterFinalizer(BrushContext& ctx) {
    PointList& line = ctx.Points;
    std::vector<PointIt> dead;
    bool keptApplied = false;
    for (auto it = line.end(); it != line.begin();) {
        --it;
        if (keptApplied) dead.push_back(it);
        else if (it->IsBasePoint) continue;
        else if (it->Status == PointStatus::CopiedToCanvas) keptApplied = true;
        else dead.push_back(it);
    }
    for (PointIt it : dead) BrushContext::ReleasePointNode(line, it);
}
}  // namespace Interpolators

bool CameraControllFilter::FilterBody(BrushContext& ctx) {
    auto* input = ctx.SourceInputHandler;
    if (!input) return false;
    if (!ctx.IsFinalAcrossAllTouches()) return false;
    Controllers::CameraView& cam = input->Camera();
    std::map<int, WSPosition> current;
    for (auto& [id, line] : input->ContextByLineId())
        if (!line->Points.empty()) current[id] = {line->Points.back().Position, line->Points.back().ScreenPosition};
    if (!ctx.Points.empty()) current[ctx.LineId] = {ctx.Points.back().Position, ctx.Points.back().ScreenPosition};
    if (current.size() != startPositions.size()) {
        startPositions = current;
        startCamSize = {cam.orthographicSize * cam.aspect, cam.orthographicSize};
    } else {
        if (current.size() >= 2 && current.count(0) && current.count(1) && startPositions.count(0) && startPositions.count(1)) {
            auto span = [](const std::map<int, WSPosition>& m) {
                const auto a = m.at(0).screenPosition, b = m.at(1).screenPosition;
                return Engine::Vector2{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
            };
            const Engine::Vector2 d = span(current) - span(startPositions);
            if (d.x != 0 || d.y != 0) {
                const float size = std::fabs(d.y) > std::fabs(d.x) ? startCamSize.y - d.y : (startCamSize.x - d.x) / cam.aspect;
                input->CameraSize.SetCameraNewOrthoSize(size);
            }
        }
        Engine::Vector2 mean{};
        int n = 0;
        for (const auto& [id, p] : current)
            if (startPositions.count(id)) mean += p.screenPosition, ++n;
        if (n > 0) {  // no common line: no pan
            mean = mean / static_cast<float>(n);
            const auto w = cam.ScreenToWorldPoint({mean.x, mean.y, 0});
            const auto s = input->startSwipePosition;
            cam.position = {Engine::Mathf::Clamp(s.x - w.x + cam.position.x, -512.0f, 512.0f),
                            Engine::Mathf::Clamp(s.y - w.y + cam.position.y, -512.0f, 512.0f), cam.position.z};
            const auto after = cam.ScreenToWorldPoint({mean.x, mean.y, 0});
            input->startSwipePosition = {after.x, after.y};
        }
    }
    if (ctx.IsLastPointInLine) {
        startPositions.clear();
        input->CameraSize.CheckBounds();
    }
    return true;
}

}  // namespace Chromix::Tools::Filters
