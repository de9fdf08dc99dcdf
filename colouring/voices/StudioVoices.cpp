/*
 * Checks that a clip exists before asking the audio controller for it, with all stopping and
 * playing confined to the VOICE group. Nothing is stored here; what is playing is asked of the
 * controller each time.
 */
#include "colouring/voices/StudioVoices.h"

#include <vector>

#include "audio/game/AudioController.h"
#include "engine/core/Random.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"

namespace StudioVoices {

void Release() { Zelq::AudioController::Release(Zelq::StreamGroup::VOICE); }

bool Has(std::string_view name) {
    // Before the localization serves clips there is no voice to play (and nothing to complain of).
    auto* storage = Zelq::LocalizationManager::storage();
    if (!storage) return false;
    Zelq::Localization::LocalizationStorage::Clip clip;
    // The current language is tried first, then the shared sounds; an entry that is found but
    // holds no clip does not count.
    return (storage->TryGetSoundLang(name, clip) && clip) || (storage->TryGetSoundNonLang(name, clip) && clip);
}

bool Play(std::string_view name) {
    // Released before the check, so asking for a missing voice still silences the one playing.
    Release();
    if (!Has(name)) return false;
    Zelq::AudioController::PlayVoice(name);
    return true;
}

std::string PlayRandom(std::initializer_list<const char*> names) {
    // An empty list leaves the current voice playing and draws no random number.
    if (names.size() == 0) return {};
    const std::vector<const char*> list(names);
    const std::string name = list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    Play(name);
    return name;
}

bool IsAnyPlaying(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (Zelq::AudioController::IsSoundPlaying(name, Zelq::StreamGroup::VOICE)) return true;
    return false;
}

}  // namespace StudioVoices
