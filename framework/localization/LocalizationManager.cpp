/*
 * Keeps the current clip storage and text table in one shared state and answers lookups from them.
 * Initialize or SetLanguage passes a language to the storage, which calls back into
 * InitLanguageText when the language is ready; that starts a LoadableLangText, and OnTextLoaded
 * swaps the new table in. Sounds and texts therefore become available at different moments, and a
 * lookup that comes too early logs an error and returns its fallback.
 */
#include "framework/localization/LocalizationManager.h"

#include "engine/core/Reset.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/localization/LoadableLangText.h"
#include "framework/scenes/LoaderHooks.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq {
namespace {
using Localization::LoadableLangText;
using Localization::LocalizationStorage;
using Localization::LocalizationText;
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;
using Language = Languages::Language;

// The two members change independently: Initialize sets the storage, a finished loader sets the
// text, so either may be null while the other is not.
struct State {
    std::shared_ptr<LocalizationStorage> storage;
    std::shared_ptr<LocalizationText> text;
};
State& S() {
    static Engine::ClassWide<State> s;
    return *s;
}

void Error(const std::string& m) { ZelqDebugExtensions::Error(ZelqDebug::Localization, m); }

std::string NameOrNumber(Language lang) {
    auto name = Languages::Name(lang);
    return name.empty() ? std::to_string(static_cast<int32_t>(lang)) : std::string(name);
}

// Receives each loader's outcome. The table is stamped with its language because InitLanguageText
// compares against that stamp. If Russian fails and the main language is another one, the main one
// is requested; if that fails too, `lang` equals the main language and the chain stops instead of
// looping.
void OnTextLoaded(std::shared_ptr<LocalizationText> table, bool success, Language lang) {
    if (success && table) {
        table->loaded_lang = lang;
        S().text = std::move(table);
        return;
    }
    ZelqDebugExtensions::Warning(ZelqDebug::Localization, "Text file for " + NameOrNumber(lang) + " not found !");
    // The old table, if any, stays in use until the main language's one arrives.
    if (lang != Languages::GetMainLanguage()) LocalizationManager::InitLanguageText(Languages::GetMainLanguage());
}
}  // namespace

Localization::LocalizationStorage* LocalizationManager::storage() { return S().storage.get(); }

std::shared_ptr<const LocalizationText> LocalizationManager::localization_text() { return S().text; }

// Can differ from GetLanguage: after a fallback the table carries the main language while the
// storage keeps the one chosen.
Language LocalizationManager::loaded_text_lang() { return S().text ? S().text->loaded_lang : Language::None; }

Languages::LanguageEvent& LocalizationManager::OnLanguageLoaded() { return LocalizationStorage::OnLanguageLoaded(); }

void LocalizationManager::Initialize(std::shared_ptr<LocalizationStorage> storage_handler, Language target) {
    S().storage = std::move(storage_handler);
    // The loader's download note follows the language from now on.
    SceneManagement::LoaderHooks::Get().isCurrentLanguageRussian = [] { return GetLanguage() == Language::Russian; };
    auto keep = S().storage;  // a listener may replace the storage while it loads
    // A null handler is accepted and leaves the manager without a storage.
    if (!keep) return;
    if (target == Language::None) keep->InitLanguage();
    else keep->InitLanguage(target);
}

void LocalizationManager::SetLanguage(Language lang) {
    // The copy keeps the storage alive through InitLanguage, whose listeners may call Initialize
    // and replace it.
    auto keep = S().storage;
    if (!keep) {
        Error("You try to set the language [" + NameOrNumber(lang) + "] early. " + earlyTryMessage);
        return;
    }
    keep->InitLanguage(lang);
}

Language LocalizationManager::GetLanguage() {
    if (!S().storage) return Languages::DetectLanguage(false);
    return S().storage->GetLoadedLang();
}

void LocalizationManager::InitLanguageText(Language lang) {
    const auto& settings = ZelqSettings::settings();
    if (settings.locale_text_format == TextFormat::none) return;
    // Compared with the table in use, not with the storage's language. After Russian has fallen
    // back to the main language, asking for Russian again starts a new load.
    if (S().text && S().text->loaded_lang == lang) return;
    auto loader =
        std::make_shared<LoadableLangText>(settings.localized_text_path, settings.locale_text_format, &OnTextLoaded, lang);
    loader->LoadOnZeroScene();
}

std::string LocalizationManager::GetString(std::string_view key, std::string_view defValue) {
    if (S().text) return S().text->Get(key, defValue);
    // With format none no table will ever come, so the default is returned without an error.
    if (ZelqSettings::settings().locale_text_format != TextFormat::none)
        Error("You try to get the string [" + std::string(key) + "] early. " + earlyTryMessage);
    return std::string(defValue);
}

std::string LocalizationManager::FileExtension(TextFormat format) {
    if (LocalizationText::IsJson(format)) return ".json";
    if (LocalizationText::IsXml(format)) return ".xml";
    return {};
}

void LocalizationManager::AddSound(std::shared_ptr<Engine::AudioClip> clip, bool multilanguage) {
    // Must come first, since the next message reads the clip's name.
    if (!clip) return Error("You try to add the NULL AudioClip");
    if (!S().storage) return Error("You try to add the AudioClip [" + clip->name() + "] early. " + earlyTryMessage);
    S().storage->AddSound(std::move(clip), multilanguage);
}

std::shared_ptr<Engine::AudioClip> LocalizationManager::GetSound(std::string_view name) {
    if (!S().storage) {
        Error("You try to get the AudioClip [" + std::string(name) + "] early. " + earlyTryMessage);
        return nullptr;
    }
    LocalizationStorage::Clip clip;
    // The language's voice wins over a shared sound of the same name. When the shared table is
    // empty, TryGetSoundNonLang answers true with a null clip, so this returns null without the
    // "not found" error below.
    if (S().storage->TryGetSoundLang(name, clip) || S().storage->TryGetSoundNonLang(name, clip)) return clip;
    Error("Sound [" + std::string(name) + "] not found!");
    return nullptr;
}

}  // namespace Zelq
