/*
 * Maps a group number to a default name; 3, which has no constant, yields "Id 3".
 */
#include "framework/settings/AudioGroupSettings.h"

namespace Zelq::Audio {
std::string AudioGroupSettings::GetDefaultNameGroup(int index) {
    switch (index) {
        case FX: return "FX";
        case VOICE: return "VOICE";
        case MUSIC: return "MUSIC";
        default: return "Id " + std::to_string(index);
    }
}
}  // namespace Zelq::Audio
