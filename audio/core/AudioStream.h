#pragma once
// One engine audio source playing one request at a time: a single clip (looping or not) or a
// sequence of clips with pauses and repetitions. The stream keeps the sound's own volume, mute
// and pitch on top of its group's, watches a single clip until it ends, fades, and raises the
// completion and stop listeners. Streams are pooled per group and reused, never destroyed.
//
// Index: AudioStream | AudioSequenceStream | WaitForEndAudio.
// Ownership: a group holds its streams (shared); live sound handles and the stream's own tasks
// co-own a stream while they use it, so a stream on a caller's own source that left its group on
// stop lives until its last handle lets go.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/core/ActionChain.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "framework/events/SafeEvent.h"

namespace Engine {
class AudioClip;
}

namespace Zelq::Audio {

class AudioHandler;
class AudioStreamContainer;
class AudioSequenceStream;
class PlayingSound;

class AudioStream : public std::enable_shared_from_this<AudioStream> {
    struct Private {};

public:
    static constexpr const char* wrongOnCompleteSubscribe =
        "You are trying to add a listener to the OnComplete event, while the sound is in the loop. Under these "
        "conditions, the event will never be triggered.\n"
        "You can use the Onstop event that will be triggered when sound is interrupted.\n"
        "The subscription will still be successful if you are confident that you are doing.";

    // Makes a stream on `source` and appends it to the group's list. Automatic play is switched off.
    static std::shared_ptr<AudioStream> Create(Engine::AudioSource* source, AudioStreamContainer* group);
    AudioStream(Private, Engine::AudioSource* source, AudioStreamContainer* group);
    AudioStream(const AudioStream&) = delete;  // handles and tasks refer to one stream by pointer
    AudioStream& operator=(const AudioStream&) = delete;
    ~AudioStream();

    Engine::Ref<Engine::AudioSource> src;
    AudioStreamContainer* container = nullptr;  // the group; groups live for the whole run
    bool playing = false;                       // holds a sound, paused or not
    bool paused = false;
    bool mute_self = false;
    float volume_self = 1.0f;
    float pitch_self = 1.0f;
    ActionChain OnComplete;            // the current sound's completion listeners
    SafeEvent<Engine::Action> OnStop;  // its stop listeners, the handles' own release included
    std::shared_ptr<AudioSequenceStream> sequence_playing;
    Engine::RoutineHandle sound_stop_monitor;
    Engine::RoutineHandle smooth_volume_change_action;

    // True while the stream's source exists.
    explicit operator bool() const { return static_cast<bool>(src); }

    PlayingSound Play(AudioHandler& handler, bool firstOnly);
    void SetVolume(float volume);  // own volume; the source gets group volume × multiplier × volume
    void SetMute(bool mute);       // own mute; the source is muted when this or the group's mute is on
    void SetPitch(float pitch);    // own pitch; times the time scale when the group handles it
    void SetLoops(int repetitions);
    void SetOutputMixerGroup(std::string group);

    // Seconds still to play: 0.1 when idle; a sequence's whole length; a single clip's remaining
    // part at its own pitch (a pitch of 0 or less counts as 1: the source holds still, so the time
    // left would otherwise be endless or negative). Never below 0.
    [[nodiscard]] float GetTimeLeft() const;
    // A sequence's length; 0 without a clip; else clip length ÷ |pitch| (a pitch of 0 counts as 1).
    [[nodiscard]] float GetLength() const;
    [[nodiscard]] bool IsSequence() const { return sequence_playing != nullptr; }
    // Names compared ordinally, ignoring case.
    [[nodiscard]] bool IsPlayingClip(std::string_view clip_name, bool searchInWholeSequence) const;
    [[nodiscard]] std::string GetClipName() const;
    [[nodiscard]] bool IsAttachedTo(const Engine::GameObject* obj) const;
    [[nodiscard]] bool IsPooled() const;  // the source sits on the group's holder object

    void StartSoundStopMonitor();
    void KillSoundStopMonitor();
    // Fades the own volume to `target` (clamped to 0..1) over `duration` seconds, then calls
    // `callback`; 0 or less sets the volume (unclamped) and calls it at once.
    void SetSmoothVolume(float duration, float target, Engine::Action callback);
    void Stop(float fade_duration);
    void Stop();
    void Pause(bool pause);
    void CompleteStream();  // the natural end: stop listeners first, then completion listeners
    void OnGroupVolume(float volume);
    void LogClip(std::string_view msg, bool error = false) const;

    // The pitch the source should have now.
    [[nodiscard]] float SourcePitch() const;
};

// The wait-and-resume routine of a sequence: pause 0, clip 0, pause 1, clip 1, ..., the pause after
// the last clip, then the next pass; `repeats` of 0 or 1 play once, a negative number endlessly.
class AudioSequenceStream {
public:
    AudioSequenceStream(std::shared_ptr<AudioStream> stream, const AudioHandler& handler);
    // Starts the routine of `seq` on the persistent host; its first step runs at once.
    static void Begin(const std::shared_ptr<AudioSequenceStream>& seq);
    void Reset() {
        index = 0;
        delayNow = true;
    }
    void Kill();

    std::weak_ptr<AudioStream> stream;
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    std::vector<float> intervals;
    float length = 0;  // seconds, the request's full length
    int repeats = 0;
    int index = 0;
    bool delayNow = true;
    Engine::RoutineHandle task;
};

// Done once the stream's source has stopped and stands at position 0 (a paused source keeps its
// position, and a paused stream keeps the wait alive), or once the source is gone.
struct WaitForEndAudio {
    std::weak_ptr<AudioStream> stream;
    [[nodiscard]] bool IsDone() const;
};

}  // namespace Zelq::Audio
