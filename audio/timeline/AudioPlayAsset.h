#pragma once
// Timeline audio: a track whose clips play through the audio core, so timeline sounds obey the
// groups, volumes, mutes and the scene-change block like every other sound.
//
//   auto track = timeline->CreateTrack<Zelq::Timeline::AudioPlayTrack>("Voices");
//   track->group = 1;
//   auto voice = std::make_shared<Zelq::Timeline::AudioPlayName>();
//   voice->clipName = "314";
//   track->CreateClip(voice, {.start = 2, .duration = 3});
//
// Index: AudioPlayBehaviour - AudioPlayAsset - AudioPlayClip - AudioPlayName - AudioPlayTrack -
// the old names in ZelqObsolete.
#include <memory>
#include <string>

#include "audio/core/AudioHandler.h"
#include "audio/core/PlayingSound.h"
#include "engine/core/Math.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine {
class AudioClip;
}

namespace Zelq::Timeline {

using Engine::Timeline::FrameData;
using Engine::Timeline::PlayableContext;

// Starts its request when the timeline reaches the clip and stops it when the clip is left. It
// only acts on playback, never when the timeline is merely sampled.
class AudioPlayBehaviour : public Engine::Timeline::PlayableBehaviour {
public:
    Audio::AudioHandler stream;   // the clip's request: clips, loop and volume authored with it
    Audio::PlayingSound playing;  // the running sound, or inert

    void OnBehaviourPlay(const FrameData& info) override;
    void OnBehaviourPause(const FrameData& info) override;
    void PrepareFrame(const FrameData& info) override;
};

class AudioPlayAsset : public Engine::Timeline::PlayableAsset {
public:
    AudioPlayAsset() : audio(std::make_shared<AudioPlayBehaviour>()) {}
    std::shared_ptr<AudioPlayBehaviour> audio;  // the behaviour template each run copies
    double total_duration = 0;                  // seconds, computed when the playable is made

    std::unique_ptr<Engine::Timeline::PlayableBehaviour> CreatePlayable(const PlayableContext& context) override;
    [[nodiscard]] double duration() const override;
    // Clip-in, speed and blending (28); looping too (29) when the request loops.
    [[nodiscard]] int clipCaps() const override;

    // Seconds: the clip's frames over its frequency.
    static double CalculateDuration(const Engine::AudioClip& clip);
    // The pitch that plays `clip` in `required_duration` seconds.
    static double CalculatePitch(const Engine::AudioClip& clip, double required_duration);

protected:
    [[nodiscard]] Audio::AudioHandler& request() { return audio->stream; }
};

class AudioPlayClip : public AudioPlayAsset {
public:
    static constexpr const char* displayName = "Audio Clip";
    std::shared_ptr<Engine::AudioClip> clip;

    void RefreshState();
    std::unique_ptr<Engine::Timeline::PlayableBehaviour> CreatePlayable(const PlayableContext& context) override;
    [[nodiscard]] std::string ToString() const override;
};

class AudioPlayName : public AudioPlayAsset {
public:
    static constexpr const char* displayName = "Audio In Resources";
    static constexpr float MIN_STRETCH = 0.85f;  // pitch limits when a voice is fitted to its timed length
    static constexpr float MAX_STRETCH = 1.15f;
    std::string clipName;
    double standard_duration = 0;  // seconds the voice was timed for
    bool allow_stretching = false;

    static std::shared_ptr<Engine::AudioClip> GetClip(const std::string& clipName);
    std::unique_ptr<Engine::Timeline::PlayableBehaviour> CreatePlayable(const PlayableContext& context) override;
    void SetStretching(const Engine::AudioClip& clip);
    [[nodiscard]] std::string ToString() const override;
};

// Marks a track behaviour that blends nothing of its own.
class BlanderTrackBehaviour : public Engine::Timeline::PlayableBehaviour {};

class AudioPlayTrack : public Engine::Timeline::TrackAsset {
public:
    static constexpr Engine::Color trackColor{0.66f, 0.12f, 0.77f};  // in authoring tools

    AudioPlayTrack() : blenderBehaviour(std::make_shared<BlanderTrackBehaviour>()) {}
    explicit AudioPlayTrack(std::string trackName)
        : TrackAsset(std::move(trackName)), blenderBehaviour(std::make_shared<BlanderTrackBehaviour>()) {}

    int group = 0;  // audio group index
    bool allowDuplicate = true;
    std::string mixerGroup;
    std::shared_ptr<BlanderTrackBehaviour> blenderBehaviour;

    [[nodiscard]] bool IsCompatible(const Engine::Timeline::PlayableAsset& asset) const override;
    // Refreshes every clip's request from the track's settings.
    void OnEnable(const Engine::Timeline::TimelineAsset& timeline) override;
    void RefreshTrack(const Engine::Timeline::TimelineAsset& timeline);
    void RefreshClip(Engine::Timeline::TimelineClip& clip, const Engine::Timeline::TimelineAsset& timeline);
    void ResetName();
    void RefreshName() {}
};

}  // namespace Zelq::Timeline

// The old names, kept so old timelines still load.
namespace ZelqObsolete {
class [[deprecated("use Zelq::Timeline::AudioPlayClip")]] AudioPlayClip : public Zelq::Timeline::AudioPlayClip{};
class [[deprecated("use Zelq::Timeline::AudioPlayName")]] AudioPlayName : public Zelq::Timeline::AudioPlayName{};
class [[deprecated("use Zelq::Timeline::AudioPlayTrack")]] AudioPlayTrack : public Zelq::Timeline::AudioPlayTrack {
public:
    static constexpr Engine::Color trackColor{1.0f, 0.56f, 0.0f};
};
}  // namespace ZelqObsolete
