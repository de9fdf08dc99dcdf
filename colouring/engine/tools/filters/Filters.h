#pragma once
// The filter nodes of brushes. "Pending points" are the points from the newest back to (not
// including) the first one already on the canvas; filters that work on them leave painted points
// alone. Unless said otherwise a body returns true and the chain goes on.
//
// Index: logic filters | decorators (colour, scale, rotation, position) | randomisers |
// property binders | material filters | bucket, stamp, first point, statuses
#include <functional>
#include <vector>

#include "colouring/engine/tools/Brush.h"
#include "engine/core/Event.h"
#include "engine/raster/Material.h"

namespace Chromix::Tools::Filters {

// The pending points, newest first.
template <class F>
void ForEachPending(BrushContext& ctx, F&& f) {
    for (auto it = ctx.Points.end(); it != ctx.Points.begin();) {
        --it;
        if (it->Status == PointStatus::CopiedToCanvas) break;
        f(*it);
    }
}
// The line's first sample is being handled: the context says so and the first point is base 0.
[[nodiscard]] bool IsFirstPointOfLine(const BrushContext& ctx);

enum class ChangeType : int { Red = 0, Green = 1, Blue = 2, Alpha = 3, Hue = 4, Saturation = 5, Value = 6 };

// --- logic ------------------------------------------------------------------------------------------
class IgnorePositionsCloseThanSpacing : public FilterWithNextNode {
public:
    SpacingProperty Spacing;
    bool FilterBody(BrushContext& ctx) override;
};
class RemoveAppliedPointsExceptLast : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
class RemoveDuplicateLastInputPositions : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
class SetDifferentMaterials : public FilterWithNextNode {
public:
    Engine::Raster::Material* FirstPointMaterial = nullptr;
    Engine::Raster::Material* RemainingPointsMaterial = nullptr;
    bool FilterBody(BrushContext& ctx) override;
};
class SetScaleRange : public FilterWithNextNode {
public:
    float ScaleMin = 0.1f, ScaleMax = 1;
    bool FilterBody(BrushContext& ctx) override;
};

// --- decorators -------------------------------------------------------------------------------------
class AlignAlongPath : public FilterWithNextNode {
public:
    float AngleAdd = 0;  // degrees
    bool FilterBody(BrushContext& ctx) override;
};
class BindScaleToDistanceToPreviousPoint : public FilterWithNextNode {
public:
    float TimePerPixel = 0.0005f, TimeMult = 100, ScaleMin = 0.1f, ScaleMax = 1;
    bool FilterBody(BrushContext& ctx) override;
};
class BindColorToScale : public FilterWithNextNode {
public:
    Filters::ChangeType ChangeType = Filters::ChangeType::Red;
    bool FilterBody(BrushContext& ctx) override;
};
class MoveToRandomOffset : public FilterWithNextNode {
public:
    float Radius = 50;
    bool MultiplyToBrushSize = false;
    bool FilterBody(BrushContext& ctx) override;
};
class SetFixedAlpha : public FilterWithNextNode {
public:
    float Alpha = 0;
    bool FilterBody(BrushContext& ctx) override;
};
class SetLastPointReadyToApply : public FilterWithNextNode {
public:
    // Raised with the newest point's world position each time the filter runs.
    static Engine::Event<Engine::Vector2>& OnPointStatusUpdate();
    bool FilterBody(BrushContext& ctx) override;
};
class SetPointStatus : public FilterWithNextNode {
public:
    Tools::PointStatus PointStatus = Tools::PointStatus::ReadyToApply;
    bool FilterBody(BrushContext& ctx) override;
};
class SetReadyAllPointsExceptLast : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
class DrawFirstPoint : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
// The bucket: nothing while the finger moves; on release one canvas-sized point at the canvas
// centre whose colour object is the tool's colour.
class FloodFillFilter : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
// Only the touch-down position is kept; on release one canvas-sized point there.
class StampFilter : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};

// --- randomisers ------------------------------------------------------------------------------------
namespace Randomizers {
class JitterPosition : public FilterWithNextNode {
public:
    float Offset = 5;
    bool FilterBody(BrushContext& ctx) override;
};
class JitterScale : public FilterWithNextNode {
public:
    float ScaleMax = 1, ScaleMin = 0.1f;
    bool FilterBody(BrushContext& ctx) override;
};
class RandomClippingMaskOnBegining : public FilterWithNextNode {
public:
    Engine::Vector2 baseVector{};
    bool FilterBody(BrushContext& ctx) override;
};
class RandomColor : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
class RandomHue : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
class RandomMaskOffsetOnBegining : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
class RandomRotation : public FilterWithNextNode {
public:
    float MinAngle = 0, MaxAngle = 360;
    bool FilterBody(BrushContext& ctx) override;
};
class RandomScale : public FilterWithNextNode {
public:
    float ScaleMax = 1, ScaleMin = 0.1f;
    bool FilterBody(BrushContext& ctx) override;
};
}  // namespace Randomizers

// --- property binders -------------------------------------------------------------------------------
namespace PropertyBinders {
class BindColorToDefaultCanvasColor : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
class BindColorToLineConfig : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
struct VelocityHueProp {
    float Hue, Velocity;
};
class BindHueOffsetToVelocity : public FilterWithNextNode {
public:
    VelocityHueProp Min{0, 500}, Max{0.1f, 1000};
    bool FilterBody(BrushContext& ctx) override;
};
class BindScaleToLineConfig : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
struct VelocityScaleProp {
    float Scale, Velocity;
};
class BindScaleToVelocity : public FilterWithNextNode {
public:
    VelocityScaleProp Min{1, 500}, Max{0.1f, 10000};
    bool FilterBody(BrushContext& ctx) override;
};
class BindSizeToSourceTexture : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
}  // namespace PropertyBinders

// --- material filters -------------------------------------------------------------------------------
namespace MaterialFilter {
class BindMaskToLineConfig : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
class BindMaskToStartImage : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
class SetMaterial : public FilterWithNextNode {
public:
    Engine::Raster::Material* Material = nullptr;
    bool FilterBody(BrushContext& ctx) override;
};
class SyncMaskRatioWithCanvas : public FilterWithNextNode {
public:
    float HorizontalScale = 1, VerticalScale = 1;
    bool FilterBody(BrushContext& ctx) override;
};
}  // namespace MaterialFilter

}  // namespace Chromix::Tools::Filters
