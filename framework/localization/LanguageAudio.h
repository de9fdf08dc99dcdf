#pragma once
// One clip request, forwarded to the localization manager.
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Zelq::Audio {
struct LanguageAudio {
    // The clip of `name` from the localization manager; `multilanguage` changes nothing.
    static std::shared_ptr<Engine::AudioClip> GetSoundByName(std::string_view name, bool multilanguage = true);
};
}  // namespace Zelq::Audio
