#pragma once
// The press sounds of the engine's buttons: each class of button walks its own list in turn, so
// successive presses of any button of the class play "pop 1", "pop 2", "pop 3", "pop 1", ...
#include <string>
#include <vector>

namespace Chromyx::UI {

inline const std::vector<std::string>& DefaultPopSounds() {
    static const std::vector<std::string> sounds{"pop 1", "pop 2", "pop 3"};
    return sounds;
}

// Plays sounds[index] in the effects group and steps the index, back to 0 after the last.
void PlayNextSound(const std::vector<std::string>& sounds, int& index);

}  // namespace Chromyx::UI
