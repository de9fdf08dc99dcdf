#include "music/keys/AudioHelper.h"

#include <algorithm>

#include "audio/game/AudioController.h"
#include "engine/core/Time.h"

namespace MusicalInstruments {

void AudioHelper::Play() {
    if (!m_IsOverlaySounds) {
        m_PlayingSound.Stop();
        Engine::StopRoutine(m_FadeCoroutine);
        m_FadeCoroutine = {};
    }
    // Counted after this player's own note was cut, so that note frees its place first.
    if (auto* group = Zelq::AudioController::GetGroup(Zelq::StreamGroup::MUSIC_INSTRUMENTS)) {
        std::vector<Zelq::Audio::PlayingSound> playing = group->GetAllPlaying();
        if (static_cast<int>(playing.size()) >= MAX_INSTRUMENT_SOUNDS)
            for (int i = 0; i < MAX_INSTRUMENT_SOUNDS; ++i) playing[static_cast<size_t>(i)].Stop();
    }
    Zelq::Audio::AudioHandler request = Zelq::Audio::AudioControllerBase::Play(AudioClip);
    Zelq::AudioHandlerExtensions::SetGroup(request, Zelq::StreamGroup::MUSIC_INSTRUMENTS);
    request.SetVolume(MaxVolume);
    request.SetLoop(false);
    m_PlayingSound = request.Play();
}

void AudioHelper::Fade(float time) {
    if (!m_PlayingSound.IsLive()) return;
    m_FadeCoroutine = Engine::StartRoutine(this, FadeRoutine(m_PlayingSound, time));
}

Engine::Routine AudioHelper::FadeRoutine(Zelq::Audio::PlayingSound sound, float time) {
    // The routine keeps its own handle, so a later Play does not redirect this fade. MaxVolume is
    // read at every step: a bank switched meanwhile fades from its own volume.
    // A fade of no length (or not a number) is silent at once and never divides by zero.
    if (!(time > 0)) {
        sound.Volume(0);
        co_return;
    }
    float t = 0;
    while (t < 1) {
        sound.Volume((1 - t) * MaxVolume);
        t += Engine::Time::deltaTime() / time;
        co_await Engine::NextFrame();
    }
    sound.Volume(0);
}

}  // namespace MusicalInstruments
