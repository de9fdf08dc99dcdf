#pragma once
// The audio core's class-wide facade: the groups made once from the project settings, the master
// volume, the play calls of the whole application (voices, music, effects, sequences of named clips
// with pauses), stops and queries by name, and the block of new non-music sounds while a scene
// switch covers the screen. Main thread only.
//
// Index: play calls | master volume and pause | groups | stop and query | scene-change block.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/core/AudioHandler.h"
#include "audio/core/AudioStreamContainer.h"
#include "audio/core/PlayingSound.h"

namespace Engine {
class AudioClip;
class RectTransform;
}  // namespace Engine

namespace Zelq::Audio {

class AudioControllerBase {
public:
    static constexpr const char* main_volume_settings_pref = "ZelqMainVolume";
    static constexpr const char* PAUSE = "||";  // a list entry "||0.5" is a pause of 0.5 s

    // An instance exists only so the game-side facade can derive from this class.
    AudioControllerBase() { EnsureInitialized(); }
    virtual ~AudioControllerBase() = default;

    // Class initialisation: master volume from the preferences, the groups from the settings, the
    // scene loader's events. Runs once, on first use of anything here.
    static void EnsureInitialized();

    // ---- Play calls ----
    // One name, or names with "||seconds" pauses between (a single name is never a pause).
    static AudioHandler Play(const std::vector<std::string>& sound);
    static AudioHandler Play(std::string_view sound) { return Play(std::vector<std::string>{std::string(sound)}); }
    static AudioHandler Play(const ClipList& clips);
    static AudioHandler Play(const std::shared_ptr<Engine::AudioClip>& clip) { return Play(ClipList{clip}); }
    // One element picked at random (one draw); an empty list is logged like an empty Play.
    static AudioHandler PlayRandom(const std::vector<std::string>& sound);
    static AudioHandler PlayRandom(const ClipList& clips);
    // Group 1, duplicates refused.
    static PlayingSound PlayVoice(std::string_view snd_name, float volume_override = 1.0f, bool loop = false);
    // Group 2, duplicates refused; the music group plays solo with the shipped settings.
    static PlayingSound PlayMusic(std::string_view name, float volume = 1.0f, bool loop = true);
    static PlayingSound PlayMusic(const std::shared_ptr<Engine::AudioClip>& clip, float volume = 1.0f, bool loop = true);

    // ---- Master volume and pause ----
    // 0..1 (the listener clamps). Saving also stores "ZelqMainVolume" and the ads' sound mute.
    static void SetVolume(float volume, bool save_prefs = false);
    [[nodiscard]] static float GetVolume();
    static void Mute(bool main_mute, bool save_prefs = false);
    [[nodiscard]] static bool IsMuted();
    static void Pause(bool param);
    [[nodiscard]] static bool IsPaused();
    static void SetSoundsVolume(float volume, bool save_prefs = false);  // every group that is not music-like
    static void SetMusicVolume(float volume, bool save_prefs = false);   // every music-like group
    static void MuteAllStreams(bool mute, bool save_prefs = false);
    static void EnableSounds(bool enable, bool save_prefs = false);
    [[nodiscard]] static bool IsEnabledSounds();

    // ---- Groups ----
    // The group, or null with the logged failure "Audio Groups are not initialized!".
    [[nodiscard]] static AudioStreamContainer* GetGroup(int index);
    [[nodiscard]] static std::vector<AudioStreamContainer*> GetGroups();
    [[nodiscard]] static std::vector<AudioStreamContainer*> GetGroups(bool music_like);
    // The current language's clip, else the language-independent one; names ignore case.
    [[nodiscard]] static std::shared_ptr<Engine::AudioClip> GetSound(std::string_view snd_name);

    // ---- Stop and query ----
    static int StopSound(std::string_view snd_name) { return StopSound(snd_name, 0.0f); }
    static int StopSound(std::string_view snd_name, float fade_duration);
    static void Release(bool leave_music = false);
    static void ReleaseLeaveMusic();
    [[nodiscard]] static bool IsSoundPlaying(std::string_view snd_name, bool searchInWholeSequence = false);

    // ---- Scene-change block ----
    // False from the moment a switch covers the screen until its load progress passes one half, or
    // until a call finds that no transition runs any more.
    [[nodiscard]] static bool IsValidPlay();
    static void ReleaseOnChangeScene(bool enabled);

    // ---- Hidden developer menu ----
    // "Enable Music": mutes or unmutes group 2 until the application ends (not saved).
    static void AddMuteMusicToHiddenMenu(Engine::RectTransform* parent);
    // Registers the entry above with the hidden menu (type Utility, priority 0).
    static void RegisterHiddenMenuExtension();

private:
    static void OnSceneTransitionStart();
    static void OnSceneLoadProgressChange(float progress);
};

}  // namespace Zelq::Audio
