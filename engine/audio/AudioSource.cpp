/*
 * Turns calls on the component into mixer voices: one for the clip and one for each one-shot, held
 * here only by id. m_Params keeps the settings between plays, and setters push them to the voices
 * that live. The position comes from the clip's voice while it lives and from m_StartFrame
 * otherwise. The mixer ignores an id whose voice is over, so a clip that ends by itself needs no
 * clean-up here.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {
float Clamp(float v, float lo, float hi) { return v >= lo ? std::min(v, hi) : lo; }  // NaN reads as lo
}  // namespace

// The mixer's voices hold their own reference to the clip and would play on without the source.
AudioSource::~AudioSource() { StopVoices(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_Clip) return;
    // Only the clip's voice stops; one-shots of the old clip play on.
    Audio::StopVoice(m_Voice);
    m_Voice = {};
    m_StartFrame = 0;
    m_Clip = std::move(clip);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Audio: can not play a disabled audio source");
        return;
    }
    if (!m_Clip) return;
    double start = m_StartFrame;
    if (Audio::GetVoiceState(m_Voice).alive) {
        Audio::StopVoice(m_Voice);
        start = 0;
    }
    m_Params.volumeScale = 1.0f;
    m_Voice = Audio::StartVoice(m_Clip, start, m_Params);
    m_StartFrame = 0;  // what the position reads once this voice is over
}

void AudioSource::Stop() {
    StopVoices();
    m_StartFrame = 0;
}

void AudioSource::Pause() {
    Audio::SetVoicePaused(m_Voice, true);
    for (auto& [id, scale] : m_OneShots) Audio::SetVoicePaused(id, true);
}

void AudioSource::UnPause() {
    Audio::SetVoicePaused(m_Voice, false);
    for (auto& [id, scale] : m_OneShots) Audio::SetVoicePaused(id, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("Audio: PlayOneShot was called with a null AudioClip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Audio: can not play a disabled audio source");
        return;
    }
    // Ended one-shots are dropped here, so the list does not grow with every shot ever played.
    std::erase_if(m_OneShots, [](const auto& shot) { return !Audio::GetVoiceState(shot.first).alive; });
    Audio::VoiceParams params = m_Params;
    params.loop = false;
    // Negative and NaN scales become 0; there is no upper limit, so 2 doubles the level.
    params.volumeScale = volumeScale >= 0.0f ? volumeScale : 0.0f;
    Audio::VoiceId id = Audio::StartVoice(std::move(clip), 0, params);
    // A clip without frames gets the empty id and is not listed.
    if (id) m_OneShots.emplace_back(id, params.volumeScale);
}

bool AudioSource::isPlaying() const {
    Audio::VoiceState state = Audio::GetVoiceState(m_Voice);
    return state.alive && !state.paused;
}

void AudioSource::SetLoop(bool loop) {
    m_Params.loop = loop;
    Audio::VoiceParams params = m_Params;
    params.volumeScale = 1.0f;
    Audio::SetVoiceParams(m_Voice, params);  // one-shots never loop
}

float AudioSource::time() const {
    if (!m_Clip) return 0.0f;
    Audio::VoiceState state = Audio::GetVoiceState(m_Voice);
    return static_cast<float>((state.alive ? state.position : m_StartFrame) / m_Clip->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!m_Clip) return;
    // With 44100 frames at 44100 Hz, 2 s asks for frame 88200 and gets 44099, the last one.
    double frame = ClampToClip(static_cast<double>(seconds) * m_Clip->frequency());
    // A paused voice is alive too, so it moves at once; m_StartFrame waits for the next Play.
    if (Audio::GetVoiceState(m_Voice).alive) Audio::SeekVoice(m_Voice, frame);
    else m_StartFrame = frame;
}

int AudioSource::timeSamples() const {
    Audio::VoiceState state = Audio::GetVoiceState(m_Voice);
    return static_cast<int>(state.alive ? state.position : m_StartFrame);
}

void AudioSource::SetTimeSamples(int frames) {
    if (!m_Clip) return;
    double frame = ClampToClip(frames);
    if (Audio::GetVoiceState(m_Voice).alive) Audio::SeekVoice(m_Voice, frame);
    else m_StartFrame = frame;
}

void AudioSource::SetPitch(float pitch) {
    // NaN becomes -MAX_PITCH, which holds the position like any pitch of 0 or less.
    m_Params.pitch = Clamp(pitch, -Audio::MAX_PITCH, Audio::MAX_PITCH);
    PushParams();
}

void AudioSource::SetVolume(float volume) {
    m_Params.volume = Clamp(volume, 0.0f, 1.0f);
    PushParams();
}

void AudioSource::SetMute(bool mute) {
    m_Params.mute = mute;
    PushParams();
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
    m_Params.ignoreListenerPause = ignore;
    PushParams();
}

void AudioSource::SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }

void AudioSource::SetOutputAudioMixerGroup(std::string group) {
    m_Params.outputGroup = std::move(group);
    PushParams();
}

void AudioSource::SetPanStereo(float pan) {
    m_Params.pan = Clamp(pan, -1.0f, 1.0f);
    PushParams();
}

void AudioSource::OnEnable() {
    if (m_PlayOnAwake && m_Clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// SetVoiceParams replaces the whole set, so each one-shot needs its own scale and loop off again,
// or a volume change would undo both.
void AudioSource::PushParams() {
    Audio::VoiceParams params = m_Params;
    params.volumeScale = 1.0f;
    Audio::SetVoiceParams(m_Voice, params);
    params.loop = false;
    for (auto& [id, scale] : m_OneShots) {
        params.volumeScale = scale;
        Audio::SetVoiceParams(id, params);
    }
}

void AudioSource::StopVoices() {
    Audio::StopVoice(m_Voice);
    m_Voice = {};
    for (auto& [id, scale] : m_OneShots) Audio::StopVoice(id);
    m_OneShots.clear();
}

double AudioSource::ClampToClip(double frame) const {
    // The end itself is no playable frame: 48000 frames allow 0 to 47999. An empty clip gives 0,
    // not -1.
    double last = m_Clip ? std::max(m_Clip->samples() - 1, 0) : 0;
    // NaN fails the comparison and gives 0.
    return frame >= 0.0 ? std::min(frame, last) : 0.0;
}

}  // namespace Engine
