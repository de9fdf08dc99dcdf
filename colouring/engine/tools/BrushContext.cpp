/*
 * Keeps the points of one line and feeds them to its brush. AddPoint turns an input sample into a
 * node at the end of Points, with id, time and velocity; ApplyFilters then passes the whole
 * context to the brush's StartFilter. Nodes move by list splice between a line and the pool that
 * the contexts share, so removing a point frees no memory. ResetBrushContext belongs before a new
 * line, since Reset alone leaves the id counter, the clock and the first-point flag as they were.
 */
#include "colouring/engine/tools/BrushContext.h"

#include <fmt/format.h>

#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "colouring/engine/tools/Brush.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"

namespace Chromix::Tools {
namespace {
struct Pool {
    PointList nodes;
    size_t made = 0;
};
Pool& ThePool() {
    static Engine::ClassWide<Pool> pool;
    return *pool;
}
}  // namespace

BrushContext::BrushContext(Controllers::CanvasController* canvas, Tools::LineConfig* lineConfig,
                           Controllers::ScreenCameraController* input)
    : Canvas(canvas), LineConfig(lineConfig), SourceInputHandler(input) {}

BrushContext::~BrushContext() { Reset(); }

Tools::Brush* BrushContext::Brush() const { return LineConfig ? LineConfig->Brush : nullptr; }

bool BrushContext::IsFinalAcrossAllTouches() const {
    if (!SourceInputHandler) return true;
    int highest = LineId;
    for (const auto& [id, ctx] : SourceInputHandler->ContextByLineId()) highest = std::max(highest, id);
    return highest == LineId;
}

PointIt BrushContext::GetPointNode(PointList& into, PointIt pos) {
    Pool& pool = ThePool();
    if (pool.nodes.empty()) {
        ++pool.made;
        return into.emplace(pos);
    }
    // Splice links the node in just before pos and leaves pos valid, so the node is found one step
    // back, even when pos is end().
    into.splice(pos, pool.nodes, pool.nodes.begin());
    PointIt node = std::prev(pos);
    node->Reset();
    return node;
}

void BrushContext::ReleasePointNode(PointList& from, PointIt node) {
    node->Reset();
    ThePool().nodes.splice(ThePool().nodes.end(), from, node);
}

size_t BrushContext::PoolSize() { return ThePool().nodes.size(); }
size_t BrushContext::PointsMade() { return ThePool().made; }

void BrushContext::AddPoint(Engine::Vector2 world, Engine::Vector2 screen) {
    // The flag is used up by the first sample after ResetBrushContext, so IsFirstPointInLine holds
    // until the second sample arrives.
    if (firstPointSetup) {
        firstPointSetup = false;
        IsFirstPointInLine = true;
    } else {
        IsFirstPointInLine = false;
    }
    PointIt p = GetPointNode(Points);
    p->basePointId = pointId++;
    p->IsBasePoint = true;
    p->Position = world;
    p->ScreenPosition = screen;
    p->Scale = 1;
    if (auto* brush = Brush()) p->Size = brush->BaseSize;
    p->Time = static_cast<float>(Engine::Time::realtimeSinceStartup()) - pointTime;
    // Id 0 has no predecessor in this line; the remembered position and time may still be those of
    // the line before.
    if (p->basePointId == 0) {
        p->Velocity = 0;
    } else {
        timeDiff = p->Time - previousPointTime;
        // Equal timestamps (two samples in one frame) must not divide by zero: they count as the
        // shortest step the velocity knows, and a zero distance is simply speed 0.
        float step = std::min(timeDiff, MAX_VELOCITY_STEP);
        if (!(step > 0.0f)) step = MAX_VELOCITY_STEP;
        // Moving 10 units in 0.02 s gives 500; in 0.2 s the step is capped at 0.05 and gives 200.
        p->Velocity = (previouPointPosition - world).Magnitude() / step;
    }
    // Kept outside the list, so the next velocity is right even if this node has been removed by
    // then.
    previouPointPosition = world;
    previousPointTime = p->Time;
}

void BrushContext::ApplyFilters(bool isLastPoint) {
    IsLastPointInLine = isLastPoint;
    if (auto* brush = Brush(); brush && brush->StartFilter) brush->StartFilter->Apply(*this);
}

void BrushContext::Reset() {
    while (!Points.empty()) ReleasePointNode(Points, std::prev(Points.end()));
}

void BrushContext::ResetBrushContext() {
    Reset();
    pointId = 0;
    pointTime = static_cast<float>(Engine::Time::realtimeSinceStartup());
    firstPointSetup = true;
}

bool BrushContext::IsDistanceBetweenLastToPointLessThan(float distance) const {
    // A lone point has nothing to be close to, so the distance-based removal never empties a line.
    if (Points.size() < 2) return false;
    auto last = std::prev(Points.end());
    auto before = std::prev(last);
    return (last->Position - before->Position).Magnitude() < distance;
}

bool BrushContext::RemoveLastPointIfDistanceToPreviousLessThan(float distance) {
    if (!IsDistanceBetweenLastToPointLessThan(distance)) return false;
    ReleasePointNode(Points, std::prev(Points.end()));
    return true;
}

void BrushContext::ForceRemoveLastNodePoint() {
    if (!Points.empty()) ReleasePointNode(Points, std::prev(Points.end()));
}
void BrushContext::ForceRemoveFirstNodePoint() {
    if (!Points.empty()) ReleasePointNode(Points, Points.begin());
}

std::string BrushContext::ToString() const {
    std::string out = fmt::format("BrushContext line {} with {} points:", LineId, Points.size());
    for (const auto& p : Points) {
        out += '\n';
        out += p.ToString();
    }
    return out;
}

}  // namespace Chromix::Tools
