#pragma once
// An audio group: a pool of reusable streams on one persistent holder object, a saved volume and a
// saved mute, and the solo rule. Groups are made once from the project settings by
// AudioControllerBase and live for the whole run.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/core/AudioStream.h"
#include "audio/core/MulticastEvent.h"
#include "audio/core/PlayingSound.h"
#include "engine/core/GameObject.h"
#include "framework/events/SafeEvent.h"
#include "framework/settings/AudioGroupSettings.h"

namespace Zelq::Audio {

class AudioStreamContainer {
public:
    static constexpr const char* settings_volume_pref = "zelqgroupvolume";
    static constexpr const char* settings_muted_pref = "zelqgroupmuted";
    // Past this many streams the editor warns that a group grows too large.
    static constexpr int TOO_MANY_STREAMS = 15;
    // Group fades step this often, in real seconds.
    static constexpr float FADE_STEP_SECONDS = 0.2f;

    // (sound name, or null for "any"; counter each listener may add to)
    using CounterCallback = Engine::Delegate<const std::string*, int&>;

    // Reads the saved volume and mute of `name` and makes the persistent holder object.
    AudioStreamContainer(const AudioGroupSettings& settings, std::string name);
    AudioStreamContainer(const AudioStreamContainer&) = delete;  // streams point at their group
    AudioStreamContainer& operator=(const AudioStreamContainer&) = delete;
    ~AudioStreamContainer();

    std::string stream_type_name;
    AudioGroupSettings group_settings;
    Engine::Ref<Engine::GameObject> src_parent;
    std::vector<std::shared_ptr<AudioStream>> elements;
    float volume = 1.0f;  // not clamped
    bool handle_time_scale = false;
    bool mute = false;
    bool solo_playing = false;
    Engine::RoutineHandle fadeVolumeAction;

    MulticastEvent<const std::string*, int&> OnSoundPlayingRequest;
    MulticastEvent<const std::string*, int&> OnStopSound;
    MulticastEvent<float> OnGroupVolumeChanged;  // the group's effective factor
    SafeEvent<Engine::Delegate<bool>> groupMuted;
    void AddOnGroupMuted(const Engine::Delegate<bool>& listener) { groupMuted += listener; }
    void RemoveOnGroupMuted(const Engine::Delegate<bool>& listener) { groupMuted -= listener; }

    // ---- Volume and mute ----
    [[nodiscard]] float Volume() const { return volume; }
    void Volume(float value) { SetVolume(value, false); }
    void SetVolume(float volume, bool save_prefs = false);
    // A fade to `volume` (clamped to 0..1) in steps of 0.2 real seconds; 0 or less is immediate.
    void SetVolume(float volume, float duration, bool save_prefs = false);
    [[nodiscard]] float VolumeMultiplierForStreams() const { return volume * group_settings.volume_multiplier; }
    void Mute(bool param, bool save_prefs = false);
    [[nodiscard]] bool IsMuted() const { return mute; }
    [[nodiscard]] bool IsMusicLike() const { return group_settings.isMusicLike; }
    [[nodiscard]] bool Solo() const { return solo_playing; }
    void Solo(bool solo) { solo_playing = solo; }
    [[nodiscard]] bool HandleTimeScale() const { return handle_time_scale; }
    void HandleTimeScale(bool handle);

    // ---- Stopping and queries ----
    int StopSound(std::string_view snd_name, float fade_duration = 0.0f);
    void StopSounds(float fade_duration = 0.0f);
    void Release() { StopSounds(0.0f); }
    [[nodiscard]] bool IsSoundPlaying(std::string_view snd_name, bool searchInWholeSequence = false);
    [[nodiscard]] bool IsSoundPlayingAny();
    // The solo rule, run by a request before it starts a new sound in the group.
    void OnPrepareNewSound();

    // ---- The pool ----
    // The first idle pooled stream, or a new one on a new source of the holder object.
    std::shared_ptr<AudioStream> GetEmpty();
    void BindStream(const std::shared_ptr<AudioStream>& stream);
    void UnbindStream(const AudioStream* stream);
    // A new handle for the first stream that plays a clip of that name (whole sequences searched);
    // inert when there is none or the name is empty.
    [[nodiscard]] PlayingSound GetPlaying(std::string_view snd_name) const;
    [[nodiscard]] std::vector<PlayingSound> GetAllPlaying() const;

private:
    void RaiseVolumeChanged(float factor);
    int RaiseCounter(const MulticastEvent<const std::string*, int&>& event, const std::string* name, int counter);
    void SavePrefs();
};

}  // namespace Zelq::Audio
