#include "colouring/engine/controls/PopSounds.h"

#include "audio/game/AudioController.h"

namespace Chromyx::UI {

void PlayNextSound(const std::vector<std::string>& sounds, int& index) {
    if (sounds.empty()) return;
    // Wraps on entry: after the third of three sounds the index rests at 3, and the next call
    // starts from 0.
    if (index >= static_cast<int>(sounds.size()) || index < 0) index = 0;
    Zelq::AudioController::PlaySound(sounds[static_cast<size_t>(index)], Zelq::StreamGroup::FX, 1.0f, false);
    ++index;
}

}  // namespace Chromyx::UI
