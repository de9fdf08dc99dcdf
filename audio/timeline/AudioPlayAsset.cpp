/*
 * Turns timeline clips into requests to the audio core and ties each sound to its clip's time
 * span. The track first writes its group, mixer, start offset and pitch into the asset's template
 * behaviour. CreatePlayable then fills in the audio clips and copies that template, so settings
 * must be in place before it runs. The copy starts the sound when its clip begins, scales the
 * volume by the blend weight in each frame, and stops the sound when the clip is left.
 */
#include "audio/timeline/AudioPlayAsset.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <typeinfo>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "framework/debug/CatchedException.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/settings/AudioGroupSettings.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq::Timeline {

using Engine::Timeline::FrameEvaluation;

// ---- AudioPlayBehaviour -----------------------------------------------------------------------

void AudioPlayBehaviour::OnBehaviourPlay(const FrameData& info) {
    if (info.evaluationType != FrameEvaluation::Playback) return;
    // The clip's end stops the sound, not the stream's own watcher.
    stream.DisableManagedStopCall();
    playing = stream.Start();
}

void AudioPlayBehaviour::OnBehaviourPause(const FrameData& info) {
    if (info.evaluationType != FrameEvaluation::Playback) return;
    // The sound may have ended by itself or never started, so the handle is tested first.
    // Replacing it afterwards keeps later frames from touching an old sound.
    if (playing.IsLive()) playing.Stop();
    playing = Audio::PlayingSound();
}

void AudioPlayBehaviour::PrepareFrame(const FrameData& info) {
    if (info.evaluationType != FrameEvaluation::Playback) return;
    // Clip blending fades the sound.
    if (stream.volume > 0 && playing.IsLive()) playing.Volume(info.weight * stream.volume);
}

// ---- AudioPlayAsset ---------------------------------------------------------------------------

std::unique_ptr<Engine::Timeline::PlayableBehaviour> AudioPlayAsset::CreatePlayable(const PlayableContext& context) {
    if (request().audio_clips.empty()) return nullptr;
    // A timeline on unscaled time keeps running while game time stands still, so its sounds must
    // too. This is set before the copy below, which takes it along.
    request().IgnorePause(context.updateMode == Engine::Timeline::DirectorUpdateMode::UnscaledGameTime);
    return std::make_unique<AudioPlayBehaviour>(*audio);
}

// The clip list is filled when a playable is made; until then the base class's duration is
// reported.
double AudioPlayAsset::duration() const { return audio->stream.audio_clips.empty() ? PlayableAsset::duration() : total_duration; }

int AudioPlayAsset::clipCaps() const {
    using namespace Engine::Timeline;
    int caps = ClipCapsClipIn | ClipCapsSpeedMultiplier | ClipCapsBlending;
    if (audio->stream.loop) caps |= ClipCapsLooping;
    return caps;
}

double AudioPlayAsset::CalculateDuration(const Engine::AudioClip& clip) {
    // 88200 samples at 44100 Hz give 2 seconds. The cast comes before the division so that
    // fractions survive, and a frequency of 0 yields 0 instead of dividing by it.
    return clip.frequency() > 0 ? static_cast<double>(clip.samples()) / clip.frequency() : 0.0;
}

double AudioPlayAsset::CalculatePitch(const Engine::AudioClip& clip, double required_duration) {
    // A 3 second clip that must fit 2 seconds needs a pitch of 1.5. The required duration must be
    // above 0.
    return CalculateDuration(clip) / required_duration;
}

// ---- AudioPlayClip ----------------------------------------------------------------------------

void AudioPlayClip::RefreshState() {
    if (clip) {
        total_duration = CalculateDuration(*clip);
        // The list is replaced, not extended, so repeated refreshes leave one clip. When it is
        // cleared instead, total_duration keeps its old value, but duration() ignores it while the
        // list is empty.
        request().audio_clips = {clip};
    } else {
        request().audio_clips.clear();
    }
}

std::unique_ptr<Engine::Timeline::PlayableBehaviour> AudioPlayClip::CreatePlayable(const PlayableContext& context) {
    RefreshState();
    return AudioPlayAsset::CreatePlayable(context);
}

std::string AudioPlayClip::ToString() const { return clip ? "Clip: " + clip->name() : displayName; }

// ---- AudioPlayName ----------------------------------------------------------------------------

