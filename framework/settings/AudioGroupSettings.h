#pragma once
// One audio group's settings, stored in the project settings' `audio_groups` array by group number.
#include <string>

namespace Zelq::Audio {

struct AudioGroupSettings {
    bool isMusicLike = false;  // music survives the scene-change block; the music-volume calls address it
    bool isSoloGroup = false;  // a new sound in the group first stops the others
    float volume_multiplier = 1.0f;

    AudioGroupSettings() = default;
    AudioGroupSettings(bool musicLike, bool solo, float multiplier)
        : isMusicLike(musicLike), isSoloGroup(solo), volume_multiplier(multiplier) {}

    static constexpr int FX = 0;
    static constexpr int VOICE = 1;
    static constexpr int MUSIC = 2;
    // "FX", "VOICE", "MUSIC", or "Id " and the index.
    static std::string GetDefaultNameGroup(int index);
};

}  // namespace Zelq::Audio
