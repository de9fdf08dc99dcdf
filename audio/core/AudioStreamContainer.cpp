/*
 * Runs one audio group: it hands out streams, applies the group's volume and mute to them, and
 * stops or searches them by name. Streams enter and leave the shared list through BindStream and
 * UnbindStream, and OnPrepareNewSound applies the solo rule before a new sound starts. Volume
 * changes reach the streams first and the listeners after them. Stops and name queries work on the
 * list, then pass a counter through an event so that listeners can report sounds of their own. A
 * fade is a routine holding a raw pointer to the group, so the destructor has to stop it.
 */
#include "audio/core/AudioStreamContainer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "audio/core/AudioTasks.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/debug/CatchedException.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/services/NextFrameCall.h"

namespace Zelq::Audio {
namespace {

// Rounding of the float steps must not leave a last, inaudible step before the target.
constexpr float VOLUME_EPSILON = 1e-5f;

using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;

Engine::Routine FadeGroup(AudioStreamContainer* group, float target, float duration) {
    // The step is fixed once from the distance at the start. From 1 to 0 over 2 seconds it is 1 /
    // 2 * 0.2 = 0.1, so ten steps; a duration below 0.2 gives a step larger than the distance, and
    // the first step lands on the target.
    const float step = std::fabs(group->volume - target) / duration * AudioStreamContainer::FADE_STEP_SECONDS;
    for (;;) {
        // Exact comparison works because the last step assigns the target itself. The handle is
        // cleared here, one wait after that step, or at once when the group already has the target
        // volume.
        if (group->volume == target) {
            group->fadeVolumeAction = {};
            co_return;
        }
        float v = group->volume;
        if (std::fabs(v - target) <= step + VOLUME_EPSILON) v = target;
        else v += target > v ? step : -step;
        group->volume = v;
        for (auto& s : group->elements) s->SetVolume(s->volume_self);
        // A throwing listener is logged and the fade goes on; uncaught, the exception would leave
        // the routine before the target is reached.
        try {
            group->OnGroupVolumeChanged.Invoke(v * group->group_settings.volume_multiplier);
        } catch (const std::exception& e) {
            Utils::LogException(e, "Audio group " + group->stream_type_name);
        }
        co_await Engine::WaitRealtime(AudioStreamContainer::FADE_STEP_SECONDS);
    }
}

}  // namespace

AudioStreamContainer::AudioStreamContainer(const AudioGroupSettings& settings, std::string name)
    : stream_type_name(std::move(name)), group_settings(settings) {
    // From here on the body reads stream_type_name, since `name` has been moved from.
    solo_playing = settings.isSoloGroup;
    handle_time_scale = false;
    // The key is the prefix plus the group name, so a renamed group starts again from the
    // defaults: volume 1 and not muted.
    volume = Engine::PlayerPrefs::GetFloat(settings_volume_pref + stream_type_name, 1.0f);
    mute = Engine::PlayerPrefs::GetInt(settings_muted_pref + stream_type_name, 0) == 1;
    auto* holder = Engine::GameObject::Create("[" + stream_type_name + "] AudioSources");
    Engine::DontDestroyOnLoad(holder);
    src_parent = holder;
}

AudioStreamContainer::~AudioStreamContainer() {
    Tasks::Stop(fadeVolumeAction);
    // Handles kept past the group's end must not reach it.
    for (auto& s : elements) s->container = nullptr;
}

void AudioStreamContainer::SavePrefs() { NextFrameCall::SavePrefs(); }

void AudioStreamContainer::RaiseVolumeChanged(float factor) {
    try {
        OnGroupVolumeChanged.Invoke(factor);
    } catch (const std::exception& e) {
        Utils::LogException(e, "Audio group " + stream_type_name);
    }
}

// Listeners share one `value` by reference and each adds to what the earlier ones left. With a
// counter of 2, a listener that adds 1 and a next one that throws, the result is 2 again, not 3.
int AudioStreamContainer::RaiseCounter(const MulticastEvent<const std::string*, int&>& event, const std::string* name,
                                       int counter) {
    int value = counter;
    try {
        event.Invoke(name, value);
    } catch (const std::exception& e) {
        Utils::LogException(e, "Audio group " + stream_type_name);
        return counter;  // as if the listeners had added nothing
    }
    return value;
}

void AudioStreamContainer::SetVolume(float new_volume, bool save_prefs) {
    if (save_prefs) {
        Engine::PlayerPrefs::SetFloat(settings_volume_pref + stream_type_name, new_volume);
        SavePrefs();
    }
    volume = new_volume;
    for (auto& s : elements) s->SetVolume(s->volume_self);
    RaiseVolumeChanged(group_settings.volume_multiplier * new_volume);
}

void AudioStreamContainer::SetVolume(float target, float duration, bool save_prefs) {
    // Written as a negation so that a NaN duration also takes the immediate path. The bool
    // argument then selects the overload without a duration.
    if (!(duration > 0.0f)) {
        SetVolume(target, save_prefs);
        return;
    }
    // The final value is saved before the fade begins, so a fade stopped halfway still leaves the
    // target in the preferences.
    if (save_prefs) {
        Engine::PlayerPrefs::SetFloat(settings_volume_pref + stream_type_name, target);
        SavePrefs();
    }
    // Two fades at once would pull the same volume towards different targets, so the old one ends
    // first.
    Tasks::Stop(fadeVolumeAction);
    Engine::Routine r = FadeGroup(this, std::clamp(target, 0.0f, 1.0f), duration);
    Engine::RoutineHandle h = Tasks::Start(std::move(r));
    // Start runs the first step inside the call. A fade that finds nothing to do has ended by now,
    // and storing its handle would undo the clearing done in FadeGroup.
    if (Engine::IsRunning(h)) fadeVolumeAction = h;
}

void AudioStreamContainer::Mute(bool param, bool save_prefs) {
    mute = param;
    if (save_prefs) {
        Engine::PlayerPrefs::SetInt(settings_muted_pref + stream_type_name, param ? 1 : 0);
        SavePrefs();
    }
    // Streams muted on their own are skipped, so unmuting the group does not make them audible.
    for (auto& s : elements)
        if (!s->mute_self && s->src) s->src->SetMute(param);
    groupMuted.Invoke(param);
}

void AudioStreamContainer::HandleTimeScale(bool handle) {
    handle_time_scale = handle;
    for (auto& s : elements)
        if (s->src) s->src->SetPitch(s->pitch_self);
}

// Returns the number of matching streams plus whatever the OnStopSound listeners add. An empty
// name returns 0 without raising the event, because a null name means "any" to the listeners.
int AudioStreamContainer::StopSound(std::string_view snd_name, float fade_duration) {
    if (snd_name.empty()) return 0;
    ZelqDebugExtensions::Log(ZelqDebug::Audio, fmt::format("StopSound {} with fade {}", snd_name, fade_duration));
    int counter = 0;
    auto copy = elements;  // a stream on a caller's own source leaves the list when it stops
    for (auto& s : copy)
        if (s->IsPlayingClip(snd_name, true)) {
            s->Stop(fade_duration);
            ++counter;
        }
    const std::string name(snd_name);
    return RaiseCounter(OnStopSound, &name, counter);
}

void AudioStreamContainer::StopSounds(float fade_duration) {
    // Counted before the stops, since streams may leave the list during them. The count covers the
    // whole list, idle streams included.
    int counter = static_cast<int>(elements.size());
    auto copy = elements;
    for (auto& s : copy) s->Stop(fade_duration);
    RaiseCounter(OnStopSound, nullptr, counter);
}

// The group's own streams answer first; listeners are asked only when none matches, and any
// positive count from them means yes.
bool AudioStreamContainer::IsSoundPlaying(std::string_view snd_name, bool searchInWholeSequence) {
    if (snd_name.empty()) return false;
    for (auto& s : elements)
        if (s->IsPlayingClip(snd_name, searchInWholeSequence)) return true;
    const std::string name(snd_name);
    return RaiseCounter(OnSoundPlayingRequest, &name, 0) > 0;
}

bool AudioStreamContainer::IsSoundPlayingAny() {
    for (auto& s : elements)
        if (s->playing) return true;
    return RaiseCounter(OnSoundPlayingRequest, nullptr, 0) > 0;
}

// Does nothing unless the group is solo. A stream with OnComplete listeners is reported and left
// alone, and taken off the count: of 5 streams with one such, listeners receive 4.
void AudioStreamContainer::OnPrepareNewSound() {
    if (!solo_playing) return;
    int counter = static_cast<int>(elements.size());
    auto copy = elements;
    for (auto& s : copy) {
        if (!s->OnComplete.empty()) {
            ZelqDebugExtensions::Error(ZelqDebug::Audio, "[" + stream_type_name + "] Sound " + s->GetClipName() +
                                                             " cannot be stopped due to SOLO playback, as it has listeners "
                                                             "for OnComplete.");
            --counter;
        } else {
            s->Stop();
        }
    }
    RaiseCounter(OnStopSound, nullptr, counter);
}

std::shared_ptr<AudioStream> AudioStreamContainer::GetEmpty() {
    for (auto& s : elements)
        if (s->IsPooled() && !s->playing) return s;
    ZelqDebugExtensions::Log(ZelqDebug::Audio, "Creating new stream on group " + stream_type_name);
    // The check comes before the new stream is made: 15 existing streams pass silently, 16 are
    // reported. The stream is created either way, so the report never costs a sound.
    if (Engine::Application::isEditor() && static_cast<int>(elements.size()) > TOO_MANY_STREAMS) {
        std::string text = "Too many [" + std::to_string(elements.size()) + "] sound streams are created for " +
                           stream_type_name + " group.\nIt is recommended to take measures to reduce their number.\n" +
                           "List active streams now:\n";
        for (size_t i = 0; i < elements.size(); ++i)
            if (elements[i]->playing) text += std::to_string(i) + ". " + elements[i]->GetClipName() + "\n";
        ZelqDebugExtensions::Error(ZelqDebug::Audio, text);
    }
    if (!src_parent) {  // only a full engine reset removes it; make it again rather than fail
        auto* holder = Engine::GameObject::Create("[" + stream_type_name + "] AudioSources");
        Engine::DontDestroyOnLoad(holder);
        src_parent = holder;
    }
    auto* source = src_parent->AddComponent<Engine::AudioSource>();
    return AudioStream::Create(source, this);
}

void AudioStreamContainer::BindStream(const std::shared_ptr<AudioStream>& stream) {
    if (stream) elements.push_back(stream);
}

// Compares addresses only and ignores a stream that is not in the list. Erasing drops the group's
// share of ownership and keeps the order of the rest, on which the "first match" searches depend.
void AudioStreamContainer::UnbindStream(const AudioStream* stream) {
    auto it = std::find_if(elements.begin(), elements.end(), [stream](const auto& s) { return s.get() == stream; });
    if (it != elements.end()) elements.erase(it);
}

PlayingSound AudioStreamContainer::GetPlaying(std::string_view snd_name) const {
    if (snd_name.empty()) return {};
    for (auto& s : elements)
        if (s->IsPlayingClip(snd_name, true)) return PlayingSound(s);
    return {};
}

// Each handle gets its own state, so disposing one of them leaves handles held elsewhere bound.
std::vector<PlayingSound> AudioStreamContainer::GetAllPlaying() const {
    std::vector<PlayingSound> out;
    for (auto& s : elements)
        if (s->playing) out.emplace_back(s);
    return out;
}

}  // namespace Zelq::Audio
