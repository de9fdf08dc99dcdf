/*
 * Builds clip names and plays them one voice at a time: a new voice first stops the one held in
 * _playingSound, then takes its place. Single clips go through PlayVoice, while pairs such as
 * praise and sign name go through PlaySequence, which adds the volume, the pauses and an optional
 * end callback.
 */
#include "games/letters/LettersAudio.h"

#include "audio/core/AudioControllerBase.h"
#include "audio/core/AudioHandler.h"
#include "engine/core/Random.h"

namespace LearnEnglishLettersAndNumbers {

std::string AudioController::SignVoice(Sign sign) const {
    return _signClipIdentifier + std::to_string(ValueOf(sign) + _signPlusIndex);
}

void AudioController::StopVoice() {
    if (_playingSound && _playingSound.IsPlaying()) _playingSound.Stop();
}

void AudioController::PlayVoice(const std::string& name) {
    StopVoice();
    _playingSound = Zelq::Audio::AudioControllerBase::PlayVoice(name, 1.0f, false);
}

Zelq::Audio::PlayingSound AudioController::PlaySequence(const std::vector<std::string>& names, const Engine::Action& onComplete) {
    auto request = Zelq::Audio::AudioControllerBase::Play(names);
    request.Volume(1.0f).SetIntervals(_delayIntervals);
    if (onComplete) request.OnComplete(onComplete);
    return request.Start();
}

void AudioController::PlayVoiceSuccessSign(Sign sign) {
    VoiceSuccessSignStart.Invoke();
    std::vector<std::string> names;
    // Without praise phrases the sign's name plays alone; otherwise the drawn index must stay
    // below the list's size.
    if (!_sucessPhrases.empty())
        names.push_back(_sucessPhrases[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(_sucessPhrases.size())))]);
    names.push_back(SignVoice(sign));
    StopVoice();
    // The sequence may end after this component is gone, so the callback holds a Ref and checks it
    // first.
    Engine::Ref<AudioController> self = this;
    _playingSound = PlaySequence(names, Engine::Action([self] {
                                     if (auto* me = self.Get()) me->VoiceSuccessSignEnd.Invoke();
                                 }));
}

void AudioController::PlayVoiceFindCorrectWord(Sign sign) {
    StopVoice();
    _playingSound = PlaySequence({_findCorrectWordClip, SignVoice(sign)}, {});
}

}  // namespace LearnEnglishLettersAndNumbers
