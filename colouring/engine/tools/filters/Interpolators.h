#pragma once
// Even spacing along a line, and the magnifier's pinch and pan.
#include <map>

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
}  // namespace Interpolators

// Pinch zoom and pan of the screen camera; draws nothing.
class CameraControllFilter : public FilterWithNextNode {
public:
    struct WSPosition {
        Engine::Vector2 worldPosition, screenPosition;
    };
    float ScreenMagnitudeToCameraStepRatio = 0.5f;
    bool FilterBody(BrushContext& ctx) override;

private:
    Engine::Vector2 startCamSize{};
    std::map<int, WSPosition> startPositions;
};

}  // namespace Chromix::Tools::Filters
