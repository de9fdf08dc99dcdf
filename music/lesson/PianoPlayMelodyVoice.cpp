/*
 * Builds one request from both lines, and sets its pauses and voice group before the final call
 * starts it.
 */
#include "music/lesson/PianoPlayMelodyVoice.h"

#include "audio/game/AudioController.h"

namespace MusicalInstruments {

void PianoPlayMelodyVoice::Play() {
    auto request = Zelq::Audio::AudioControllerBase::Play(std::vector<std::string>{FIRST, SECOND});
    request.SetIntervals({0.25f, 0.25f});
    Zelq::AudioHandlerExtensions::SetGroup(request, Zelq::StreamGroup::VOICE).Play();
}

}  // namespace MusicalInstruments
