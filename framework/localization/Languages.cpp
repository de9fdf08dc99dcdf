/*
 * Converts languages between number, name and enum member, and works out which language to start
 * with. It holds little state of its own: the lists come from the project settings, the current
 * language from LocalizationManager and the stored choice from the preferences. DetectLanguage
 * combines these with GetSystemLanguage, which maps the engine's device language to a member; it
 * returns its answer without applying or storing it.
 */
#include "framework/localization/Languages.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Ascii.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "engine/system/Locale.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/services/NextFrameCall.h"
#include "framework/settings/ZelqSettings.h"

namespace {
using L = Languages::Language;
using Zelq::Utility::ZelqDebug;
using Zelq::Utility::ZelqDebugExtensions;

// The argument's value is unused; its type selects the table of names.
constexpr auto NAMES = EnumNames(L{});

// Returns a reference to the one shared holder, so the setter assigns through it and
// GetSystemLanguage sees the change on its next call.
std::function<std::string()>& DisplayLanguageSource() {
    static Engine::ClassWide<std::function<std::string()>> source;
    return *source;
}

// What the system locale would report on a device whose language the engine names.
std::string EngineDisplayLanguage() { return std::string(Engine::Locale::NameOf(Engine::Locale::GetSystemLanguage())); }

// Keeps numbers without a member readable in the log: 42 is printed as "42".
std::string NameOrNumber(L lang) {
    auto name = Languages::Name(lang);
    return name.empty() ? std::to_string(static_cast<int32_t>(lang)) : std::string(name);
}
}  // namespace

std::string_view Languages::Name(Language lang) {
    for (auto& [n, l] : NAMES)
        if (l == lang) return n;
    return {};
}

std::optional<Languages::Language> Languages::Parse(std::string_view name, bool ignoreCase) {
    for (auto& [n, l] : NAMES)
        if (ignoreCase ? Engine::Ascii::EqualsIgnoreCase(n, name) : n == name) return l;
    return std::nullopt;
}

// Use this for numbers from outside; a plain cast would let through values that name no member.
std::optional<Languages::Language> Languages::FromNumber(int32_t number) {
    for (auto& [n, l] : NAMES)
        if (static_cast<int32_t>(l) == number) return l;
    return std::nullopt;
}

const std::vector<Languages::Language>& Languages::available_languages() {
    return Zelq::ZelqSettings::settings().available_languages;
}

Languages::LanguageEvent& Languages::OnLangChange() { return Zelq::LocalizationManager::OnLanguageLoaded(); }

bool Languages::IsAvailable(Language lang) {
    const auto& list = available_languages();
    return std::find(list.begin(), list.end(), lang) != list.end();
}

bool Languages::IsLocalStorage(Language lang) { return IndexOfLocalStorage(lang) >= 0; }

// None is refused before the search, so it counts as not local even if the settings list it.
int Languages::IndexOfLocalStorage(Language lang) {
    if (lang == Language::None) return -1;
    const auto& local = Zelq::ZelqSettings::settings().localized_local_storage;
    auto it = std::find(local.begin(), local.end(), lang);
    return it == local.end() ? -1 : static_cast<int>(it - local.begin());
}

void Languages::SaveSetting(Language lang) {
    Engine::PlayerPrefs::SetInt(settings_lang_pref, static_cast<int32_t>(lang));
    Zelq::NextFrameCall::SavePrefs();
}

void Languages::SetLanguage(Language lang) {
    ZelqDebugExtensions::Log(ZelqDebug::Localization, "SetLanguage: " + NameOrNumber(lang));
    Zelq::LocalizationManager::SetLanguage(lang);
}

void Languages::SetLanguageByName(std::string_view lname) {
    // The empty-name test matters when the list holds a number without a member: its Name is empty
    // too and would match.
    for (auto lang : available_languages())
        if (Name(lang) == lname && !lname.empty()) return SetLanguage(lang);
}

