#pragma once
// The pieces a timeline is made of at run time: the frame data a clip sees, the behaviour a clip
// runs (play, pause and per-frame callbacks) and the asset that makes that behaviour.
//
// A clip's asset is authored data shared by every director that plays its timeline; at play time
// the director asks each clip's asset for a fresh behaviour (CreatePlayable), so per-run state
// lives in the behaviour, never in the asset. A null behaviour is the "null playable": the clip is
// kept on the timeline but does nothing.
#include <limits>
#include <memory>
#include <string>

namespace Engine {
class GameObject;
class Object;
}  // namespace Engine

namespace Engine::Timeline {

class PlayableDirector;
class TimelineAsset;

// Which clock a director advances on.
enum class DirectorUpdateMode {
    GameTime,          // scaled time: stops while the time scale is 0
    UnscaledGameTime,  // real frame time
    Manual,            // only Evaluate and SetTime move it
};

// Why a frame is evaluated: played through, or only sampled (Evaluate, scrubbing).
enum class FrameEvaluation { Evaluate, Playback };

struct FrameData {
    FrameEvaluation evaluationType = FrameEvaluation::Playback;
    float weight = 1;      // the clip's blend weight now, 0..1 (ease in and out)
    double deltaTime = 0;  // seconds the timeline moved in this evaluation
    double localTime = 0;  // seconds into the clip's own content (clip-in and time scale applied)
};

// What a clip's asset is asked for when its playable is made.
struct PlayableContext {
    DirectorUpdateMode updateMode = DirectorUpdateMode::GameTime;
    PlayableDirector* director = nullptr;
    GameObject* owner = nullptr;  // the director's object
    Object* binding = nullptr;    // what the clip's track is bound to on this director, or none
    const TimelineAsset* timeline = nullptr;
};

// The run-time side of one clip. Callbacks run on the main thread during the director's update.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    // The timeline reached the clip (or resumed inside it).
    virtual void OnBehaviourPlay(const FrameData& /*info*/) {}
    // The timeline left the clip, paused or stopped while inside it.
    virtual void OnBehaviourPause(const FrameData& /*info*/) {}
    // Every evaluation while inside the clip, before ProcessFrame.
    virtual void PrepareFrame(const FrameData& /*info*/) {}
    // Every evaluation while inside the clip; `playerData` is the track's binding (may be null).
    virtual void ProcessFrame(const FrameData& /*info*/, Object* /*playerData*/) {}
};

// What a clip's asset may do; authoring tools read these.
enum ClipCaps : int {
    ClipCapsNone = 0,
    ClipCapsLooping = 1,
    ClipCapsExtrapolation = 2,
    ClipCapsClipIn = 4,
    ClipCapsSpeedMultiplier = 8,
    ClipCapsBlending = 16,
    ClipCapsAll = 31,
};

class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;
    // A new behaviour for one run of the timeline; nullptr is the null playable.
    virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(const PlayableContext& context) = 0;
    // The content's own length in seconds; infinity when the asset has none.
    [[nodiscard]] virtual double duration() const { return std::numeric_limits<double>::infinity(); }
    [[nodiscard]] virtual int clipCaps() const { return ClipCapsNone; }
    // The clip's display name in authoring tools.
    [[nodiscard]] virtual std::string ToString() const { return name; }

    std::string name;
};

// An asset whose type could not be loaded (its code is gone); it plays nothing.
class MissingPlayableAsset final : public PlayableAsset {
public:
    std::unique_ptr<PlayableBehaviour> CreatePlayable(const PlayableContext&) override { return nullptr; }
};

}  // namespace Engine::Timeline
