/*
 * Runs one audio source through a sound's life: set up, play, wait for the end, fade and stop.
 * Play copies the request onto the source and then starts one of two routines, WatchClip for a
 * single clip or PlaySequence for several. Both finish in CompleteStream, which calls Stop and
 * then the completion listeners. Stop is the common exit: it ends the tasks, clears the source and
 * raises the stop listeners. The playing flag guards both, so a sound ends once even when a
 * routine, a fade and a caller all try to end it.
 */
#include "audio/core/AudioStream.h"

#include <algorithm>
#include <cmath>

#include "audio/core/AudioHandler.h"
#include "audio/core/AudioStreamContainer.h"
#include "audio/core/AudioTasks.h"
#include "audio/core/PlayingSound.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Ascii.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/debug/CatchedException.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/settings/ZelqSettings.h"
#include "framework/utils/Utils.h"

namespace Zelq::Audio {
namespace {

// Rounding of the float steps must not leave a last, inaudible step before the target.
constexpr float VOLUME_EPSILON = 1e-5f;

using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;

// Below this a pitch cannot move the play position; lengths are then read at the clip's own speed.
constexpr float MIN_PITCH = 1e-4f;

// Gives the speed by which a clip length is divided: 2 and -2 both give 2, while 0 gives 1 and so
// avoids a division by zero.
float PitchDivisor(float pitch) {
    float p = std::fabs(pitch);
    return p >= MIN_PITCH ? p : 1.0f;
}

// The parameter keeps the stream alive during the wait. CompleteStream also stops the monitor
// task, which is this routine, so it has to stay the last step.
Engine::Routine WatchClip(std::shared_ptr<AudioStream> stream) {
    WaitForEndAudio wait{stream};
    co_await wait;
    stream->CompleteStream();
}

Engine::Routine FadeVolume(std::shared_ptr<AudioStream> stream, float duration, float target, Engine::Action callback) {
    const float rate = std::fabs(stream->volume_self - target) / duration;
    for (;;) {
        // An exact comparison works here because the last step assigns the target itself instead
        // of adding up to it.
        if (stream->volume_self == target) {
            // The handle is emptied before the callback, since the callback may be Stop, which
            // would otherwise stop the very routine that is calling it.
            stream->smooth_volume_change_action = {};
            if (callback) callback();
            co_return;
        }
        // A source that plays on through a listener pause fades in unscaled time, so the fade
        // still ends when the time scale is 0.
        const bool realtime = stream->src && stream->src->ignoreListenerPause();
        const float step = rate * (realtime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime());
        float v = stream->volume_self;
        // With 0.05 left and a step of 0.1 the volume lands on the target instead of passing it
        // and swinging back.
        if (std::fabs(v - target) <= step + VOLUME_EPSILON) v = target;
        else v += target > v ? step : -step;
        stream->SetVolume(v);
        co_await Engine::NextFrame();
    }
}

// The position lives in the sequence object, so SetLoops can change repeats while this runs. Two
// clips with intervals {1, 2, 3} give: wait 1, clip 0, wait 2, clip 1, wait 3, then the end of the
// pass. The last wait happens because index 2 is still inside the intervals although no clip is
// left.
Engine::Routine PlaySequence(std::shared_ptr<AudioSequenceStream> seq, std::shared_ptr<AudioStream> stream) {
    for (;;) {
        if (seq->delayNow && seq->index < static_cast<int>(seq->intervals.size())) {
            const float pause = seq->intervals[static_cast<size_t>(seq->index)];
            // Cleared before the wait, so that the next turn of the loop goes on to the clip at
            // the same index instead of pausing again.
            seq->delayNow = false;
            if (stream->src && stream->src->ignoreListenerPause()) co_await Engine::WaitRealtime(pause);
            else co_await Engine::Wait(pause);
            continue;
        }
        if (seq->index < static_cast<int>(seq->clips.size())) {
            const auto& clip = seq->clips[static_cast<size_t>(seq->index)];
            // The source is tested for every clip because it may have been destroyed during a
            // wait. A missing clip costs one frame, after its pause.
            if (clip && stream->src) {
                Engine::AudioSource* src = stream->src.Get();
                src->SetClip(clip);
                src->SetTime(0.0f);
                src->Play();
                WaitForEndAudio wait{stream};
                co_await wait;
            } else {
                co_await Engine::NextFrame();
            }
            seq->delayNow = true;
            ++seq->index;
            continue;
        }
        // Tested after a pass, so 0 and 1 both play once. With 3 the count goes to 2 and then 1,
        // and the third pass is the last.
        if (seq->repeats == 0 || seq->repeats == 1) {
            // Stop drops the stream's reference to the sequence in here; the routine's own
            // parameter keeps the object alive until it returns.
            stream->CompleteStream();
            co_return;
        }
        if (seq->repeats > 0) --seq->repeats;  // negative: endless
        seq->index = 0;
        seq->delayNow = true;
        // Gives up at least one frame per pass, so an endless sequence with nothing to wait for
        // cannot spin within a single step.
        co_await Engine::NextFrame();
    }
}

}  // namespace

// ---- AudioStream ---------------------------------------------------------------------------------

std::shared_ptr<AudioStream> AudioStream::Create(Engine::AudioSource* source, AudioStreamContainer* group) {
    // The Private tag lets make_shared reach a public constructor while keeping outside code from
    // using it. Binding comes afterwards because the group needs the shared pointer.
    auto stream = std::make_shared<AudioStream>(Private{}, source, group);
    if (group) group->BindStream(stream);
    return stream;
}

AudioStream::AudioStream(Private, Engine::AudioSource* source, AudioStreamContainer* group) : src(source), container(group) {
    if (source) source->SetPlayOnAwake(false);
}

// Every task of the stream co-owns it, so none is left running when it goes.
AudioStream::~AudioStream() = default;

// A source that ignores the listener pause is left at its own pitch. Otherwise, in a group that
// handles the time scale, a pitch of 1.2 at time scale 0.5 gives 0.6.
float AudioStream::SourcePitch() const {
    const bool scaled = container && container->handle_time_scale && src && !src->ignoreListenerPause();
    return scaled ? Engine::Time::timeScale() * pitch_self : pitch_self;
}

PlayingSound AudioStream::Play(AudioHandler& handler, bool firstOnly) {
    Engine::AudioSource* source = src.Get();
    if (!source) {
        ZelqDebugExtensions::Error(ZelqDebug::Audio, "Play is called on null AudioSource");
        return PlayingSound::Empty();
    }
    // A fade left over from a stop of the idle stream must not reach the new sound.
    Tasks::Stop(smooth_volume_change_action);

    // The new request's listeners replace those of the previous sound.
    OnComplete = handler.complete_action;
    if (Engine::Application::isEditor() && handler.repeats < 0 && !OnComplete.empty())
        ZelqDebugExtensions::Error(ZelqDebug::Audio, wrongOnCompleteSubscribe);
    OnStop.Clear();
    for (const auto& call : handler.stop_action.calls()) OnStop += call;

    // Must come before SetPitch, because SourcePitch reads this flag to decide whether the time
    // scale applies.
    source->SetIgnoreListenerPause(handler.ignore_pause);
    source->SetOutputAudioMixerGroup(handler.mixer_group);
    SetPitch(handler.pitch);
    // Only the group's mute counts here, as the stream's own mute is reset for each new sound.
    source->SetMute(container && container->mute);

    // Has to be set before a routine starts: one may finish in its first step, and CompleteStream
    // does nothing while this is false.
    playing = true;
    paused = false;
    mute_self = false;
    SetVolume(handler.volume);

    auto self = shared_from_this();
    if (firstOnly) {
        // Relies on at least one clip being there; InternalStart returns before this point when
        // the list is empty.
        const auto& clip = handler.audio_clips.front();
        source->SetLoop(handler.loop);
        source->SetClip(clip);
        float position = 0.0f;
        // Wraps a start beyond the end: 7 s into a 3 s clip begins at 1 s. The length test keeps
        // fmod from dividing by zero.
        if (handler.start_time > 0.0f && clip && clip->length() > 0.0f) position = std::fmod(handler.start_time, clip->length());
        source->SetTime(position);
        source->Play();
        // Started after the source plays, because the wait would take a silent source at position
        // 0 for a finished one. Without the monitor the sound ends only through a stop call.
        if (!handler.loop && handler.managed_call_stop) StartSoundStopMonitor();
        LogClip("Play");
    } else {
        // A looping source would never reach its end, and the sequence would hang on its first
        // clip.
        source->SetLoop(false);
        source->SetTime(0.0f);
        auto seq = std::make_shared<AudioSequenceStream>(self, handler);
        // Stored before the routine begins, so that a Stop during the first step finds the
        // sequence and drops it.
        sequence_playing = seq;
        if (ZelqDebugExtensions::IsEnabled(ZelqDebug::Audio)) {
            std::vector<std::string> names;
            for (const auto& c : handler.audio_clips) names.push_back(c ? c->name() : "null");
            ZelqDebugExtensions::Log(ZelqDebug::Audio, "Playing sequence " + Utils::ConvertToString(names));
        }
        AudioSequenceStream::Begin(seq);
    }
    return PlayingSound(self);
}

// Keeps the sound's own share apart from the group's: own 0.5 in a group at 0.5 with multiplier
// 0.8 puts 0.2 on the source.
void AudioStream::SetVolume(float volume) {
    volume_self = volume;
    if (auto* s = src.Get()) {
        const float group = container ? container->volume * container->group_settings.volume_multiplier : 1.0f;
        s->SetVolume(group * volume);
    }
}

void AudioStream::SetMute(bool mute) {
    mute_self = mute;
    if (auto* s = src.Get()) s->SetMute(mute || (container && container->mute));
}

void AudioStream::SetPitch(float pitch) {
    pitch_self = pitch;
    if (auto* s = src.Get()) s->SetPitch(SourcePitch());
}

// On a sequence the count includes the pass in progress: 2 means this one and one more. A single
// clip can only be switched between looping and ending.
void AudioStream::SetLoops(int repetitions) {
    Engine::AudioSource* s = src.Get();
    if (sequence_playing) {
        if (s) s->SetLoop(false);
        sequence_playing->repeats = repetitions;
        return;
    }
    if (repetitions == 0 || repetitions == 1) {
        if (s) s->SetLoop(false);
        // A clip that was looping has no watch, so one is needed now for it to complete at its
        // end.
        StartSoundStopMonitor();
    } else if (repetitions >= 2) {
        if (s) s->SetLoop(false);
        LogClip("Set repetitions not supported for started single play. Try set number of repetitions before Start playback.",
                true);
    } else {
        if (s) s->SetLoop(true);
        // An endless sound has no natural end to watch for.
        KillSoundStopMonitor();
    }
}

void AudioStream::SetOutputMixerGroup(std::string group) {
    if (auto* s = src.Get()) s->SetOutputAudioMixerGroup(std::move(group));
}

float AudioStream::GetTimeLeft() const {
    if (!playing) return 0.1f;
    if (sequence_playing) return std::max(sequence_playing->length, 0.0f);
    const Engine::AudioSource* s = src.Get();
    if (!s || !s->clip()) return 0.1f;
    return std::max(s->clip()->length() / PitchDivisor(pitch_self) - s->time(), 0.0f);
}

float AudioStream::GetLength() const {
    if (sequence_playing) return sequence_playing->length;
    const Engine::AudioSource* s = src.Get();
    if (!s || !s->clip()) return 0.0f;
    return s->clip()->length() / PitchDivisor(pitch_self);
}

// The whole-sequence search also matches clips already played or still to come. Without it only
// the clip on the source counts, which during a pause is the one just played.
bool AudioStream::IsPlayingClip(std::string_view clip_name, bool searchInWholeSequence) const {
    if (!playing) return false;
    if (searchInWholeSequence && sequence_playing) {
        for (const auto& c : sequence_playing->clips)
            if (c && Engine::Ascii::EqualsIgnoreCase(c->name(), clip_name)) return true;
        return false;
    }
    const Engine::AudioSource* s = src.Get();
    return s && s->clip() && Engine::Ascii::EqualsIgnoreCase(s->clip()->name(), clip_name);
}

std::string AudioStream::GetClipName() const {
    const Engine::AudioSource* s = src.Get();
    return s && s->clip() ? s->clip()->name() : std::string();
}

bool AudioStream::IsAttachedTo(const Engine::GameObject* obj) const {
    const Engine::AudioSource* s = src.Get();
    return s && obj && s->gameObject() == obj;
}

bool AudioStream::IsPooled() const { return container && IsAttachedTo(container->src_parent.Get()); }

void AudioStream::StartSoundStopMonitor() {
    // Keeps to one watch per sound, since SetLoops may ask for it again.
    if (Tasks::IsRunning(sound_stop_monitor)) return;
    Engine::Routine r = WatchClip(shared_from_this());
    Engine::RoutineHandle h = Tasks::Start(std::move(r));
    // The watch may have ended inside its first step (the sound could not play).
    if (Engine::IsRunning(h)) sound_stop_monitor = h;
}

void AudioStream::KillSoundStopMonitor() { Tasks::Stop(sound_stop_monitor); }

// Starting a fade ends the one before it, whose callback is then never called. When the volume
// already equals the target, the callback runs before this method returns.
void AudioStream::SetSmoothVolume(float duration, float target, Engine::Action callback) {
    Tasks::Stop(smooth_volume_change_action);
    if (duration > 0.0f) {
        Engine::Routine r = FadeVolume(shared_from_this(), duration, std::clamp(target, 0.0f, 1.0f), std::move(callback));
        Engine::RoutineHandle h = Tasks::Start(std::move(r));
        if (Engine::IsRunning(h)) smooth_volume_change_action = h;
    } else {
        SetVolume(target);
        if (callback) callback();
    }
}

void AudioStream::Stop(float fade_duration) {
    // Nothing plays: a fade would only outlive the stop and reach the next sound of this stream.
    if (!playing) return;
    Engine::AudioSource* s = src.Get();
    if (!s) {
        Stop();
        return;
    }
    // A fade must not outlast the sound: 5 s asked with 2 s left becomes 2 s. A looping source has
    // no end to respect and gets the full time.
    if (!s->loop()) fade_duration = std::min(fade_duration, GetTimeLeft());
    std::weak_ptr<AudioStream> weak = weak_from_this();
    // The sound counts as playing until the fade is over; the real stop, with its listeners, comes
    // from this callback.
    SetSmoothVolume(fade_duration, 0.0f, Engine::Action([weak] {
                        if (auto st = weak.lock()) st->Stop();
                    }));
}

// Brings the stream back to idle before the listeners run, so one that calls Stop again returns at
// the first test. Calling it on an idle stream does nothing.
void AudioStream::Stop() {
    if (!playing) return;
    auto self = shared_from_this();  // a stream on a caller's own source may leave its group here
    Tasks::Stop(smooth_volume_change_action);
    if (sequence_playing) {
        sequence_playing->Kill();
        sequence_playing.reset();
    }
    // A stream on a caller's own source leaves the list here, while pooled ones stay for reuse.
    if (container && !IsPooled()) container->UnbindStream(this);
    KillSoundStopMonitor();
    playing = false;
    paused = false;
    if (Engine::AudioSource* s = src.Get()) {
        LogClip("Stopped");
        s->Stop();
        s->SetClip(nullptr);
    } else {
        ZelqDebugExtensions::Log(ZelqDebug::Audio, "Stop is called on null AudioSource");
    }
    // Completion listeners are dropped uncalled, as a stop is not a natural end; CompleteStream
    // takes its copy beforehand.
    OnComplete.Clear();
    OnStop.InvokeAndClear();
}

void AudioStream::Pause(bool pause) {
    Engine::AudioSource* s = src.Get();
    if (!s) {
        ZelqDebugExtensions::Error(ZelqDebug::Audio, "Pause is called on null AudioSource");
        return;
    }
    if (!playing) {
        ZelqDebugExtensions::Error(ZelqDebug::Audio, "Pause is called on non-playing AudioStream");
        return;
    }
    // A repeated request for the same state does not reach the source.
    if (paused == pause) return;
    paused = pause;
    if (pause) s->Pause();
    else s->UnPause();
}

void AudioStream::CompleteStream() {
    if (!playing) return;
    auto self = shared_from_this();
    // Copied first because Stop clears the list. The listeners run after Stop, when the stream is
    // idle again.
    ActionChain taken = OnComplete;
    LogClip("Completed");
    Stop();
    try {
        // A standard exception from a listener is logged here instead of escaping into the routine
        // that ended the sound.
        taken.Invoke();
    } catch (const std::exception& e) {
        Utils::LogException(e, "Audio On Complete");
    }
}

// The argument takes the place of the whole group factor in SetVolume, so it must already include
// the multiplier for both to give the same loudness.
void AudioStream::OnGroupVolume(float volume) {
    if (auto* s = src.Get()) s->SetVolume(volume_self * volume);
}

void AudioStream::LogClip(std::string_view msg, bool error) const {
    // Errors are written whatever the settings say; ordinary messages need the debug setting.
    if (!error && !ZelqSettings::settings().audio_controller_debug) return;
    const Engine::AudioSource* s = src.Get();
    std::string line = "Audio: " + (s ? s->gameObject()->name() : std::string("source is missing")) + " [" + GetClipName() +
                       "] " + std::string(msg);
    if (error) Engine::Log::Error(line);
    else Engine::Log::Message(line);
}

// ---- AudioSequenceStream -------------------------------------------------------------------------

AudioSequenceStream::AudioSequenceStream(std::shared_ptr<AudioStream> owner, const AudioHandler& handler)
    : stream(owner),
      clips(handler.audio_clips),
      intervals(handler.intervals),
      length(handler.CalculateFullLength()),
      repeats(handler.repeats) {}

// The sequence refers to its stream weakly, since the stream owns it and two strong references
// would keep both alive. The routine holds both strongly while it runs.
void AudioSequenceStream::Begin(const std::shared_ptr<AudioSequenceStream>& seq) {
    auto owner = seq->stream.lock();
    if (!owner) return;
    Engine::Routine r = PlaySequence(seq, owner);
    Engine::RoutineHandle h = Tasks::Start(std::move(r));
    // A routine that has already finished leaves the task handle empty, so Kill has nothing to
    // stop.
    if (Engine::IsRunning(h)) seq->task = h;
}

void AudioSequenceStream::Kill() { Tasks::Stop(task); }

// ---- WaitForEndAudio -----------------------------------------------------------------------------

bool WaitForEndAudio::IsDone() const {
    // Also does work while it is asked: each check puts the current time scale on the source's
    // pitch, so slow motion reaches a clip that is already playing.
    auto s = stream.lock();
    if (!s) return true;
    Engine::AudioSource* source = s->src.Get();
    if (!source) return true;
    if (s->container && s->container->handle_time_scale && !source->ignoreListenerPause())
        source->SetPitch(s->pitch_self * Engine::Time::timeScale());
    // A source paused midway is not playing but has a position other than 0. The paused flag
    // covers a pause at position 0, which would otherwise look like the end.
    return !(source->isPlaying() || source->timeSamples() != 0 || s->paused);
}

}  // namespace Zelq::Audio
