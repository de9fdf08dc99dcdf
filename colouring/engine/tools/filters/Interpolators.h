#pragma once
// Even spacing along a line, and the magnifier's pinch and pan.
#include <map>
#include <memory>

#include "colouring/engine/tools/filters/Filters.h"

namespace Chromix::Tools::Filters {

namespace Interpolators {
// Swatches every `Spacing` units from the last applied point; its finalizer drops what the next
// sample does not need, so each sample re-interpolates only the unapplied part.
class LinearInterpolator : public FilterWithNextNode {
public:
    SpacingProperty Spacing;
    bool FilterBody(BrushContext& ctx) override;
    void FilterFinalizer(BrushContext& ctx) override;
};

// Catmull-Rom smoothing through the last four input points, then even spacing along the curve.
// Its working points and weights are shared by every line drawn with the brush, as its settings are.
class SplineInterpolator : public FilterWithNextNode {
public:
    SpacingProperty Spacing;
    bool FilterBody(BrushContext& ctx) override;
    void FilterFinalizer(BrushContext& ctx) override;
    [[nodiscard]] int NumberOfBasePoints() const { return m_NumberOfBasePoints; }

private:
    void AddSegment(BrushContext& ctx, const Point& a, const Point& b, const Point* p[4], PointStatus status);
    std::unique_ptr<LinearInterpolator> m_LinearInterpolator;
    std::unique_ptr<IgnorePositionsCloseThanSpacing> m_IgnorePositionsCloseThanSpacing;
    int m_NumberOfBasePoints = 0;
};
}  // namespace Interpolators

// Pinch zoom and pan of the screen camera; draws nothing.
class CameraControllFilter : public FilterWithNextNode {
public:
    struct WSPosition {
        Engine::Vector2 worldPosition, screenPosition;
    };
    float ScreenMagnitudeToCameraStepRatio = 0.5f;
    bool FilterBody(BrushContext& ctx) override;

    // The last point of every open line, this context's own included; shared with the landscape form.
    static std::map<int, WSPosition> CurrentLinePositions(const BrushContext& ctx);
    // Zooms by how much the two fingers' span grew since the pinch began, along its larger axis.
    static void ZoomBySpan(BrushContext& ctx, Engine::Vector2 spanNow, Engine::Vector2 spanAtStart,
                           Engine::Vector2 camSizeAtStart);

private:
    Engine::Vector2 startCamSize{};
    std::map<int, WSPosition> m_StartPositions;
};

// The landscape magnifier: zoom from any two lines; the pan moves the camera in its own turned
// frame so the world point under the fingers' start stays under them, without bounds.
class CameraControllFilterHoriz : public FilterWithNextNode {
public:
    using WSPosition = CameraControllFilter::WSPosition;
    float ScreenMagnitudeToCameraStepRatio = 0.5f;  // read by no operation
    bool FilterBody(BrushContext& ctx) override;

private:
    Engine::Vector2 startCamSize{};
    std::map<int, WSPosition> m_StartPositions;
};

}  // namespace Chromix::Tools::Filters
