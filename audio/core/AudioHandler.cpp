/*
 * Collects the settings of one sound and turns them into a playing stream. Until the sound runs,
 * setters write to fields; afterwards the live ones go to the handle in playingSound, and
 * isSoundStarted makes that choice each time. InternalStart is where the fields are used: it ends
 * early with an empty handle, joins a sound that already plays, or hands the whole request to
 * AudioStream::Play. The other ways to start, such as Playing and the float conversion, end up
 * there too.
 */
#include "audio/core/AudioHandler.h"

#include <algorithm>
#include <cmath>

#include "audio/core/AudioControllerBase.h"
#include "audio/core/AudioStream.h"
#include "audio/core/AudioStreamContainer.h"
#include "audio/core/AudioTasks.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/services/NextFrameCall.h"

namespace Zelq::Audio {
namespace {
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;

// A pitch that cannot move the play position leaves lengths at the clip's own speed.
float PitchDivisor(float pitch) {
    // The sign is dropped because playing backwards takes as long as forwards: -2 gives 2, so a 6
    // s clip counts as 3 s, while 0 gives 1.
    float p = std::fabs(pitch);
    return p >= 1e-4f ? p : 1.0f;
}
}  // namespace

// IsLive has to be tested first, as stream() is dereferenced right after it.
bool AudioHandler::isSoundStarted() const { return playingSound.IsLive() && playingSound.stream()->playing; }

// False means the caller must leave its field alone; the error is logged here, and the setter
// still returns the request so the chain goes on.
bool AudioHandler::CheckAllowSetBefore(const char* variable_name) const {
    if (!isSoundStarted()) return true;
    ZelqDebugExtensions::Error(ZelqDebug::Audio, std::string("Can't be changed ") + variable_name + " after start");
    return false;
}

// ---- Before the start ------------------------------------------------------------------------------

AudioHandler& AudioHandler::Group(int index) {
    if (CheckAllowSetBefore("Group")) stream_group_id = index;
    return *this;
}
AudioHandler& AudioHandler::LikeVoice() { return Group(AudioGroupSettings::VOICE); }
AudioHandler& AudioHandler::LikeMusic() { return Group(AudioGroupSettings::MUSIC); }

AudioHandler& AudioHandler::AllowDuplicate(bool allowed) {
    if (CheckAllowSetBefore("AllowDuplicate")) duplicates_allowed = allowed;
    return *this;
}

AudioHandler& AudioHandler::IgnorePause(bool ignore) {
    if (CheckAllowSetBefore("Ignore Pause")) ignore_pause = ignore;
    return *this;
}

AudioHandler& AudioHandler::Intervals(std::vector<float> values) {
    if (CheckAllowSetBefore("Intervals")) intervals = std::move(values);
    return *this;
}

AudioHandler& AudioHandler::AddIntervals(const std::vector<float>& values) {
    // The empty test comes first, so adding nothing to a started sound logs no error.
    if (values.empty() || !CheckAllowSetBefore("Intervals")) return *this;
    if (!intervals.empty()) {
        // Surplus values are dropped: {1, 2} plus {0.5, 0.5, 3} gives {1.5, 2.5}.
        const size_t n = std::min(intervals.size(), values.size());
        for (size_t i = 0; i < n; ++i) intervals[i] += values[i];
    } else {
        intervals = values;
    }
    return *this;
}

AudioHandler& AudioHandler::StartTime(float seconds) {
    if (CheckAllowSetBefore("StartTime")) start_time = seconds;
    return *this;
}

// ---- Before and after the start --------------------------------------------------------------------

AudioHandler& AudioHandler::Volume(float value) {
    if (isSoundStarted()) playingSound.Volume(value);
    else volume = value < 0.0f ? 1.0f : value;
    return *this;
}

AudioHandler& AudioHandler::Loop(bool value) {
    if (isSoundStarted()) {
        playingSound.Loop(value);
    } else {
        // Both fields are set together because a single clip reads loop and a sequence reads
        // repeats.
        loop = value;
        repeats = value ? -1 : 0;
    }
    return *this;
}

AudioHandler& AudioHandler::Loops(int repetitions) {
    if (isSoundStarted()) {
        playingSound.Loops(repetitions);
    } else {
        // Loops(3) leaves loop off, and InternalStart then plays even a single clip as a sequence,
        // since only that path can count passes.
        loop = repetitions < 0;
        repeats = repetitions;
    }
    return *this;
}

AudioHandler& AudioHandler::Pitch(float value) {
    if (isSoundStarted()) playingSound.Pitch(value);
    else pitch = value;
    return *this;
}

AudioHandler& AudioHandler::MixerGroup(std::string group) {
    if (isSoundStarted()) playingSound.MixerGroup(std::move(group));
    else mixer_group = std::move(group);
    return *this;
}

AudioHandler& AudioHandler::OnComplete(const Engine::Action& action) {
    if (isSoundStarted()) playingSound.OnComplete(action);
    else complete_action.Add(action);
    return *this;
}

AudioHandler& AudioHandler::OnStop(const Engine::Action& action) {
    if (isSoundStarted()) playingSound.OnStop(action);
    else stop_action.Add(action);
    return *this;
}

// ---- Starting --------------------------------------------------------------------------------------

PlayingSound AudioHandler::InternalStart(Engine::AudioSource* source) {
    start_call_stack.clear();
    if (audio_clips.empty()) {
        // Chains of voices go on when a voice is missing.
        if (!complete_action.empty()) NextFrameCall::Add(complete_action.AsAction());
        if (!stop_action.empty()) NextFrameCall::Add(stop_action.AsAction());
        playingSound = PlayingSound::Empty();
        return playingSound;
    }
    // A refused start passes on the stop listeners alone; completion listeners are not called, as
    // nothing was played through.
    if (!AudioControllerBase::IsValidPlay()) {
        if (!stop_action.empty()) Tasks::InvokeInActiveScene(stop_action.AsAction(), 1.0f);
        playingSound = PlayingSound::Empty();
        return playingSound;
    }
    AudioStreamContainer* group = AudioControllerBase::GetGroup(stream_group_id);
    if (!group) {
        playingSound = PlayingSound::Empty();
        return playingSound;
    }
    // Only the first clip's name is looked up. On a match no new stream is taken: the running
    // sound gets this request's listeners, volume, pitch, mixer group and looping, while its
    // intervals and start time are not applied.
    if (!duplicates_allowed && audio_clips.front()) {
        PlayingSound playing = group->GetPlaying(audio_clips.front()->name());
        if (playing.IsLive()) {
            for (const auto& call : complete_action.calls()) playing.OnComplete(call);
            for (const auto& call : stop_action.calls()) playing.OnStop(call);
            playing.Volume(volume).Pitch(pitch).MixerGroup(mixer_group);
            // A running single clip can only loop or not, so it gets the flag; a count of 2 or
            // more makes sense for a sequence alone.
            if (playing.IsSequence()) playing.Loops(repeats);
            else playing.Loop(loop);
            playingSound = playing;
            return playingSound;
        }
    }
    group->OnPrepareNewSound();
    std::shared_ptr<AudioStream> stream = source ? AudioStream::Create(source, group) : group->GetEmpty();
    // One clip with repeats of -1, 0 or 1 and no intervals plays directly on the source, looped by
    // the source itself if asked. A second clip, a pause or repeats of 2 needs the sequence
    // routine.
    const bool firstOnly = audio_clips.size() <= 1 && repeats <= 1 && intervals.empty();
    playingSound = stream->Play(*this, firstOnly);
    complete_action.Clear();  // they belong to the stream now
    return playingSound;
}

PlayingSound AudioHandler::Playing() {
    if (!isSoundStarted()) Start();
    return playingSound;
}

PlayingSound AudioHandler::StartPhrase(const Engine::Delegate<bool>& animation_action) {
    // Replaces a group chosen earlier in the chain. It is skipped once the sound runs, because
    // Group would then log an error.
    if (!isSoundStarted()) LikeVoice();
    if (AudioStreamContainer* group = AudioControllerBase::GetGroup(stream_group_id); group && group->IsMuted()) return {};
    if (animation_action) {
        // True is sent before the start because a sound that cannot play may complete inside it,
        // and false has to come last.
        animation_action(true);
        OnComplete(Engine::Action([animation_action] { animation_action(false); }));
    }
    return Playing();
}

// Covers one pass, whatever repeats says. Clips of 2 s and 3 s with intervals {0.5, 1} at pitch 1
// give 0.1 + 2.5 + 4 = 6.6 s, plus one frame time per clip. The pause before a null clip is
// carried over to the next real one.
float AudioHandler::CalculateFullLength() const {
    if (audio_clips.empty()) return 0.1f;
    float length = 0.1f, pending = 0.0f;
    const float divisor = PitchDivisor(pitch);
    for (size_t i = 0; i < audio_clips.size(); ++i) {
        if (i < intervals.size()) pending += intervals[i];
        if (audio_clips[i]) {
            length += Engine::Time::deltaTime() + pending + audio_clips[i]->length() / divisor;
            pending = 0.0f;
        }
    }
    return length + pending;
}

AudioHandler::operator float() {
    if (isSoundStarted()) return playingSound.TimeLeft();
    Start();
    // Checked again because the start may have been refused or the sound may have ended at once.
    return isSoundStarted() ? playingSound.stream()->GetLength() : 0.1f;
}

}  // namespace Zelq::Audio
