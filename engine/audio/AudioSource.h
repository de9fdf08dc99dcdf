#pragma once
// A component that plays one clip at a time (plus any number of one-shots) through the mixer.
//
// Play position: timeSamples and time read the playing or paused position; they are 0 after Stop,
// after a clip ends by itself and after a new clip is set, and may be set before Play to start
// elsewhere. isPlaying is true while the clip plays (also while the listener pause holds it) and
// false while the source is paused. Disabling or destroying the source stops it.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const { return m_Clip; }
    // A different clip stops the source and moves the play position to 0.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // Plays the clip from timeSamples; a source that is playing or paused starts again from 0.
    // A disabled source does not play (a warning says so); without a clip nothing happens.
    void Play();
    void Stop();     // stops the clip and the one-shots; the position goes back to 0
    void Pause();    // holds the clip and the one-shots where they are
    void UnPause();  // continues after Pause
    // Plays `clip` once over whatever plays, at volume × volumeScale; Stop and Pause reach it too.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    [[nodiscard]] bool isPlaying() const;  // the clip, not the one-shots
    [[nodiscard]] bool loop() const { return m_Params.loop; }
    void SetLoop(bool loop);
    [[nodiscard]] float time() const;       // seconds into the clip
    void SetTime(float seconds);            // clamped into the clip
    [[nodiscard]] int timeSamples() const;  // clip frames into the clip
    void SetTimeSamples(int frames);        // clamped into the clip
    [[nodiscard]] float pitch() const { return m_Params.pitch; }
    // -3..3, clamped; 1 is the clip's own speed, 2 twice as fast; 0 or less holds the position.
    void SetPitch(float pitch);
    [[nodiscard]] float volume() const { return m_Params.volume; }
    void SetVolume(float volume);  // 0..1, clamped; 1 is the clip's own level
    [[nodiscard]] bool mute() const { return m_Params.mute; }
    void SetMute(bool mute);  // silent; the position still moves
    [[nodiscard]] bool ignoreListenerPause() const { return m_Params.ignoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore);
    [[nodiscard]] bool playOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play);  // plays the clip whenever the source is enabled; off by default
    // The output group name the audio groups route this source to; empty is none.
    [[nodiscard]] const std::string& outputAudioMixerGroup() const { return m_Params.outputGroup; }
    void SetOutputAudioMixerGroup(std::string group);
    [[nodiscard]] float panStereo() const { return m_Params.pan; }
    void SetPanStereo(float pan);  // -1 (left) .. 1 (right), clamped; 0 is centre

    void OnEnable() override;
    void OnDisable() override;

private:
    void PushParams();
    void StopVoices();
    [[nodiscard]] double ClampToClip(double frame) const;

    std::shared_ptr<AudioClip> m_Clip;
    Audio::VoiceParams m_Params;
    Audio::VoiceId m_Voice;
    std::vector<std::pair<Audio::VoiceId, float>> m_OneShots;  // voice and its volume scale
    double m_StartFrame = 0;                                   // where Play starts while no voice plays
    bool m_PlayOnAwake = false;
};

}  // namespace Engine
