/*
 * Translates StreamGroup values into the core's integer group numbers and puts the game-facing
 * calls on top of the core. Each play variant builds an AudioHandler request with Play, chains the
 * options onto it, and only then calls Start, since Start acts on what the request holds. The
 * first set of variants returns the handle Start gives, the second returns that handle's TimeLeft.
 * Most group calls go through GetGroup, which can give null, so they test the pointer and fall
 * back to doing nothing or to a neutral answer. No state is kept here; it lives in the core and
 * its group containers.
 */
#include "audio/game/AudioController.h"

namespace Zelq {
namespace {

using Audio::AudioHandler;

// The enumerator's value is the core's group number, so MUSIC goes out as 2. Renumbering
// StreamGroup would send sounds to other groups.
int Number(StreamGroup group) { return static_cast<int>(group); }

// A pause of `interval` before each of `count` clips.
std::vector<float> Repeated(size_t count, float interval) { return std::vector<float>(count, interval); }

}  // namespace

// ---- Handle-returning plays ------------------------------------------------------------------------

AudioController::PlayingSound AudioController::PlaySound(std::string_view snd_name, StreamGroup group, float volume_override,
                                                         bool loop) {
    return Play(snd_name).Group(Number(group)).Volume(volume_override).Loop(loop).Start();
}

AudioController::PlayingSound AudioController::PlaySound(const Clip& clip, StreamGroup group, float volume_override, bool loop) {
    return Play(clip).Group(Number(group)).Volume(volume_override).Loop(loop).Start();
}

// The intervals are handed over as given, one value per pause, unlike the name-list variant, which
// spreads a single interval over all its clips.
AudioController::PlayingSound AudioController::PlaySound(const ClipList& clips, StreamGroup group, std::vector<float> intervals,
                                                         float volume_override, bool loop) {
    return Play(clips).Group(Number(group)).Volume(volume_override).Loop(loop).Intervals(std::move(intervals)).Start();
}

AudioController::PlayingSound AudioController::PlaySound(const std::vector<std::string>& snd_name, StreamGroup group,
                                                         float interval, float volume_override, bool loop) {
    AudioHandler h = Play(snd_name);
    h.Group(Number(group)).Volume(volume_override).Loop(loop);
    // Three names with an interval of 0.5 add {0.5, 0.5, 0.5}. Zero or a negative interval adds
    // nothing, so the request keeps its own timing.
    if (interval > 0.0f) h.AddIntervals(Repeated(snd_name.size(), interval));
    return h.Start();
}

// ---- Seconds-returning plays -----------------------------------------------------------------------

float AudioController::PlaySound(const Clip& clip, Engine::AudioSource* custom_src, StreamGroup group, float volume_override,
                                 bool loop, float pitch, const Engine::Action& on_complete) {
    AudioHandler h = Play(clip);
    h.Group(Number(group)).Volume(volume_override).Loop(loop).Pitch(pitch).OnComplete(on_complete);
    // TimeLeft is read straight after Start, and the handle is then dropped. A caller that needs
    // to stop the sound early must do so by name, by group or through its own source, or use a
    // variant that returns the handle.
    return h.Start(custom_src).TimeLeft();
}

float AudioController::PlaySound(std::string_view snd_name, Engine::AudioSource* custom_src, StreamGroup group,
                                 float volume_override, bool loop, float pitch, const Engine::Action& on_complete) {
    AudioHandler h = Play(snd_name);
    h.Group(Number(group)).Volume(volume_override).Loop(loop).Pitch(pitch).OnComplete(on_complete);
    return h.Start(custom_src).TimeLeft();
}

float AudioController::PlaySound(const ClipList& clips, Engine::AudioSource* custom_src, StreamGroup group,
                                 std::vector<float> intervals, float volume_override, bool loop, float pitch,
                                 const Engine::Action& on_complete) {
    AudioHandler h = Play(clips);
    h.Group(Number(group))
        .Volume(volume_override)
        .Loop(loop)
        .Intervals(std::move(intervals))
        .Pitch(pitch)
        .OnComplete(on_complete);
    return h.Start(custom_src).TimeLeft();
}

float AudioController::PlaySound(const std::vector<std::string>& snd_name, Engine::AudioSource* custom_src, StreamGroup group,
                                 float interval, float volume_override, bool loop, float pitch,
                                 const Engine::Action& on_complete) {
    AudioHandler h = Play(snd_name);
    h.Group(Number(group)).Volume(volume_override).Loop(loop).Pitch(pitch).OnComplete(on_complete);
    if (interval > 0.0f) h.AddIntervals(Repeated(snd_name.size(), interval));
    return h.Start(custom_src).TimeLeft();
}

// ---- Groups ----------------------------------------------------------------------------------------

Audio::AudioStreamContainer* AudioController::GetGroup(StreamGroup group) {
    // StreamGroup is a scoped enum and does not turn into an int by itself, so this overload and
    // the core's integer one cannot be mixed up. Callers must expect null.
    return Audio::AudioControllerBase::GetGroup(Number(group));
}

void AudioController::SetStreamsVolume(StreamGroup group, float volume) {
    if (auto* g = GetGroup(group)) g->Volume(volume);
}

// Addresses the core's music or sounds volume as a whole instead of one group's container. A
// scoped enum does not convert to bool, so passing a StreamGroup second picks the other overload.
void AudioController::SetStreamsVolume(float volume, bool is_music) {
    if (is_music) SetMusicVolume(volume, false);
    else SetSoundsVolume(volume, false);
}

void AudioController::MuteStreams(StreamGroup group, bool param, bool save_settings) {
    if (auto* g = GetGroup(group)) g->Mute(param, save_settings);
}

// The flag is inverted on its way down: EnableMusic(true) becomes a mute of false. Only the MUSIC
// group is addressed, not MUSIC_INSTRUMENTS.
void AudioController::EnableMusic(bool param) { MuteStreams(StreamGroup::MUSIC, !param, true); }

int AudioController::StopSound(std::string_view snd_name, StreamGroup group) {
    auto* g = GetGroup(group);
    // A missing group counts as nothing stopped, hence 0.
    return g ? g->StopSound(snd_name, 0.0f) : 0;
}

void AudioController::Release(StreamGroup group) {
    if (auto* g = GetGroup(group)) g->StopSounds(0.0f);
}

float AudioController::GetGroupVolume(StreamGroup group) {
    auto* g = GetGroup(group);
    // This is the container's own volume field; a mute or the master volume is not worked in here.
    return g ? g->volume : 1.0f;
}

bool AudioController::IsSoundPlaying(std::string_view snd_name, StreamGroup group) {
    auto* g = GetGroup(group);
    return g && g->IsSoundPlaying(snd_name, false);
}

Audio::AudioHandler& AudioHandlerExtensions::Group(Audio::AudioHandler& handler, StreamGroup group) {
    return handler.Group(Number(group));
}

}  // namespace Zelq

namespace Zelq::Audio {

bool Common::IsMusicLikeGroup(StreamGroup group) {
    auto* g = AudioController::GetGroup(group);
    return g && g->IsMusicLike();
}

bool Common::IsGroupSettingsMuted(StreamGroup group) {
    // The asked group's own mute is not consulted. If VOICE is not music-like, the answer is the
    // mute of FX, even when VOICE itself is muted. A group without a container is not music-like,
    // so it also ends at FX.
    const StreamGroup asked = IsMusicLikeGroup(group) ? StreamGroup::MUSIC : StreamGroup::FX;
    auto* g = AudioController::GetGroup(asked);
    return g && g->IsMuted();
}

float Common::GetGroupVolume(StreamGroup group) { return AudioController::GetGroupVolume(group); }

bool Common::IsSoloGroup(StreamGroup group) {
    auto* g = AudioController::GetGroup(group);
    return g && g->solo_playing;
}

}  // namespace Zelq::Audio
