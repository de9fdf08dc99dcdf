/*
 * Plays one-shot sounds by name and keeps a handle to the latest one started through Play, so Stop
 * can cut it short.
 */
#include "games/sorteroncar/AudioCutScene.h"

#include "audio/game/AudioController.h"

namespace SorterOnCar {

void AudioCutScene::Play(const std::string& name) {
    m_Sound = Zelq::AudioController::PlaySound(name, Zelq::StreamGroup::FX, 1.0f, false);
}

void AudioCutScene::PlayOnce(const std::string& name) {
    // No handle is kept, so Stop does not reach this sound.
    Zelq::AudioController::PlaySound(name, Zelq::StreamGroup::FX, 1.0f, false);
}

void AudioCutScene::Stop() {
    if (m_Sound.IsPlaying()) m_Sound.Stop();
}

}  // namespace SorterOnCar
