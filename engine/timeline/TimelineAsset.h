#pragma once
// A timeline: tracks of clips on one time axis, shared as authored data by the directors that
// play it.
//
//   auto timeline = std::make_shared<TimelineAsset>("Intro");
//   auto track = timeline->CreateTrack<AnimationTrack>("Sun");
//   track->CreateClip(sunAsset, {.start = 0, .duration = 4});
#include <memory>
#include <string>
#include <vector>

#include "engine/timeline/Playable.h"

namespace Engine::Timeline {

class TrackAsset;

struct ClipTiming {
    double start = 0;      // seconds on the timeline
    double duration = 1;   // seconds on the timeline
    double clipIn = 0;     // seconds skipped at the start of the content
    double timeScale = 1;  // content speed; 2 plays the content twice as fast
    double easeIn = 0;     // seconds over which the weight rises from 0 to 1 at the start
    double easeOut = 0;    // seconds over which the weight falls back to 0 at the end
};

class TimelineClip {
public:
    std::shared_ptr<PlayableAsset> asset;
    std::string displayName;
    double start = 0;
    double duration = 1;
    double clipIn = 0;
    double timeScale = 1;
    double easeInDuration = 0;
    double easeOutDuration = 0;

    [[nodiscard]] double end() const { return start + duration; }
    // Inside [start, end).
    [[nodiscard]] bool Contains(double time) const { return time >= start && time < end(); }
    // Seconds into the content at timeline time `time`.
    [[nodiscard]] double ToLocalTime(double time) const { return (time - start) * timeScale + clipIn; }
    // The blend weight at `time`: eased up over easeIn, down over easeOut (smooth steps), else 1;
    // 0 outside the clip.
    [[nodiscard]] float WeightAt(double time) const;
    [[nodiscard]] TrackAsset* parentTrack() const { return m_Track; }

private:
    friend class TrackAsset;
    TrackAsset* m_Track = nullptr;
};

class TrackAsset {
public:
    explicit TrackAsset(std::string name = {}) : name(std::move(name)) {}
    virtual ~TrackAsset() = default;
    TrackAsset(const TrackAsset&) = delete;  // clips point back at their track
    TrackAsset& operator=(const TrackAsset&) = delete;

    std::string name;
    bool muted = false;  // a muted track makes no playables

    // Adds a clip of `asset`; an asset the track does not accept is refused (error log, nullptr).
    TimelineClip* CreateClip(std::shared_ptr<PlayableAsset> asset, const ClipTiming& timing);
    [[nodiscard]] std::vector<std::unique_ptr<TimelineClip>>& clips() { return m_Clips; }
    [[nodiscard]] const std::vector<std::unique_ptr<TimelineClip>>& clips() const { return m_Clips; }
    // The end of the last clip or marker, seconds.
    [[nodiscard]] virtual double end() const;

    // Which clip assets the track holds; every asset by default.
    [[nodiscard]] virtual bool IsCompatible(const PlayableAsset& /*asset*/) const { return true; }
    // Called each time a director builds its playables from this track, before any clip playable.
    virtual void OnEnable(const TimelineAsset& /*timeline*/) {}
    // The playable of one clip; the asset's CreatePlayable by default.
    virtual std::unique_ptr<PlayableBehaviour> CreateClipPlayable(TimelineClip& clip, const PlayableContext& context);
    // Time markers: called for each evaluation that moves forward from `from` to `to` (seconds),
    // with `includeFrom` on the first evaluation of a run, so a marker at the start time fires.
    virtual void ProcessMarkers(double /*from*/, double /*to*/, bool /*includeFrom*/, const FrameData& /*info*/,
                                const PlayableContext& /*context*/) {}

private:
    std::vector<std::unique_ptr<TimelineClip>> m_Clips;
};

class TimelineAsset {
public:
    explicit TimelineAsset(std::string name = {}) : name(std::move(name)) {}
    std::string name;
    // A fixed length in seconds; below 0 the length is the end of the last clip or marker.
    double fixedDuration = -1;

    template <class T, class... A>
    std::shared_ptr<T> CreateTrack(A&&... args) {
        auto t = std::make_shared<T>(std::forward<A>(args)...);
        m_Tracks.push_back(t);
        return t;
    }
    void AddTrack(std::shared_ptr<TrackAsset> track) { m_Tracks.push_back(std::move(track)); }
    [[nodiscard]] const std::vector<std::shared_ptr<TrackAsset>>& tracks() const { return m_Tracks; }
    [[nodiscard]] double duration() const;

private:
    std::vector<std::shared_ptr<TrackAsset>> m_Tracks;
};

}  // namespace Engine::Timeline
