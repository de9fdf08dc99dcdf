/*
 * Builds clips from authored timing and answers how strongly a clip counts at a time and how long
 * a timeline lasts. Lengths are computed on request from clips up through tracks, so later edits
 * to a clip show at once.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine::Timeline {

namespace {
float SmoothStep(double t) {
    float x = static_cast<float>(std::clamp(t, 0.0, 1.0));
    return x * x * (3.0f - 2.0f * x);
}
}  // namespace

// The smaller ramp wins where the eases overlap. With start 2, a long duration and easeIn 2, time
// 2.5 gives x = 0.25 and weight 0.0625 * 2.5 = 0.15625.
float TimelineClip::WeightAt(double time) const {
    if (!Contains(time)) return 0.0f;
    float w = 1.0f;
    if (easeInDuration > 0) w = std::min(w, SmoothStep((time - start) / easeInDuration));
    if (easeOutDuration > 0) w = std::min(w, SmoothStep((end() - time) / easeOutDuration));
    return w;
}

TimelineClip* TrackAsset::CreateClip(std::shared_ptr<PlayableAsset> asset, const ClipTiming& timing) {
    if (asset && !IsCompatible(*asset)) {
        Log::Error("Timeline: track " + name + " does not accept the clip " + asset->name);
        return nullptr;
    }
    auto clip = std::make_unique<TimelineClip>();
    clip->asset = std::move(asset);
    clip->start = std::max(0.0, timing.start);
    clip->duration = std::max(0.0, timing.duration);
    clip->clipIn = std::max(0.0, timing.clipIn);
    // Zero and negative speeds fall back to 1.
    clip->timeScale = timing.timeScale > 0 ? timing.timeScale : 1.0;
    clip->easeInDuration = std::max(0.0, timing.easeIn);
    clip->easeOutDuration = std::max(0.0, timing.easeOut);
    clip->displayName = clip->asset ? clip->asset->ToString() : std::string{};
    clip->m_Track = this;
    // Clips are held by unique_ptr, so returned pointers survive the vector growing.
    m_Clips.push_back(std::move(clip));
    return m_Clips.back().get();
}

double TrackAsset::end() const {
    double e = 0;
    for (auto& c : m_Clips) e = std::max(e, c->end());
    return e;
}

std::unique_ptr<PlayableBehaviour> TrackAsset::CreateClipPlayable(TimelineClip& clip, const PlayableContext& context) {
    return clip.asset ? clip.asset->CreatePlayable(context) : nullptr;
}

double TimelineAsset::duration() const {
    // Zero counts as a fixed length too.
    if (fixedDuration >= 0) return fixedDuration;
    double e = 0;
    for (auto& t : m_Tracks) e = std::max(e, t->end());
    return e;
}

}  // namespace Engine::Timeline
