/*
 * Keeps one class-wide state, built on first use: the groups in settings order, the scene-change
 * flag and the load-progress subscription. Play calls resolve names to clips and return an
 * AudioHandler, which the voice and music shortcuts configure and start at once. Volume, mute,
 * stop and query calls go either to the listener, for the master level, or in a loop to the
 * groups. Scene loader events stop the sounds that are not music-like and drive the flag that
 * IsValidPlay reports.
 */
#include "audio/core/AudioControllerBase.h"

#include <charconv>
#include <cctype>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "engine/core/TypeName.h"
#include "framework/adsstate/AdsInterop.h"
#include "framework/debug/CatchedException.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/gui/CanvasConstructor.h"
#include "framework/hiddenmenu/HiddenMenuExtension.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/ZelqSettings.h"
#include "framework/utils/Utils.h"

namespace Zelq::Audio {
namespace {

using SceneManagement::SceneLoaderBase;
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;

struct State {
    bool initialized = false;
    bool valid_play = true;
    std::vector<std::unique_ptr<AudioStreamContainer>> groups;
    Engine::Subscription progress;
};

// The single access point to the state. The reset function returns it to its uninitialised form,
// so the next EnsureInitialized reads the preferences and builds the groups again; group pointers
// handed out earlier die with the reset.
State& S() {
    static Engine::ClassWide<State> s([](auto& s) {
        s.progress.Release();  // the loader clears its own listeners
        s.groups.clear();
        s.valid_play = true;
        s.initialized = false;
    });
    return *s;
}

// "||0.5" -> 0.5. The whole rest must read as a number (blanks around it allowed), as the
// platform's float parser would take it.
std::optional<float> ParsePause(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no leading plus, so "+0.5" is reduced to "0.5"
    // first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so the end is compared too: "0.5s"
    // reads 0.5 but leaves "s" and is rejected.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
    return out;
}

}  // namespace

void AudioControllerBase::EnsureInitialized() {
    State& s = S();
    if (s.initialized) return;
    // Set before the work below, so that a call back into this class during the set-up returns at
    // once instead of starting it again.
    s.initialized = true;
    s.valid_play = true;
    const float volume = Engine::PlayerPrefs::GetFloat(main_volume_settings_pref, 1.0f);
    Engine::AudioListener::SetVolume(volume);
    Engine::AudioListener::SetPause(false);
    // The ads are muted just below one hundredth: a stored 0.005 mutes them, a stored 0.01 does
    // not.
    ADS::Core::AdsInterop::SetMuteSounds(volume < 0.01f);
    const auto& settings = ZelqSettings::settings().audio_groups;
    s.groups.clear();
    // A group's position equals its index in the settings, which is what lets GetGroup and the
    // VOICE and MUSIC constants address it.
    for (size_t i = 0; i < settings.size(); ++i)
        s.groups.push_back(
            std::make_unique<AudioStreamContainer>(settings[i], AudioGroupSettings::GetDefaultNameGroup(static_cast<int>(i))));
    SceneLoaderBase::OnScreenObscured() += Engine::Action::Function(&AudioControllerBase::OnSceneTransitionStart);
    s.progress = SceneLoaderBase::OnLoadProgressChange().Subscribe(
        Engine::Delegate<float>::Function(&AudioControllerBase::OnSceneLoadProgressChange));
}

// ---- Play calls ------------------------------------------------------------------------------------

AudioHandler AudioControllerBase::Play(const std::vector<std::string>& sound) {
    EnsureInitialized();
    if (sound.empty()) {
        ZelqDebugExtensions::Error(ZelqDebug::Audio, "ArgumentNull - Audio clip names can not be empty!");
        return AudioHandler(ClipList{});
    }
    // A lone entry skips the pause parsing, so "||0.5" by itself is looked up as a sound name. A
    // missing clip gives a handler with an empty list.
    if (sound.size() == 1) {
        auto clip = GetSound(sound.front());
        return clip ? AudioHandler(ClipList{clip}) : AudioHandler(ClipList{});
    }
    // intervals[i] is the pause before clips[i], and one extra entry may follow for a pause after
    // the last clip. The list "||0.5", "a", "||0.25", "||0.25", "b", "||1" gives the clips a and b
    // with the intervals 0.5, 0.5 and 1.
    ClipList clips;
    std::vector<float> intervals;
    float pending = 0.0f;
    for (const auto& name : sound) {
        if (name.starts_with(PAUSE)) {
            // Neighbouring pauses add up. One that does not parse adds nothing, and is still
            // skipped rather than looked up as a name.
            if (auto pause = ParsePause(std::string_view(name).substr(2))) pending += *pause;
            continue;
        }
        // A name without a clip is dropped but leaves pending as it is, so the pauses on both
        // sides of it merge before the next clip found.
        if (auto clip = GetSound(name)) {
            clips.push_back(clip);
            intervals.push_back(pending);
            pending = 0.0f;
        }
    }
    if (clips.empty()) {
        ZelqDebugExtensions::Error(ZelqDebug::Audio, "No sound was found for a queue! Sound Names: " + JoinNames(sound));
        return AudioHandler(ClipList{});
    }
    if (pending > 0.0f) intervals.push_back(pending);
    AudioHandler handler(std::move(clips));
    handler.Intervals(std::move(intervals));
    return handler;
}

AudioHandler AudioControllerBase::Play(const ClipList& clips) {
    EnsureInitialized();
    if (clips.empty()) {
        ZelqDebugExtensions::Error(ZelqDebug::Audio, "ArgumentNull - AudioClips can not be empty!");
        return AudioHandler(ClipList{});
    }
    // Comes after the empty check, as front() needs an element. The single-clip overload wraps its
    // argument in a list, so a null clip is caught here.
    if (!clips.front()) {
        ZelqDebugExtensions::Error(ZelqDebug::Audio, "You're trying to play a NULL AudioClip! Check it.");
        return AudioHandler(ClipList{});
    }
    return AudioHandler(clips);
}

// An empty list would make the random pick throw; it gets the empty-list error of Play instead.
AudioHandler AudioControllerBase::PlayRandom(const std::vector<std::string>& sound) {
    if (sound.empty()) return Play(sound);
    // The pick is passed on as a one-element list, so a pause entry drawn from the names is
    // treated as a sound name.
    return Play(std::vector<std::string>{Utils::GetRandomElement(sound)});
}

AudioHandler AudioControllerBase::PlayRandom(const ClipList& clips) {
    if (clips.empty()) return Play(clips);
    return Play(ClipList{Utils::GetRandomElement(clips)});
}

PlayingSound AudioControllerBase::PlayVoice(std::string_view snd_name, float volume_override, bool loop) {
    return Play(snd_name).Group(AudioGroupSettings::VOICE).Volume(volume_override).AllowDuplicate(false).Loop(loop).Start();
}

PlayingSound AudioControllerBase::PlayMusic(std::string_view name, float volume, bool loop) {
    return Play(name).Group(AudioGroupSettings::MUSIC).Volume(volume).AllowDuplicate(false).Loop(loop).Start();
}

PlayingSound AudioControllerBase::PlayMusic(const std::shared_ptr<Engine::AudioClip>& clip, float volume, bool loop) {
    return Play(clip).Group(AudioGroupSettings::MUSIC).Volume(volume).AllowDuplicate(false).Loop(loop).Start();
}

// ---- Master volume and pause -----------------------------------------------------------------------

void AudioControllerBase::SetVolume(float volume, bool save_prefs) {
    EnsureInitialized();
    Engine::AudioListener::SetVolume(volume);
    // An unsaved change moves the listener alone; the ads' mute state stays as it was.
    if (save_prefs) {
        Engine::PlayerPrefs::SetFloat(main_volume_settings_pref, volume);
        ADS::Core::AdsInterop::SetMuteSounds(volume < 0.01f);
    }
}

float AudioControllerBase::GetVolume() {
    EnsureInitialized();
    return Engine::AudioListener::volume();
}

// Unmuting sets full volume and does not restore the earlier one: from 0.4, Mute(true) then
// Mute(false) ends at 1.
void AudioControllerBase::Mute(bool main_mute, bool save_prefs) { SetVolume(main_mute ? 0.0f : 1.0f, save_prefs); }

// Compares with exactly 0, so a volume of 0.005 is not muted here although saving it mutes the
// ads.
bool AudioControllerBase::IsMuted() { return GetVolume() == 0.0f; }

void AudioControllerBase::Pause(bool param) {
    EnsureInitialized();
    Engine::AudioListener::SetPause(param);
}

bool AudioControllerBase::IsPaused() {
    EnsureInitialized();
    return Engine::AudioListener::pause();
}

void AudioControllerBase::SetSoundsVolume(float volume, bool save_prefs) {
    for (auto* g : GetGroups(false)) g->SetVolume(volume, save_prefs);
}

void AudioControllerBase::SetMusicVolume(float volume, bool save_prefs) {
    for (auto* g : GetGroups(true)) g->SetVolume(volume, save_prefs);
}

// Works on each group's own mute and leaves the master volume alone, so enabling sounds cannot
// make them audible while the master is at 0.
void AudioControllerBase::MuteAllStreams(bool mute, bool save_prefs) {
    for (auto* g : GetGroups()) g->Mute(mute, save_prefs);
}

void AudioControllerBase::EnableSounds(bool enable, bool save_prefs) { MuteAllStreams(!enable, save_prefs); }

// True needs both a master volume other than 0 and at least one unmuted group; with no groups the
// answer is false.
bool AudioControllerBase::IsEnabledSounds() {
    if (GetVolume() == 0.0f) return false;
    for (auto* g : GetGroups())
        if (!g->IsMuted()) return true;
    return false;
}

// ---- Groups ----------------------------------------------------------------------------------------

AudioStreamContainer* AudioControllerBase::GetGroup(int index) {
    EnsureInitialized();
    auto& groups = S().groups;
    if (index < 0 || static_cast<size_t>(index) >= groups.size()) {
        // A bad index is logged, not thrown, so callers must check for null. The returned pointer
        // is not owned by the caller.
        Utils::LogException(
            Engine::ArgumentOutOfRangeException("Index was outside the bounds of the array. Group index " +
                                                std::to_string(index) + ", groups " + std::to_string(groups.size())),
            "Audio Groups are not initialized!");
        return nullptr;
    }
    return groups[static_cast<size_t>(index)].get();
}

std::vector<AudioStreamContainer*> AudioControllerBase::GetGroups() {
    EnsureInitialized();
    std::vector<AudioStreamContainer*> out;
    for (auto& g : S().groups) out.push_back(g.get());
    return out;
}

std::vector<AudioStreamContainer*> AudioControllerBase::GetGroups(bool music_like) {
    std::vector<AudioStreamContainer*> out;
    for (auto* g : GetGroups())
        if (g->IsMusicLike() == music_like) out.push_back(g);
    return out;
}

std::shared_ptr<Engine::AudioClip> AudioControllerBase::GetSound(std::string_view snd_name) {
    return LocalizationManager::GetSound(snd_name);
}

// ---- Stop and query --------------------------------------------------------------------------------

int AudioControllerBase::StopSound(std::string_view snd_name, float fade_duration) {
    // Goes through all groups without stopping at a match, since the result is the sum of their
    // counts.
    int count = 0;
    for (auto* g : GetGroups()) count += g->StopSound(snd_name, fade_duration);
    return count;
}

void AudioControllerBase::Release(bool leave_music) {
    if (leave_music) {
        ReleaseLeaveMusic();
        return;
    }
    for (auto* g : GetGroups()) g->StopSounds(0.0f);
}

void AudioControllerBase::ReleaseLeaveMusic() {
    for (auto* g : GetGroups(false)) g->StopSounds(0.0f);
}

bool AudioControllerBase::IsSoundPlaying(std::string_view snd_name, bool searchInWholeSequence) {
    for (auto* g : GetGroups())
        if (g->IsSoundPlaying(snd_name, searchInWholeSequence)) return true;
    return false;
}

// ---- Scene-change block ----------------------------------------------------------------------------

bool AudioControllerBase::IsValidPlay() {
    EnsureInitialized();
    State& s = S();
    // The block lifts itself here when no level is loading any more, so a transition that ends
    // without reporting more than one half cannot silence later sounds for good.
    if (!s.valid_play && !SceneLoaderBase::IsLoadingLevel()) s.valid_play = true;
    return s.valid_play;
}

void AudioControllerBase::OnSceneTransitionStart() {
    ReleaseLeaveMusic();
    // Written after the release, because that call goes through EnsureInitialized, which would set
    // the flag back to true if it ran for the first time there.
    S().valid_play = false;
}

// Each report overwrites the flag: 0.3 and 0.5 keep the block, 0.51 lifts it.
void AudioControllerBase::OnSceneLoadProgressChange(float progress) { S().valid_play = progress > 0.5f; }

void AudioControllerBase::ReleaseOnChangeScene(bool enabled) {
    // The set-up adds the same listener, so it must run before the removal below; run later, it
    // would undo a disable.
    EnsureInitialized();
    const auto listener = Engine::Action::Function(&AudioControllerBase::OnSceneTransitionStart);
    // Removing first means that enabling twice still leaves one listener. The progress
    // subscription is not touched, so with the release disabled, reports up to one half still
    // block new sounds.
    SceneLoaderBase::OnScreenObscured() -= listener;
    if (enabled) SceneLoaderBase::OnScreenObscured() += listener;
}

// ---- Hidden developer menu -------------------------------------------------------------------------

void AudioControllerBase::AddMuteMusicToHiddenMenu(Engine::RectTransform* parent) {
    EnsureInitialized();
    auto& groups = S().groups;
    // Reads the list directly with a size check, since GetGroup would log an error when there is
    // no music group; the toggle then starts as on.
    AudioStreamContainer* music = groups.size() > AudioGroupSettings::MUSIC ? groups[AudioGroupSettings::MUSIC].get() : nullptr;
    const bool isOn = !(music && music->IsMuted());
    CanvasConstructor::AddToggle(parent, "Enable Music", isOn,
                                 CanvasConstructor::ToggleCallback([](CanvasConstructor::ChangeToggle*, bool enabled) {
                                     // Looks the group up at each change instead of capturing the
                                     // pointer above, which would dangle once the state is reset.
                                     if (auto* g = GetGroup(AudioGroupSettings::MUSIC)) g->Mute(!enabled, false);
                                 }));
}

void AudioControllerBase::RegisterHiddenMenuExtension() {
    // Registering does not itself set up the audio core; the entry's callback does so when it is
    // called.
    Utility::HiddenMenuExtensions::Register({Utility::HiddenMenuExtension::Utility, 0,
                                             "AudioControllerBase.AddMuteMusicToHiddenMenu",
                                             [](Engine::RectTransform* parent) { AddMuteMusicToHiddenMenu(parent); }});
}

}  // namespace Zelq::Audio
