#pragma once
// Sounds and voices that play when their scene object is switched on.
#include <string>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/settings/AudioGroupSettings.h"

// Plays a sound when its object is switched on, stops it when switched off.
class PlaySound : public Engine::Component {
public:
    std::string m_SoundName;
    int m_StreamGroup = Zelq::Audio::AudioGroupSettings::FX;  // a group number
    float m_Volume = 1.0f;
    bool m_Loop = false;
    float m_Delay = 0.0f;          // seconds of silence before the sound
    Engine::Event<> m_OnComplete;  // raised at a natural end of a sound that does not loop

    void Play();
    void Stop();
    [[nodiscard]] const Zelq::Audio::PlayingSound& playingSound() const { return m_PlayingSound; }

    void OnEnable() override { Play(); }
    void OnDisable() override { Stop(); }

private:
    Zelq::Audio::PlayingSound m_PlayingSound;
};

// Plays one voice of a list, picked at random, when its object is switched on; every voice stops
// when it is switched off.
class PlaySoundOnEnable : public Engine::Component {
public:
    std::string SoundId;              // logged when the list is empty
    std::vector<std::string> Sounds;  // voice names
    bool DelayedStart = false;
    float PlaySoundDelay = 0.02f;  // seconds

    void PlaySound();

    void OnEnable() override;
    void OnDisable() override;
};
