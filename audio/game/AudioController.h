#pragma once
// The games' audio facade: the audio core with groups named by StreamGroup, one-call PlaySound
// variants with defaults, per-group volume, mute, stop and release, and float-returning variants
// that give the seconds the sound will play (for routines that wait on them).
//
// A StreamGroup the settings define no group for is logged by the guarded group lookup and the
// calls built on it do nothing (play calls give the empty handle).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/core/AudioControllerBase.h"

namespace Engine {
class AudioSource;
}

namespace Zelq {

enum class StreamGroup : int { FX = 0, VOICE = 1, MUSIC = 2, MUSIC_INSTRUMENTS = 3 };

class AudioController : public Audio::AudioControllerBase {
public:
    using Audio::AudioControllerBase::GetGroup;
    using Audio::AudioControllerBase::IsSoundPlaying;
    using Audio::AudioControllerBase::Release;
    using Audio::AudioControllerBase::StopSound;
    using PlayingSound = Audio::PlayingSound;
    using ClipList = Audio::ClipList;
    using Clip = std::shared_ptr<Engine::AudioClip>;

    // ---- Handle-returning plays (duplicates allowed) ----
    static PlayingSound PlaySound(std::string_view snd_name, StreamGroup group = StreamGroup::FX, float volume_override = 1.0f,
                                  bool loop = false);
    static PlayingSound PlaySound(const Clip& clip, StreamGroup group = StreamGroup::FX, float volume_override = 1.0f,
                                  bool loop = false);
    static PlayingSound PlaySound(const ClipList& clips, StreamGroup group = StreamGroup::FX, std::vector<float> intervals = {},
                                  float volume_override = 1.0f, bool loop = false);
    // `interval` seconds (when above 0) before every clip, the first one included.
    static PlayingSound PlaySound(const std::vector<std::string>& snd_name, StreamGroup group = StreamGroup::FX,
                                  float interval = 0.0f, float volume_override = 1.0f, bool loop = false);

    // ---- Seconds-returning plays, optionally on the caller's own source (null: a pooled one) ----
    static float PlaySound(const Clip& clip, Engine::AudioSource* custom_src, StreamGroup group, float volume_override = 1.0f,
                           bool loop = false, float pitch = 1.0f, const Engine::Action& on_complete = {});
    static float PlaySound(std::string_view snd_name, Engine::AudioSource* custom_src, StreamGroup group = StreamGroup::FX,
                           float volume_override = 1.0f, bool loop = false, float pitch = 1.0f,
                           const Engine::Action& on_complete = {});
    static float PlaySound(const ClipList& clips, Engine::AudioSource* custom_src, StreamGroup group = StreamGroup::FX,
                           std::vector<float> intervals = {}, float volume_override = 1.0f, bool loop = false, float pitch = 1.0f,
                           const Engine::Action& on_complete = {});
    static float PlaySound(const std::vector<std::string>& snd_name, Engine::AudioSource* custom_src,
                           StreamGroup group = StreamGroup::FX, float interval = 0.0f, float volume_override = 1.0f,
                           bool loop = false, float pitch = 1.0f, const Engine::Action& on_complete = {});

    // ---- Groups ----
    [[nodiscard]] static Audio::AudioStreamContainer* GetGroup(StreamGroup group);
    static void SetStreamsVolume(StreamGroup group, float volume);  // not saved
    static void SetStreamsVolume(float volume, StreamGroup group) { SetStreamsVolume(group, volume); }
    static void SetStreamsVolume(float volume, bool is_music);
    static void MuteStreams(StreamGroup group, bool param, bool save_settings = false);
    static void EnableMusic(bool param);  // saved
    static int StopSound(std::string_view snd_name, StreamGroup group);
    static void Release(StreamGroup group);
    [[nodiscard]] static float GetGroupVolume(StreamGroup group);  // 1 for a group the settings lack
    [[nodiscard]] static float GetStreamVolume(StreamGroup group) { return GetGroupVolume(group); }
    [[nodiscard]] static bool IsSoundPlaying(std::string_view snd_name, StreamGroup group);
};

struct AudioHandlerExtensions {
    static Audio::AudioHandler& Group(Audio::AudioHandler& handler, StreamGroup group = StreamGroup::FX);
    static Audio::AudioHandler& SetGroup(Audio::AudioHandler& handler, StreamGroup group = StreamGroup::FX) {
        return Group(handler, group);
    }
    [[nodiscard]] static Audio::AudioStreamContainer* Container(StreamGroup type) { return AudioController::GetGroup(type); }
};

}  // namespace Zelq

namespace Zelq::Audio {

// Small questions about a group by its game name; a group the settings lack answers the defaults.
struct Common {
    [[nodiscard]] static bool IsMusicLikeGroup(StreamGroup group);
    // The music group's mute for a music-like group, the effects group's for any other.
    [[nodiscard]] static bool IsGroupSettingsMuted(StreamGroup group);
    [[nodiscard]] static float GetGroupVolume(StreamGroup group);
    [[nodiscard]] static bool IsSoloGroup(StreamGroup group);
};

}  // namespace Zelq::Audio
