/*
 * Drives a timeline by moving one time value and comparing it with the clips of a graph built from
 * the asset. Play or Evaluate builds the graph on demand, and Update works out the next time and
 * hands the step to EvaluateAt, which tells the behaviours what changed and then lets the tracks
 * fire their markers. User callbacks run in the middle of all this and may stop the director, so
 * state is written before they are called and checked again after. Destroying the graph during an
 * evaluation is put off until that evaluation ends.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace Engine::Timeline {

namespace {
// A failing clip callback is logged and the timeline goes on, like any other engine callback.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(ShortTypeName(e) + ": " + e.what());
    }
}
}  // namespace

// Built afresh for each use, so a binding changed after the graph was built reaches the next
// marker call.
PlayableContext PlayableDirector::ContextFor(const TrackAsset* track) {
    return {timeUpdateMode, this, gameObject(), GetBinding(track), playableAsset.get()};
}

// A null target keeps the entry but stores an empty handle. The handle is turned back into an
// object on each GetBinding call.
void PlayableDirector::SetBinding(const TrackAsset* track, Object* target) {
    if (!track) return;
    m_Bindings[track] = target ? target->Handle() : ObjectHandle{};
}

Object* PlayableDirector::GetBinding(const TrackAsset* track) const {
    auto it = m_Bindings.find(track);
    return it == m_Bindings.end() ? nullptr : Object::Find(it->second);
}

// Takes one ClipInstance per clip of each unmuted track. Muted tracks stay in m_Tracks but
// contribute no clips, and EvaluateAt skips their markers as well.
void PlayableDirector::BuildGraph() {
    DestroyGraph();
    if (!playableAsset) return;
    m_Tracks = playableAsset->tracks();
    for (auto& track : m_Tracks) {
        if (!track || track->muted) continue;
        Guarded([&] { track->OnEnable(*playableAsset); });
        PlayableContext context = ContextFor(track.get());
        for (auto& clip : track->clips()) {
            ClipInstance instance;
            instance.track = track.get();
            instance.clip = clip.get();
            // If this throws, behaviour stays null and the clip is still added; EvaluateAt then
            // tracks its playing flag without calling anything.
            Guarded([&] { instance.behaviour = track->CreateClipPlayable(*clip, context); });
            m_Clips.push_back(std::move(instance));
        }
    }
    m_HasGraph = true;
    m_HasPlayed = false;
    m_FirstEvaluation = true;
}

// Frees the behaviours without telling them, which is why Stop runs PauseClips first.
void PlayableDirector::DestroyGraph() {
    if (m_Evaluating) {  // a callback stopped the director: finish the evaluation first
        m_DestroyPending = true;
        return;
    }
    m_Clips.clear();
    m_Tracks.clear();
    m_HasGraph = false;
    m_DestroyPending = false;
}

// Only `to` decides whether a clip is inside; `from` gives the frame's delta and the marker range.
// For a clip with start 2, clipIn 1 and timeScale 2, a step to 3 passes the local time (3 - 2) * 2
// + 1 = 3.
void PlayableDirector::EvaluateAt(double from, double to, FrameEvaluation type, bool includeFrom) {
    m_Evaluating = true;
    for (size_t i = 0; i < m_Clips.size() && !m_DestroyPending; ++i) {
        ClipInstance& c = m_Clips[i];
        FrameData frame{type, c.clip->WeightAt(to), to - from, c.clip->ToLocalTime(to)};
        bool inside = c.clip->Contains(to);
        if (!c.behaviour) {
            c.playing = inside;
            continue;
        }
        if (inside) {
            if (!c.playing) {
                // Set before the callback, so that a Stop or Pause made inside it finds this clip
                // playing and pauses it.
                c.playing = true;
                Guarded([&] { c.behaviour->OnBehaviourPlay(frame); });
            }
            // OnBehaviourPlay may have stopped the director, and a stopped clip must get no
            // further frames.
            if (m_DestroyPending) break;
            Guarded([&] { c.behaviour->PrepareFrame(frame); });
            Object* binding = GetBinding(c.track);
            Guarded([&] { c.behaviour->ProcessFrame(frame, binding); });
        } else if (c.playing) {
            c.playing = false;
            Guarded([&] { c.behaviour->OnBehaviourPause(frame); });
        }
    }
    // Markers belong to playback alone. Their frame carries full weight and timeline time, not a
    // clip's local time.
    if (type == FrameEvaluation::Playback) {
        FrameData frame{type, 1.0f, to - from, to};
        for (size_t i = 0; i < m_Tracks.size() && !m_DestroyPending; ++i) {
            auto& track = m_Tracks[i];
            if (!track || track->muted) continue;
            PlayableContext context = ContextFor(track.get());
            Guarded([&] { track->ProcessMarkers(from, to, includeFrom, frame, context); });
        }
    }
    m_FirstEvaluation = false;
    m_Evaluating = false;
    // Has to come after m_Evaluating is cleared, or DestroyGraph would only postpone itself again.
    if (m_DestroyPending) DestroyGraph();
}

// Clears each flag before its callback, so a nested call does not pause the same clip twice. The
// graph stays, which lets Resume start the clips again.
void PlayableDirector::PauseClips(FrameEvaluation type) {
    for (auto& c : m_Clips) {
        if (!c.playing) continue;
        c.playing = false;
        if (c.behaviour) {
            FrameData frame{type, 0.0f, 0.0, c.clip->ToLocalTime(m_Time)};
            Guarded([&] { c.behaviour->OnBehaviourPause(frame); });
        }
    }
}

// Also continues after Pause: the graph has played by then, so m_FirstEvaluation stays false and a
// marker exactly at the paused time does not fire again.
void PlayableDirector::Play() {
    if (!playableAsset) {
        Log::Warning("Timeline: " + name() + " has no timeline to play");
        return;
    }
    if (m_State == PlayState::Playing) return;
    if (!m_HasGraph) BuildGraph();
    if (!m_HasPlayed) m_FirstEvaluation = true;  // a graph only sampled so far starts its first run now
    m_HasPlayed = true;
    m_State = PlayState::Playing;
    m_PlayFrame = Time::frameCount();
    played.Invoke();
    // A handler of `played` may have paused or stopped the director, so both conditions are tested
    // again.
    if (m_State == PlayState::Playing && m_HasGraph) EvaluateAt(m_Time, m_Time, FrameEvaluation::Playback, m_FirstEvaluation);
}

void PlayableDirector::Pause() {
    if (m_State != PlayState::Playing) return;
    m_State = PlayState::Paused;
    PauseClips(FrameEvaluation::Playback);
    paused.Invoke();
}

// Without a graph this is a plain Play. Otherwise clips under the current time get OnBehaviourPlay
// again, because Pause cleared their flags.
void PlayableDirector::Resume() {
    if (m_State == PlayState::Playing || !m_HasGraph) {
        if (!m_HasGraph) Play();
        return;
    }
    m_State = PlayState::Playing;
    m_PlayFrame = Time::frameCount();
    played.Invoke();
    if (m_State == PlayState::Playing && m_HasGraph) EvaluateAt(m_Time, m_Time, FrameEvaluation::Playback, false);
}

// Does nothing when already stopped, so `stopped` is not raised twice. Called from a clip
// callback, it resets state and time at once while the graph survives until EvaluateAt finishes.
void PlayableDirector::Stop() {
    if (!m_HasGraph && m_State == PlayState::Paused) return;
    PauseClips(FrameEvaluation::Playback);
    DestroyGraph();
    m_State = PlayState::Paused;
    m_Time = std::max(0.0, initialTime);
    stopped.Invoke();
}

// Leaves the play state alone, but clips under the current time do start and receive a frame.
void PlayableDirector::Evaluate() {
    if (!m_HasGraph) BuildGraph();
    if (m_HasGraph) EvaluateAt(m_Time, m_Time, FrameEvaluation::Evaluate, false);
}

void PlayableDirector::SetTime(double seconds) { m_Time = std::max(0.0, seconds); }

void PlayableDirector::Awake() { m_Time = std::max(0.0, initialTime); }

void PlayableDirector::OnEnable() {
    if (playOnAwake) Play();
}

void PlayableDirector::Update() {
    if (m_State != PlayState::Playing || !m_HasGraph) return;
    if (Time::frameCount() == m_PlayFrame) return;  // the frame of Play evaluated already
    double dt = 0;
    switch (timeUpdateMode) {
        case DirectorUpdateMode::GameTime: dt = Time::deltaTime(); break;
        case DirectorUpdateMode::UnscaledGameTime: dt = Time::unscaledDeltaTime(); break;
        case DirectorUpdateMode::Manual: return;
    }
    double from = m_Time;
    double to = m_Time + dt;
    double d = duration();
    // With a duration of 10, time 9.9 and a frame of 0.25, `to` is 10.15 and the wrap mode
    // decides. Each mode first evaluates 9.9 to 10, so markers at the very end fire and clips
    // ending there are paused.
    if (to < d) {
        m_Time = to;
        EvaluateAt(from, to, FrameEvaluation::Playback, m_FirstEvaluation);
        return;
    }
    switch (extrapolationMode) {
        case DirectorWrapMode::None:
            m_Time = d;
            EvaluateAt(from, d, FrameEvaluation::Playback, m_FirstEvaluation);
            Stop();
            break;
        case DirectorWrapMode::Hold:
            // Later frames evaluate from d to d, so the delta is 0 and end markers do not repeat.
            m_Time = d;
            EvaluateAt(from, d, FrameEvaluation::Playback, m_FirstEvaluation);
            break;
        case DirectorWrapMode::Loop:
            // A zero length would make the fmod below return NaN.
            if (d <= 0) {
                m_Time = 0;
                break;
            }
            EvaluateAt(from, d, FrameEvaluation::Playback, m_FirstEvaluation);
            // A callback in the last stretch may have stopped or paused the director; the wrap
            // must not then go on.
            if (!m_HasGraph || m_State != PlayState::Playing) break;
            // In the example above this leaves 0.15. The new pass includes its start, so markers
            // at 0 fire on every loop.
            m_Time = std::fmod(to, d);
            EvaluateAt(0, m_Time, FrameEvaluation::Playback, true);
            break;
    }
}

void PlayableDirector::OnDisable() { Stop(); }

void PlayableDirector::OnDestroy() {
    m_Evaluating = false;
    DestroyGraph();
}

}  // namespace Engine::Timeline
