#pragma once
// Plays a timeline on a GameObject: advances its time each frame on game or unscaled time, starts
// and pauses clip behaviours as the time enters and leaves their clips, and feeds them every frame.
//
// Timing: Play builds the playables and evaluates the current time at once (clips starting there
// get OnBehaviourPlay inside the call); from the next frame the director's Update advances the
// time by the frame time and evaluates again. Clips are inside for start <= time < end.
// At the end: None stops (time back to the initial time), Hold keeps the last time and keeps
// playing, Loop wraps round. Pause and Stop pause every clip that is playing; disabling the
// component stops it.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine::Timeline {

enum class DirectorWrapMode { Hold, Loop, None };
enum class PlayState { Paused, Playing };

class PlayableDirector : public Component {
public:
    std::shared_ptr<TimelineAsset> playableAsset;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    bool playOnAwake = false;  // play when first enabled
    double initialTime = 0;    // seconds; where Play starts and Stop returns to

    void Play();
    void Play(std::shared_ptr<TimelineAsset> asset) {
        playableAsset = std::move(asset);
        Play();
    }
    void Pause();
    void Resume();
    void Stop();
    // Samples the current time without playing through (evaluation type Evaluate); builds the
    // playables when there are none.
    void Evaluate();

    [[nodiscard]] double time() const { return m_Time; }
    void SetTime(double seconds);  // takes effect at the next evaluation; markers skipped over do not fire
    [[nodiscard]] double duration() const { return playableAsset ? playableAsset->duration() : 0.0; }
    [[nodiscard]] PlayState state() const { return m_State; }
    [[nodiscard]] bool IsPlaying() const { return m_State == PlayState::Playing; }

    // What a track drives on this director (a transform, an animator ...).
    void SetBinding(const TrackAsset* track, Object* target);
    [[nodiscard]] Object* GetBinding(const TrackAsset* track) const;

    Event<> played;
    Event<> paused;
    Event<> stopped;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct ClipInstance {
        TrackAsset* track = nullptr;
        TimelineClip* clip = nullptr;
        std::unique_ptr<PlayableBehaviour> behaviour;  // null: the null playable
        bool playing = false;
    };
    void BuildGraph();
    void DestroyGraph();
    void EvaluateAt(double from, double to, FrameEvaluation type, bool includeFrom);
    void PauseClips(FrameEvaluation type);
    [[nodiscard]] PlayableContext ContextFor(const TrackAsset* track);

    std::vector<ClipInstance> m_Clips;
    std::vector<std::shared_ptr<TrackAsset>> m_Tracks;  // kept alive while the graph lives
    bool m_HasGraph = false;
    bool m_HasPlayed = false;
    bool m_Evaluating = false;
    bool m_DestroyPending = false;
    bool m_FirstEvaluation = true;
    PlayState m_State = PlayState::Paused;
    double m_Time = 0;
    int m_PlayFrame = -1;
    std::unordered_map<const TrackAsset*, ObjectHandle> m_Bindings;
};

}  // namespace Engine::Timeline
