/*
 * Implements the steps a brush is built from: each filter edits the points of the current line in
 * place and says whether the chain may go on. Apply runs a filter's body, then the rest of the
 * chain, then its finalizer, so clean-up happens after the later filters have seen the points.
 * Filters communicate through the point list, mainly through Status, Material, Scale and Color, so
 * their order in the chain decides the result: one that overwrites a value undoes an earlier one
 * that adjusted it. Materials are shared between points, and writing to one affects each point
 * that uses it.
 */
#include "colouring/engine/tools/filters/Filters.h"

#include <cmath>

#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/canvas/CanvasShaders.h"
#include "colouring/engine/undo/MathUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"

namespace Chromix::Tools {

void FilterWithNextNode::Apply(BrushContext& ctx) {
    if (ctx.Points.empty()) Engine::Log::Message("Im here");
    // A body that returns false skips the later filters but not its own finalizer. With A, B and C
    // chained, the bodies run A, B, C and the finalizers C, B, A.
    if (FilterBody(ctx) && NextFilter) NextFilter->Apply(ctx);
    FilterFinalizer(ctx);
}

float SpacingProperty::GetSpacingValue(const BrushContext& ctx) const {
    // Without a tool configuration the brush's own Value stands in, even when the spacing is meant
    // to be adjustable.
    if (PropertyType == BrushPropertyType::Fixed || !ctx.LineConfig) return Value;
    return ctx.LineConfig->Spacing;
}

}  // namespace Chromix::Tools

