/*
 * Stretches a track to its latest marker and fires the markers a playback step passes, in time
 * order.
 */
#include "engine/timeline/SignalTrack.h"

#include <algorithm>

namespace Engine::Timeline {

double SignalTrack::end() const {
    double e = TrackAsset::end();
    for (auto& m : markers) e = std::max(e, m.time);
    return e;
}

void SignalTrack::ProcessMarkers(double from, double to, bool includeFrom, const FrameData&, const PlayableContext&) {
    // Copy first: an action may add markers or stop the director.
    std::vector<SignalEmitter> due;
    // A step from 1 to 2 takes markers at 1.5 and 2; one at 1 needs includeFrom.
    for (auto& m : markers)
        if ((m.time > from || (includeFrom && m.time == from)) && m.time <= to) due.push_back(m);
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.time < b.time; });
    for (auto& m : due)
        if (m.action) m.action();
}

}  // namespace Engine::Timeline