Languages::Language Languages::GetLanguage() { return Zelq::LocalizationManager::GetLanguage(); }

std::string Languages::GetLanguageName() { return NameOrNumber(GetLanguage()); }

Languages::Language Languages::GetMainLanguage() {
    const auto& list = available_languages();
    // With an empty list the answer is English even though IsAvailable denies it, so callers get a
    // usable member rather than None.
    if (list.empty() || IsAvailable(Language::English)) return Language::English;
    return list.front();
}

Languages::Language Languages::GetNextLanguage() {
    const auto& list = available_languages();
    Language current = GetLanguage();
    auto it = std::find(list.begin(), list.end(), current);
    // An empty list also ends here, so front() below has an entry to return. With English and
    // Russian listed, Russian wraps round to English.
    if (it == list.end()) return current;
    ++it;
    return it == list.end() ? list.front() : *it;
}

Languages::Language Languages::GetSystemLanguage() {
    using S = Engine::SystemLanguage;
    const S system = Engine::Locale::GetSystemLanguage();
    Language lang;
    // Catalan has a member of its own, so it must be caught before the cast at the end.
    if (system == S::Catalan) {
        lang = Language::Spanish;
    } else if (system == S::Hindi && Engine::Application::platform() == Engine::RuntimePlatform::Android) {
        // The engine cannot tell Hindi from the other Indian-subcontinent locales; the system
        // locale's English display name can.
        try {
            // The source is outside code and may throw; the catch turns that into English, the
            // same fallback ToEnum is given for the name.
            auto& source = DisplayLanguageSource();
            std::string display = source ? source() : EngineDisplayLanguage();
            lang = Zelq::Utils::ToEnum(display, Language::English);
        } catch (const std::exception&) {
            lang = Language::English;
        }
    } else if (system == S::ChineseSimplified || system == S::ChineseTraditional) {
        lang = Language::Chinese;
    } else if (system == S::Afrikaans) {
        lang = Language::None;  // the engine's 0 is a language we do not support
    } else {
        // Works by number alone, so renumbering the enum would break this as well as choices
        // already stored in the preferences. The result may name no member.
        lang = static_cast<Language>(static_cast<int32_t>(system));
    }
    ZelqDebugExtensions::Log(ZelqDebug::Localization, "Device language is " + NameOrNumber(lang));
    return lang;
}

Languages::Language Languages::DetectLanguage(bool checkAvailable) {
    const int stored = Engine::PlayerPrefs::GetInt(settings_lang_pref, 0);
    if (stored != 0) {
        // The stored number is cast unchecked; the availability test is what rejects an outdated
        // one. A rejected choice stays in the preferences and detection goes on.
        auto lang = static_cast<Language>(stored);
        if (IsAvailable(lang)) return lang;
    }
    Language system = GetSystemLanguage();
    if (!checkAvailable || IsAvailable(system)) return system;
    // A Ukrainian device with English and Russian listed gets Russian here; with just English
    // listed it falls through to the main language.
    Language over = GetOverrideLanguage(system);
    if (IsAvailable(over)) return over;
    return GetMainLanguage();
}

// One step, with no look at availability; the caller has to check the result.
Languages::Language Languages::GetOverrideLanguage(Language target) {
    switch (target) {
        case Language::Belarusian:
        case Language::Latvian:
        case Language::Lithuanian:
        case Language::Ukrainian: return Language::Russian;
        default: return target;
    }
}

bool Languages::IsMuslim() {
    // Goes by the device language, so the language chosen in the game does not change the answer.
    switch (GetSystemLanguage()) {
        case Language::Arabic:
        case Language::Indonesian:
        case Language::Turkish:
        case Language::Kazakh: return true;
        default: return false;
    }
}

// An empty function brings back the engine's own name. Set the source before detection runs, since
// a language already detected is not worked out again here.
void Languages::SetDisplayLanguageSource(std::function<std::string()> source) { DisplayLanguageSource() = std::move(source); }
