#pragma once
// A signal track: markers at times on the timeline that call an action when playback passes
// them (the scene data's "call this method at 6 s"). A marker fires once per pass, when the
// playback time moves from before it to at or after it; a marker at the start time fires on the
// first evaluation. Sampling with Evaluate never fires markers.
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine::Timeline {

struct SignalEmitter {
    double time = 0;  // seconds on the timeline
    Action action;    // what to call; an empty action does nothing
};

class SignalTrack : public TrackAsset {
public:
    using TrackAsset::TrackAsset;
    std::vector<SignalEmitter> markers;

    void AddMarker(double time, Action action) { markers.push_back({time, std::move(action)}); }
    [[nodiscard]] double end() const override;
    [[nodiscard]] bool IsCompatible(const PlayableAsset&) const override { return false; }  // markers only
    void ProcessMarkers(double from, double to, bool includeFrom, const FrameData& info, const PlayableContext& context) override;
};

}  // namespace Engine::Timeline