std::shared_ptr<Engine::AudioClip> AudioPlayName::GetClip(const std::string& name) { return LocalizationManager::GetSound(name); }

std::unique_ptr<Engine::Timeline::PlayableBehaviour> AudioPlayName::CreatePlayable(const PlayableContext& context) {
    // No name, or no clip of that name: the asset plays nothing.
    if (auto found = clipName.empty() ? nullptr : GetClip(clipName)) {
        // Must come before the base CreatePlayable, which copies the request along with any pitch
        // set here.
        SetStretching(*found);
        request().audio_clips = {found};
    } else {
        request().audio_clips.clear();
    }
    return AudioPlayAsset::CreatePlayable(context);
}

void AudioPlayName::SetStretching(const Engine::AudioClip& clip) {
    double d = CalculateDuration(clip);
    if (!allow_stretching) {
        total_duration = d;
        return;
    }
    // The timeline was timed in the standard language: that voice sets the length to fit.
    if (LocalizationManager::GetLanguage() == ZelqSettings::settings().audio_standard_lang || standard_duration < 0.1) {
        total_duration = d;
        float p = std::fabs(request().pitch);
        // A 3 second voice at pitch 1.5 is timed as 2 seconds. The absolute value keeps the length
        // positive for a negative pitch, and pitch 0 falls back to the plain length.
        standard_duration = p > 0 ? d / p : d;
        return;
    }
    // Another language's voice is sped up or slowed down by at most 15 % towards the timed length.
    float pitch = std::clamp(static_cast<float>(d / standard_duration), MIN_STRETCH, MAX_STRETCH);
    request().Pitch(pitch);
    total_duration = d / pitch;
}

std::string AudioPlayName::ToString() const { return clipName.empty() ? displayName : "Res: " + clipName; }

// ---- AudioPlayTrack ---------------------------------------------------------------------------

bool AudioPlayTrack::IsCompatible(const Engine::Timeline::PlayableAsset& asset) const {
    return dynamic_cast<const AudioPlayClip*>(&asset) || dynamic_cast<const AudioPlayName*>(&asset);
}

void AudioPlayTrack::OnEnable(const Engine::Timeline::TimelineAsset& timeline) { RefreshTrack(timeline); }

void AudioPlayTrack::RefreshTrack(const Engine::Timeline::TimelineAsset& timeline) {
    // The try surrounds the whole loop: an exception is logged and ends the refresh, and the clips
    // after it keep their previous settings.
    try {
        for (auto& clip : clips()) RefreshClip(*clip, timeline);
    } catch (const std::exception& e) {
        Utils::LogException(e, "Audio Track");
    }
}

void AudioPlayTrack::RefreshClip(Engine::Timeline::TimelineClip& clip, const Engine::Timeline::TimelineAsset& timeline) {
    if (!clip.asset) return;
    auto* asset = dynamic_cast<AudioPlayAsset*>(clip.asset.get());
    if (!asset) {
        const Engine::Timeline::PlayableAsset& other = *clip.asset;
        // typeid on the reference gives the object's real type. A placeholder for a missing asset
        // is only a warning, any other foreign asset an error, and both are left unchanged.
        if (typeid(other) == typeid(Engine::Timeline::MissingPlayableAsset)) {
            Engine::Log::Warning("Zelq Audio Track found unknown Clip type " + other.name + " in Timeline: " + timeline.name);
        } else {
            Engine::Log::Error("Zelq Audio Track found not supported Clip of " + Engine::TypeName(typeid(other)) + " with name " +
                               other.name + " in Timeline: " + timeline.name);
        }
        return;
    }
    Audio::AudioHandler& request = asset->audio->stream;
    // This writes to the template, so it has to happen before CreatePlayable. The clip's speed
    // becomes pitch: a timeScale of 1.2 plays faster and also higher.
    request.Group(group)
        .AllowDuplicate(allowDuplicate)
        .MixerGroup(mixerGroup)
        .StartTime(static_cast<float>(clip.clipIn))
        .Pitch(static_cast<float>(clip.timeScale));
    // ToString is virtual, so a named voice "314" is labelled "Res: 314".
    clip.displayName = asset->ToString();
}

void AudioPlayTrack::ResetName() { name = "Play " + Audio::AudioGroupSettings::GetDefaultNameGroup(group); }

}  // namespace Zelq::Timeline
