#pragma once
// The localization facade: texts by key and voice clips by name in the current language.
//
//   auto title = Zelq::LocalizationManager::GetString("play_btn", "Play");   // "####" when missing and no fallback
//   auto clip  = Zelq::LocalizationManager::GetSound("314");                // null when absent
//   Zelq::LocalizationManager::OnLanguageLoaded() += Engine::Delegate<Languages::Language>(...);
//
// Before a storage is set (the start-up hook InitLocalization, or the bundle storage) texts and
// clips answer their fallbacks with an "early" error. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/localization/LocalizationText.h"
#include "framework/settings/TextFormat.h"

namespace Zelq {

class LocalizationManager {
public:
    using Language = Languages::Language;

    static constexpr const char* earlyTryMessage =
        "Resources are still being analyzed. Everything should be ready during the transition from the "
        "initialization scene.";

    // The current clip storage; null before initialisation.
    [[nodiscard]] static Localization::LocalizationStorage* storage();
    // The current text table; null until one has loaded.
    [[nodiscard]] static std::shared_ptr<const Localization::LocalizationText> localization_text();
    [[nodiscard]] static Language loaded_text_lang();
    // The storage's class-wide event, raised each time a language becomes ready.
    static Languages::LanguageEvent& OnLanguageLoaded();

    // Makes `storage_handler` current, then has it load `target`, or choose its own language for None.
    static void Initialize(std::shared_ptr<Localization::LocalizationStorage> storage_handler, Language target);
    // The storage's InitLanguage(lang); logs an error and does nothing without a storage.
    static void SetLanguage(Language lang);
    // The ready language; without a storage, detection without availability check.
    static Language GetLanguage();
    // Starts loading the text table of `lang` (nothing when the settings name no format, or it is
    // the loaded table's language). A failed table falls back to the main language's table once.
    static void InitLanguageText(Language lang);

    static std::string GetString(std::string_view key, std::string_view defValue);
    static std::string GetString(std::string_view key) { return GetString(key, Localization::LocalizationText::empty); }

    // ".json", ".xml", or empty for none and the CSV form.
    static std::string FileExtension(TextFormat format);

    static void AddSound(std::shared_ptr<Engine::AudioClip> clip, bool multilanguage);
    // The current language's clip, else the shared one; null when neither has it.
    static std::shared_ptr<Engine::AudioClip> GetSound(std::string_view name);
};

}  // namespace Zelq
