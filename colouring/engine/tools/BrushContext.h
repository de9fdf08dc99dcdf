#pragma once
// One open line: its points (oldest first) and what the filters need to know about it. Point nodes
// move between lines and one class-wide pool, so a stroke allocates only while the pool is empty.
#include <list>
#include <string>

#include "colouring/engine/tools/LineConfig.h"
#include "colouring/engine/tools/Point.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Chromix::Controllers {
class CanvasController;
class ScreenCameraController;
}  // namespace Chromix::Controllers

namespace Chromix::Tools {

class Brush;
using PointList = std::list<Point>;
using PointIt = PointList::iterator;

class BrushContext {
public:
    BrushContext(Controllers::CanvasController* canvas, LineConfig* lineConfig, Controllers::ScreenCameraController* input);
    ~BrushContext();
    BrushContext(const BrushContext&) = delete;  // the points belong to one line
    BrushContext& operator=(const BrushContext&) = delete;

    Engine::Ref<Controllers::CanvasController> Canvas;
    Engine::Ref<Tools::LineConfig> LineConfig;
    PointList Points;
    Engine::Raster::Material* Material = nullptr;  // free slot for filters
    Engine::Ref<Controllers::ScreenCameraController> SourceInputHandler;
    Engine::Vector2 FirstPointPixelPosition{};
    Engine::Vector2 FirstPointUVPosition{};
    Engine::Vector2 ClippingMaskOffset{};
    bool IsFirstPointInLine = false;
    bool IsLastPointInLine = false;
    float pointTime = 0, previousPointTime = 0, timeDiff = 0;
    Engine::Vector2 previouPointPosition{};
    int pointId = 0;
    bool firstPointSetup = true;
    int LineId = 0;  // the touch id the line is open under

    [[nodiscard]] Tools::Brush* Brush() const;
    // True when this is the open line with the highest id of its input.
    [[nodiscard]] bool IsFinalAcrossAllTouches() const;

    // Adds one input sample as a base point (velocity from the previous sample).
    void AddPoint(Engine::Vector2 worldPosition, Engine::Vector2 screenPosition);
    void ApplyFilters(bool isLastPoint);
    void Reset();              // all points back to the pool
    void ResetBrushContext();  // also restarts ids and the line clock
    [[nodiscard]] bool IsDistanceBetweenLastToPointLessThan(float distance) const;
    bool RemoveLastPointIfDistanceToPreviousLessThan(float distance);
    void ForceRemoveLastNodePoint();
    void ForceRemoveFirstNodePoint();
    [[nodiscard]] std::string ToString() const;

    // --- the class-wide pool -----------------------------------------------------------------
    // Takes a reset node from the pool (or makes one) and links it into `into` before `pos`.
    static PointIt GetPointNode(PointList& into, PointIt pos);
    static PointIt GetPointNode(PointList& into) { return GetPointNode(into, into.end()); }
    // Resets the node and moves it from `from` back to the pool.
    static void ReleasePointNode(PointList& from, PointIt node);
    // Moves a node from one list to another without touching the pool.
    static PointIt MoveNode(PointList& from, PointIt node, PointList& into, PointIt pos) {
        into.splice(pos, from, node);
        return node;
    }
    [[nodiscard]] static size_t PoolSize();
    [[nodiscard]] static size_t PointsMade();  // nodes ever created; tests check reuse with it

    static constexpr float MAX_VELOCITY_STEP = 0.05f;  // seconds; slower steps count as 0.05 s
};

}  // namespace Chromix::Tools
