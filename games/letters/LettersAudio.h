#pragma once
// The letters and numbers game's voices: a sign's voice name is the common beginning followed by
// the sign's value plus one ("sign_1" for A, "sign_27" for Zero), praise before a traced sign's
// name, and the call to find its words.
#include <string>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "games/letters/SignData.h"

namespace LearnEnglishLettersAndNumbers {

class AudioController : public Engine::Component {
public:
    std::vector<float> _delayIntervals{0.0f, 0.3f};  // seconds before each clip of a two-voice sequence
    std::string _signClipIdentifier = "sign_";
    int _signPlusIndex = 1;
    std::vector<std::string> _sucessPhrases{"letters_praise_1", "letters_praise_2", "letters_praise_3"};
    std::string _fillSignTutorial = "vn_qiv-80";
    std::string _selectSignTutorial = "vn_qiv-55";
    std::string _findCorrectWordClip = "letters_find_words";
    Engine::Event<> VoiceSuccessSignStart;
    Engine::Event<> VoiceSuccessSignEnd;

    [[nodiscard]] std::string SignVoice(Sign sign) const;
    // Stops the voice playing now and plays `name` as a voice.
    void PlayVoice(const std::string& name);
    void PlayVoiceFillSignTutorial() { PlayVoice(_fillSignTutorial); }
    void PlayVoiceSelectSignTutorial() { PlayVoice(_selectSignTutorial); }
    // A praise picked at random, then the sign's name; VoiceSuccessSignEnd when both are over.
    void PlayVoiceSuccessSign(Sign sign);
    void PlayVoiceFindCorrectWord(Sign sign);
    void StopVoice();
    [[nodiscard]] const Zelq::Audio::PlayingSound& Playing() const { return _playingSound; }

private:
    Zelq::Audio::PlayingSound PlaySequence(const std::vector<std::string>& names, const Engine::Action& onComplete);
    Zelq::Audio::PlayingSound _playingSound;
};

}  // namespace LearnEnglishLettersAndNumbers
