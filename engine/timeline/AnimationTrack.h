#pragma once
// An animation track: its clips move, turn, scale and tint the object the track is bound to on
// the director (a Transform or a GameObject), by keyframed curves over the clip's local time.
// A curve without keys leaves its property alone.
#include <memory>

#include "engine/core/Math.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/tween/AnimationCurve.h"

namespace Engine::Timeline {

struct TransformCurves {
    AnimationCurve positionX, positionY;  // local position, world units
    AnimationCurve scale;                 // uniform local scale (x and y; z stays)
    AnimationCurve rotationZ;             // local Euler z, degrees
    AnimationCurve alpha;                 // the SpriteRenderer's colour alpha, 0..1
};

class AnimationPlayableAsset : public PlayableAsset {
public:
    TransformCurves curves;
    double length = 1;  // seconds of content; the clip's natural duration

    std::unique_ptr<PlayableBehaviour> CreatePlayable(const PlayableContext& context) override;
    [[nodiscard]] double duration() const override { return length; }
    [[nodiscard]] int clipCaps() const override { return ClipCapsClipIn | ClipCapsSpeedMultiplier | ClipCapsBlending; }
};

class AnimationTrack : public TrackAsset {
public:
    using TrackAsset::TrackAsset;
    [[nodiscard]] bool IsCompatible(const PlayableAsset& asset) const override;
};

// Writes the curves at `localTime` onto `target` (a Transform, a GameObject or a component of one).
void ApplyCurves(const TransformCurves& curves, double localTime, Object* target);

}  // namespace Engine::Timeline
