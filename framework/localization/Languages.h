#pragma once
// The supported languages. Numbers follow the engine's system-language numbering, so the device
// language converts by number; 0 is None, and the four members from 50 up lie outside it.
//
// Detection order (DetectLanguage): the stored choice ("CurrentLanguage") when it is still
// available; the device language when available; Belarusian, Latvian, Lithuanian and Ukrainian
// read as Russian; then the main language (English, or the first available one).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/events/SafeEvent.h"
#include "framework/utils/EnumNames.h"

class Languages {
public:
    enum class Language : int32_t {
        None = 0,
        Arabic = 1,
        Basque = 2,
        Belarusian = 3,
        Bulgarian = 4,
        Catalan = 5,
        Chinese = 6,
        Czech = 7,
        Danish = 8,
        Dutch = 9,
        English = 10,
        Estonian = 11,
        Faroese = 12,
        Finnish = 13,
        French = 14,
        German = 15,
        Greek = 16,
        Hebrew = 17,
        Hungarian = 18,
        Icelandic = 19,
        Indonesian = 20,
        Italian = 21,
        Japanese = 22,
        Korean = 23,
        Latvian = 24,
        Lithuanian = 25,
        Norwegian = 26,
        Polish = 27,
        Portuguese = 28,
        Romanian = 29,
        Russian = 30,
        SerboCroatian = 31,
        Slovak = 32,
        Slovenian = 33,
        Spanish = 34,
        Swedish = 35,
        Thai = 36,
        Turkish = 37,
        Ukrainian = 38,
        Vietnamese = 39,
        Hindi = 50,
        Filipino = 51,
        Kazakh = 52,
        Taiwanese = 53,
    };
    using LanguageEvent = Zelq::SafeEvent<Engine::Delegate<Language>>;

    // The preference key of the stored choice: the language's number; 0 or absent is no choice.
    static constexpr const char* settings_lang_pref = "CurrentLanguage";

    // The member's name ("Russian"); empty for a number that names no member.
    static std::string_view Name(Language lang);
    // The member of a name, matched exactly or ignoring case.
    static std::optional<Language> Parse(std::string_view name, bool ignoreCase = false);
    // The member of a number, or nullopt when no member has it.
    static std::optional<Language> FromNumber(int32_t number);

    // The project settings' list, read each time (the bundle manifest may replace it).
    static const std::vector<Language>& available_languages();
    // Raised with the language each time one becomes ready; the same event as
    // LocalizationManager::OnLanguageLoaded.
    static LanguageEvent& OnLangChange();

    static bool IsAvailable(Language lang);
    static bool IsLocalStorage(Language lang);
    // -1 for None; else the index in the settings' localized_local_storage, or -1.
    static int IndexOfLocalStorage(Language lang);
    // Stores the choice under "CurrentLanguage" and asks for one batched save of the preferences.
    static void SaveSetting(Language lang);
    static void SetLanguage(Language lang);
    // The first available language whose member name equals `lname` exactly; no match does nothing.
    static void SetLanguageByName(std::string_view lname);
    static Language GetLanguage();
    static std::string GetLanguageName();
    // English when the list is empty or holds English; otherwise its first entry.
    static Language GetMainLanguage();
    // The entry after the current language, wrapping round; the current one when it is not listed.
    static Language GetNextLanguage();
    // The device language: Catalan reads as Spanish, Chinese Simplified and Traditional as Chinese;
    // Hindi on Android is asked of the system locale by its English display name. The engine's
    // numbers 42 (Hindi elsewhere) and 43 (unnamed) come back as they are: no member, never available.
    static Language GetSystemLanguage();
    // With checkAvailable false the answer may be a language that is not available.
    static Language DetectLanguage(bool checkAvailable);
    // Russian for Belarusian, Latvian, Lithuanian and Ukrainian; any other language unchanged.
    static Language GetOverrideLanguage(Language target);
    // The device language is Arabic, Indonesian, Turkish or Kazakh.
    static bool IsMuslim();

    // The system locale's display language in English ("Hindi", "Kazakh"), asked only on Android
    // when the engine reports Hindi; a throw counts as a failed system call (English). Unset, the
    // engine's own name of the device language answers.
    static void SetDisplayLanguageSource(std::function<std::string()> source);
};

constexpr auto EnumNames(Languages::Language) {
    using L = Languages::Language;
    return Zelq::EnumTable<L, 44>{{
        {"None", L::None},
        {"Arabic", L::Arabic},
        {"Basque", L::Basque},
        {"Belarusian", L::Belarusian},
        {"Bulgarian", L::Bulgarian},
        {"Catalan", L::Catalan},
        {"Chinese", L::Chinese},
        {"Czech", L::Czech},
        {"Danish", L::Danish},
        {"Dutch", L::Dutch},
        {"English", L::English},
        {"Estonian", L::Estonian},
        {"Faroese", L::Faroese},
        {"Finnish", L::Finnish},
        {"French", L::French},
        {"German", L::German},
        {"Greek", L::Greek},
        {"Hebrew", L::Hebrew},
        {"Hungarian", L::Hungarian},
        {"Icelandic", L::Icelandic},
        {"Indonesian", L::Indonesian},
        {"Italian", L::Italian},
        {"Japanese", L::Japanese},
        {"Korean", L::Korean},
        {"Latvian", L::Latvian},
        {"Lithuanian", L::Lithuanian},
        {"Norwegian", L::Norwegian},
        {"Polish", L::Polish},
        {"Portuguese", L::Portuguese},
        {"Romanian", L::Romanian},
        {"Russian", L::Russian},
        {"SerboCroatian", L::SerboCroatian},
        {"Slovak", L::Slovak},
        {"Slovenian", L::Slovenian},
        {"Spanish", L::Spanish},
        {"Swedish", L::Swedish},
        {"Thai", L::Thai},
        {"Turkish", L::Turkish},
        {"Ukrainian", L::Ukrainian},
        {"Vietnamese", L::Vietnamese},
        {"Hindi", L::Hindi},
        {"Filipino", L::Filipino},
        {"Kazakh", L::Kazakh},
        {"Taiwanese", L::Taiwanese},
    }};
}