namespace Chromix::Tools::Filters {

bool IsFirstPointOfLine(const BrushContext& ctx) {
    return ctx.IsFirstPointInLine && !ctx.Points.empty() && ctx.Points.front().IsFirstBasePointFromInput();
}

namespace {
PointIt Last(BrushContext& ctx) { return std::prev(ctx.Points.end()); }
}  // namespace

// --- logic ------------------------------------------------------------------------------------------
bool IgnorePositionsCloseThanSpacing::FilterBody(BrushContext& ctx) {
    // Negated because the call reports a removal: once the newest point is dropped as too close,
    // there is nothing new for the later filters and the chain stops.
    return !ctx.RemoveLastPointIfDistanceToPreviousLessThan(Spacing.GetSpacingValue(ctx));
}

bool RemoveAppliedPointsExceptLast::FilterBody(BrushContext& ctx) {
    // Drops the oldest point as long as the one after it is painted too, so the newest point of
    // the painted run at the front stays as the place to continue from. Painted, painted, painted,
    // ready becomes painted, ready.
    while (ctx.Points.size() >= 2 && ctx.Points.front().Status == PointStatus::CopiedToCanvas &&
           std::next(ctx.Points.begin())->Status == PointStatus::CopiedToCanvas)
        BrushContext::ReleasePointNode(ctx.Points, ctx.Points.begin());
    return true;
}

bool RemoveDuplicateLastInputPositions::FilterBody(BrushContext& ctx) {
    // The limit is on the squared distance, so points less than 0.00001 units apart count as
    // equal. The newer of the two goes, and the loop repeats in case its predecessor is a
    // duplicate as well.
    while (ctx.Points.size() >= 2 && (Last(ctx)->Position - std::prev(Last(ctx))->Position).SqrMagnitude() < 1e-10f)
        BrushContext::ReleasePointNode(ctx.Points, Last(ctx));
    return true;
}

bool SetDifferentMaterials::FilterBody(BrushContext& ctx) {
    bool firstGiven = false;
    // Goes over the whole line, painted points included. The newest point that is not a base point
    // gets FirstPointMaterial; base points get the other material even when they are newer than
    // it.
    for (auto it = ctx.Points.rbegin(); it != ctx.Points.rend(); ++it) {
        if (!firstGiven && !it->IsBasePoint) {
            it->Material = FirstPointMaterial;
            firstGiven = true;
        } else {
            it->Material = RemainingPointsMaterial;
        }
    }
    return true;
}

bool SetScaleRange::FilterBody(BrushContext& ctx) {
    ForEachPending(ctx, [&](Point& p) { p.Scale = Engine::Mathf::Clamp(p.Scale, ScaleMin, ScaleMax); });
    return true;
}

// --- decorators -------------------------------------------------------------------------------------
bool AlignAlongPath::FilterBody(BrushContext& ctx) {
    // Walking from new to old, each point is turned towards the next newer one, so a point at (0,
    // 0) followed by one at (0, 10) gets 90 degrees plus AngleAdd. Base points are passed over and
    // keep their rotation.
    Point* newer = nullptr;  // the next newer non-base point
    Point* newest = nullptr;
    for (auto it = ctx.Points.end(); it != ctx.Points.begin();) {
        --it;
        if (it->Status == PointStatus::CopiedToCanvas) break;
        if (it->IsBasePoint) continue;
        if (newer) {
            const Engine::Vector2 d = newer->Position - it->Position;
            it->Rotation = std::atan2(d.y, d.x) * Engine::Mathf::Rad2Deg + AngleAdd;
            // The newest point has nothing ahead to aim at and takes the rotation of the one
            // behind it. If it is the only one pending, its rotation stays as it was.
            if (newer == newest) newest->Rotation = it->Rotation;
        } else {
            newest = &*it;
        }
        newer = &*it;
    }
    return true;
}

bool BindScaleToDistanceToPreviousPoint::FilterBody(BrushContext& ctx) {
    // Runs from old to new because b builds on the scale just worked out for a. A painted b is not
    // changed, but it still serves as the a of the next pair.
    for (auto a = ctx.Points.begin(); a != ctx.Points.end(); ++a) {
        auto b = std::next(a);
        if (b == ctx.Points.end()) break;
        if (b->Status == PointStatus::CopiedToCanvas) continue;
        const float d = (b->Position - a->Position).Magnitude();
        const float dt = b->Time - a->Time;
        // Equal positions: no distance to scale by, the scale carries over.
        const float y = d > 0 ? std::atan((dt / d - TimePerPixel) * TimeMult) / Engine::Mathf::PI : 0.0f;
        // Slow movement makes the scale grow and fast movement makes it shrink, with y between
        // -0.5 and 0.5. With the default settings, d = 10 and dt = 0.015 give y = atan(0.1) / PI =
        // 0.032, so a scale of 0.5 becomes about 0.79.
        const float s = d < 1 ? a->Scale + y * d : a->Scale + y * (d - 1);
        b->Scale = Engine::Mathf::Clamp(s, ScaleMin, ScaleMax);
    }
    return true;
}

bool BindColorToScale::FilterBody(BrushContext& ctx) {
    ForEachPending(ctx, [&](Point& p) {
        // The colour may be the tool's own object, so the point must have one of its own before a
        // channel is written. The scale is used as the channel value without conversion; as a hue
        // it has to lie in 0..1, since HsvToRgb gives black outside that range.
        p.OwnColor();
        auto& c = *p.Color;
        switch (ChangeType) {
            case ChangeType::Red: c.SetR(p.Scale); break;
            case ChangeType::Green: c.SetG(p.Scale); break;
            case ChangeType::Blue: c.SetB(p.Scale); break;
            case ChangeType::Alpha: c.SetAlpha(p.Scale); break;
            case ChangeType::Hue: c.SetH(p.Scale); break;
            case ChangeType::Saturation: c.SetS(p.Scale); break;
            case ChangeType::Value: c.SetV(p.Scale); break;
        }
    });
    return true;
}

namespace {
// Draws from the square around the circle until a point falls inside, which spreads the results
// evenly over the disc. About 79% of the draws are accepted, so the loop rarely runs long.
Engine::Vector2 InsideUnitCircle() {
    for (;;) {
        const Engine::Vector2 v{Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}
}  // namespace

bool MoveToRandomOffset::FilterBody(BrushContext& ctx) {
    const float k = Radius * (MultiplyToBrushSize && ctx.LineConfig ? ctx.LineConfig->Scale : 1.0f);
    ForEachPending(ctx, [&](Point& p) { p.Position += InsideUnitCircle() * k; });
    return true;
}

bool SetFixedAlpha::FilterBody(BrushContext& ctx) {
    ForEachPending(ctx, [&](Point& p) {
        p.OwnColor();
        p.Color->SetAlpha(Alpha);
    });
    return true;
}

Engine::Event<Engine::Vector2>& SetLastPointReadyToApply::OnPointStatusUpdate() {
    // One event serves every instance of the filter, so a listener hears about each brush that
    // uses it. The lambda handed to ClassWide clears the listeners.
    static Engine::ClassWide<Engine::Event<Engine::Vector2>> event([](auto& event) { event.RemoveAllListeners(); });
    return *event;
}

bool SetLastPointReadyToApply::FilterBody(BrushContext& ctx) {
    if (ctx.Points.empty()) return true;
    Last(ctx)->Status = PointStatus::ReadyToApply;
    OnPointStatusUpdate().Invoke(Last(ctx)->Position);
    return true;
}

bool SetPointStatus::FilterBody(BrushContext& ctx) {
    // Inside this class PointStatus names the member, not the enum, so the configured status is
    // what gets written.
    ForEachPending(ctx, [&](Point& p) { p.Status = PointStatus; });
    return true;
}

bool SetReadyAllPointsExceptLast::FilterBody(BrushContext& ctx) {
    // The newest point is made ready along with the other pending ones.
    ForEachPending(ctx, [](Point& p) { p.Status = PointStatus::ReadyToApply; });
    return true;
}

bool DrawFirstPoint::FilterBody(BrushContext& ctx) {
    if (ctx.Points.empty()) return true;
    Point& first = ctx.Points.front();
    // A lone first point is only previewed. Once a second point exists it becomes ready to be
    // painted for good; after it has been painted, the status is left alone so it is not drawn
    // twice.
    if (first.IsFirstBasePointFromInput() && first.Status != PointStatus::CopiedToCanvas)
        first.Status = ctx.Points.size() < 2 ? PointStatus::Temporary : PointStatus::ReadyToApply;
    return true;
}

bool FloodFillFilter::FilterBody(BrushContext& ctx) {
    ctx.Reset();
    // Returning false keeps the later filters from running until the line ends.
    if (!ctx.IsLastPointInLine) return false;
    PointIt p = BrushContext::GetPointNode(ctx.Points);
    p->Position = ctx.Canvas ? ctx.Canvas->Position() : Engine::Vector2{};
    p->Status = PointStatus::ReadyToApply;
    p->Size = ctx.Canvas ? ctx.Canvas->Size() : Engine::Vector2{};
    p->Scale = 1;
    // Sharing the pointer lets BindColorToLineConfig recognise the tool's colour and leave the
    // point as it is. A filter that calls OwnColor afterwards ends this sharing.
    if (ctx.LineConfig) p->Color = ctx.LineConfig->Color();  // the tool's colour object itself
    return true;
}

bool StampFilter::FilterBody(BrushContext& ctx) {
    while (ctx.Points.size() > 1) BrushContext::ReleasePointNode(ctx.Points, Last(ctx));
    if (!ctx.IsLastPointInLine) return false;
    // Read before the new point is added; a line that ends without any point puts the stamp at the
    // origin.
    const Engine::Vector2 at = ctx.Points.empty() ? Engine::Vector2{} : ctx.Points.front().Position;
    PointIt p = BrushContext::GetPointNode(ctx.Points);
    p->Position = at;
    p->Status = PointStatus::ReadyToApply;
    p->Size = ctx.Canvas ? ctx.Canvas->Size() : Engine::Vector2{};
    p->Scale = 1;
    return true;
}

// --- randomisers ------------------------------------------------------------------------------------
namespace Randomizers {
bool JitterPosition::FilterBody(BrushContext& ctx) {
    ForEachPending(ctx, [&](Point& p) {
        const float a = Engine::Random::Range(0.0f, 2 * Engine::Mathf::PI);
        // Adding two random numbers and folding the sum at 1 makes larger radii likelier in
        // proportion, which spreads the points evenly over a disc of radius Offset. For example
        // 0.9 + 0.6 = 1.5 folds to 0.5.
        float r = Engine::Random::value() + Engine::Random::value();
        if (r > 1) r = 2 - r;
        p.Position += Engine::Vector2{std::cos(a), std::sin(a)} * (Offset * r);
    });
    return true;
}
bool JitterScale::FilterBody(BrushContext& ctx) {
    // Multiplies the scale the point already has, so a second run over a point that is still
    // pending multiplies it again. RandomScale, in contrast, starts afresh from the tool's scale.
    ForEachPending(ctx, [&](Point& p) { p.Scale *= Engine::Random::Range(ScaleMin, ScaleMax); });
    return true;
}
bool RandomClippingMaskOnBegining::FilterBody(BrushContext& ctx) {
    // A new line starts at a random place in the mask; after that the offset creeps along y by
    // 0.01 per second of frame time. baseVector carries it from one call to the next.
    if (IsFirstPointOfLine(ctx)) baseVector = {Engine::Random::value() * 100, Engine::Random::value() * 100};
    else baseVector.y += Engine::Time::deltaTime() * 0.01f;
    ctx.ClippingMaskOffset = baseVector;
    return true;
}
bool RandomColor::FilterBody(BrushContext& ctx) {
    ForEachPending(ctx, [](Point& p) {
        p.OwnColor();
        const float r = Engine::Random::value(), g = Engine::Random::value(), b = Engine::Random::value();
        p.Color->SetColor({r, g, b, 1});
    });
    return true;
}
bool RandomHue::FilterBody(BrushContext& ctx) {
    ForEachPending(ctx, [](Point& p) {
        p.OwnColor();
        p.Color->SetH(Engine::Random::value());
    });
    return true;
}
bool RandomMaskOffsetOnBegining::FilterBody(BrushContext& ctx) {
    // The offset is written to the material, not to the point, so it holds for the rest of the
    // line wherever that material is used.
    if (IsFirstPointOfLine(ctx) && ctx.Points.front().Material)
        ctx.Points.front().Material->SetTextureOffset(Canvas::Shaders::MASK_TEX,
                                                      {Engine::Random::value() * 100, Engine::Random::value() * 100});
    return true;
}
bool RandomRotation::FilterBody(BrushContext& ctx) {
    ForEachPending(ctx, [&](Point& p) { p.Rotation = Engine::Random::Range(MinAngle, MaxAngle); });
    return true;
}
bool RandomScale::FilterBody(BrushContext& ctx) {
    const float tool = ctx.LineConfig ? ctx.LineConfig->Scale : 1.0f;
    ForEachPending(ctx, [&](Point& p) { p.Scale = tool * Engine::Random::Range(ScaleMin, ScaleMax); });
    return true;
}
}  // namespace Randomizers

// --- property binders -------------------------------------------------------------------------------
namespace PropertyBinders {
bool BindColorToDefaultCanvasColor::FilterBody(BrushContext& ctx) {
    const Engine::Color c = ctx.Canvas ? ctx.Canvas->DefaultBGColor : Engine::Color::black();
    ForEachPending(ctx, [&](Point& p) {
        p.OwnColor();
        p.Color->SetColor(c);
    });
    return true;
}
bool BindColorToLineConfig::FilterBody(BrushContext& ctx) {
    if (!ctx.LineConfig) return true;
    const PointColor& tool = *ctx.LineConfig->Color();
    ForEachPending(ctx, [&](Point& p) {
        // Already bound to the tool's colour object. OwnColor would see it as shared and swap it
        // for a separate one, after which it would no longer follow the tool.
        if (p.Color.get() == &tool) return;
        p.OwnColor();
        p.Color->CopyFrom(tool);
    });
    return true;
}
bool BindHueOffsetToVelocity::FilterBody(BrushContext& ctx) {
    ForEachPending(ctx, [&](Point& p) {
        float offset;
        if (p.Velocity <= Min.Velocity) offset = Min.Hue;
        else if (p.Velocity >= Max.Velocity) offset = Max.Hue;
        else offset = Min.Hue + (Max.Hue - Min.Hue) * (p.Velocity - Min.Velocity) / (Max.Velocity - Min.Velocity);
        p.OwnColor();
        // The offset is added to the hue the point has now, so running again on a pending point
        // shifts it further unless an earlier filter sets the colour anew.
        p.Color->SetH(Utils::MathUtil::LoopValue(p.Color->H() + offset, 0, 1));
    });
    return true;
}
bool BindScaleToLineConfig::FilterBody(BrushContext& ctx) {
    const float tool = ctx.LineConfig ? ctx.LineConfig->Scale : 1.0f;
    ForEachPending(ctx, [&](Point& p) { p.Scale = tool; });
    return true;
}
bool BindScaleToVelocity::FilterBody(BrushContext& ctx) {
    const float tool = ctx.LineConfig ? ctx.LineConfig->Scale : 1.0f;
    ForEachPending(ctx, [&](Point& p) {
        float s;
        if (p.Velocity <= Min.Velocity) s = Min.Scale;
        else if (p.Velocity >= Max.Velocity) s = Max.Scale;
        else s = Min.Scale + (Max.Scale - Min.Scale) * (p.Velocity - Min.Velocity) / (Max.Velocity - Min.Velocity);
        p.Scale = s * tool;
    });
    return true;
}
bool BindSizeToSourceTexture::FilterBody(BrushContext& ctx) {
    // Painted points are updated as well. A point without a material or main texture keeps its
    // size.
    for (auto& p : ctx.Points)
        if (p.Material)
            if (auto* t = p.Material->mainTexture()) p.Size = t->size();
    return true;
}
}  // namespace PropertyBinders

// --- material filters -------------------------------------------------------------------------------
namespace MaterialFilter {
bool BindMaskToLineConfig::FilterBody(BrushContext& ctx) {
    auto mask = ctx.LineConfig ? ctx.LineConfig->MaskTexture : nullptr;
    ForEachPending(ctx, [&](Point& p) {
        if (p.Material) p.Material->SetTexture(Canvas::Shaders::MASK_TEX, mask);
    });
    return true;
}
bool BindMaskToStartImage::FilterBody(BrushContext& ctx) {
    // Done only at the start of a line and only through the oldest point's material. Without a
    // start image that material keeps the mask it has.
    if (!ctx.IsFirstPointInLine || ctx.Points.empty() || !ctx.Canvas || !ctx.Canvas->PageConfig) return true;
    auto start = ctx.Canvas->PageConfig->StartImageTexture();
    if (start && ctx.Points.front().Material) ctx.Points.front().Material->SetTexture(Canvas::Shaders::MASK_TEX, start);
    return true;
}
bool SetMaterial::FilterBody(BrushContext& ctx) {
    ForEachPending(ctx, [&](Point& p) { p.Material = Material; });
    return true;
}
bool SyncMaskRatioWithCanvas::FilterBody(BrushContext& ctx) {
    if (!ctx.Canvas) return true;
    ForEachPending(ctx, [&](Point& p) {
        if (!p.Material) return;
        auto* m = p.Material->GetTexture(Canvas::Shaders::MASK_TEX);
        // A mask with a zero side would cause a division by zero; the return skips this point
        // only.
        if (!m || m->width() == 0 || m->height() == 0) return;
        // The mask repeats at its own pixel size: a canvas 1024 wide with a mask 256 wide gives 4,
        // and a HorizontalScale of 2 stretches the mask and lowers that to 2.
        p.Material->SetTextureScale(Canvas::Shaders::MASK_TEX,
                                    {(ctx.Canvas->Width / static_cast<float>(m->width())) / HorizontalScale,
                                     (ctx.Canvas->Height / static_cast<float>(m->height())) / VerticalScale});
    });
    return true;
}
}  // namespace MaterialFilter

}  // namespace Chromix::Tools::Filters
