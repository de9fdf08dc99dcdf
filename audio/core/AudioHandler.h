#pragma once
// A sound request: the clips to play and every setting of one playback until it is started. Its
// setters return the request, so a call site reads as one chain ending in a start:
//
//   AudioControllerBase::Play({"Hello"}).Group(1).Volume(0.8f).OnComplete(next).Start();
//
// The start decides whether the sound may play (scene-change block), applies the duplicate rule
// and the group's solo rule, and picks a stream. After the start the live setters forward to the
// sound handle; the others refuse with an error until the sound has ended.
#include <memory>
#include <string>
#include <vector>

#include "audio/core/ActionChain.h"
#include "audio/core/PlayingSound.h"
#include "engine/core/Delegate.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Zelq::Audio {

using ClipList = std::vector<std::shared_ptr<Engine::AudioClip>>;

class AudioHandler {
public:
    AudioHandler() = default;  // no clips (authored data fills them)
    explicit AudioHandler(ClipList clips) : audio_clips(std::move(clips)) {}

    // ---- Setters allowed only before the start ----
    AudioHandler& Group(int index);
    AudioHandler& LikeVoice();
    AudioHandler& LikeMusic();
    AudioHandler& AllowDuplicate(bool duplicates_allowed);
    AudioHandler& IgnorePause(bool ignore_pause);
    AudioHandler& SetIgnorePause(bool ignore_pause = false) { return IgnorePause(ignore_pause); }
    // Pause before clip i, in seconds; an element at index = number of clips is the pause after the last.
    AudioHandler& Intervals(std::vector<float> intervals);
    AudioHandler& SetIntervals(std::vector<float> intervals) { return Intervals(std::move(intervals)); }
    // Adds element by element over the shorter length to intervals already set; else sets them.
    AudioHandler& AddIntervals(const std::vector<float>& intervals);
    AudioHandler& StartTime(float start_time);  // seconds into a single clip

    // ---- Setters that also act on a started sound ----
    AudioHandler& Volume(float volume);  // a negative value is taken as 1
    AudioHandler& SetVolume(float volume = 1.0f) { return Volume(volume); }
    AudioHandler& Loop(bool loop);
    AudioHandler& SetLoop(bool loop = false) { return Loop(loop); }
    // Plays of a sequence: 0 and 1 once, a negative number endlessly.
    AudioHandler& Loops(int repetitions);
    AudioHandler& Pitch(float pitch);
    AudioHandler& SetPitch(float pitch = 1.0f) { return Pitch(pitch); }
    AudioHandler& MixerGroup(std::string group);
    AudioHandler& SetMixerGroup(std::string group) { return MixerGroup(std::move(group)); }
    AudioHandler& OnComplete(const Engine::Action& action);
    AudioHandler& OnStop(const Engine::Action& action);
    // A caller's own source is given to Start instead.
    AudioHandler& Source(Engine::AudioSource*) { return *this; }

    // ---- Readers ----
    [[nodiscard]] bool Loop() const { return loop; }
    [[nodiscard]] float Pitch() const { return pitch; }
    [[nodiscard]] float Volume() const { return volume; }
    [[nodiscard]] bool isSoundStarted() const;

    // ---- Starting ----
    PlayingSound Start() { return InternalStart(nullptr); }
    PlayingSound Play() { return InternalStart(nullptr); }
    // On the caller's own source (null counts as none: a pooled stream).
    PlayingSound Start(Engine::AudioSource* source) { return InternalStart(source); }
    PlayingSound Play(Engine::AudioSource* source) { return InternalStart(source); }
    // Starts when not started; the handle either way.
    PlayingSound Playing();
    PlayingSound Wait() { return Playing(); }
    // A voice with a talking animation: called with true now and with false when the voice completes.
    // None when the voice group is muted.
    PlayingSound StartPhrase(const Engine::Delegate<bool>& animation_action);
    void DisableManagedStopCall() { managed_call_stop = false; }
    void DisableWarning() { start_call_stack.clear(); }
    // Expected length in seconds; the pause after the last clip is not counted.
    [[nodiscard]] float CalculateFullLength() const;
    // Started: the seconds left; otherwise starts and gives the new sound's length (0.1 when nothing plays).
    explicit operator float();

    // ---- Fields, public as the stream and the timeline read them ----
    bool loop = false;
    float volume = 1.0f;
    int stream_group_id = 0;
    bool duplicates_allowed = true;
    bool ignore_pause = false;
    bool managed_call_stop = true;
    int repeats = 0;
    float pitch = 1.0f;
    float start_time = 0.0f;       // seconds
    std::vector<float> intervals;  // empty: none
    std::string mixer_group;
    ActionChain complete_action;
    ActionChain stop_action;
    ClipList audio_clips;
    PlayingSound playingSound;
    std::string start_call_stack;  // no call stacks are kept in this build

private:
    bool CheckAllowSetBefore(const char* variable_name) const;
    PlayingSound InternalStart(Engine::AudioSource* source);
};

}  // namespace Zelq::Audio
