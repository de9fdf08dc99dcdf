/*
 * Passes the name straight to the localization manager and returns its shared clip unchanged,
 * keeping no copy here.
 */
#include "framework/localization/LanguageAudio.h"

#include "framework/localization/LocalizationManager.h"

namespace Zelq::Audio {
std::shared_ptr<Engine::AudioClip> LanguageAudio::GetSoundByName(std::string_view name, bool /*multilanguage*/) {
    return LocalizationManager::GetSound(name);
}
}  // namespace Zelq::Audio
