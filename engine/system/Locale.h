#pragma once
// The device's language, as the platform reports it, in the engine's system-language numbering.
// The numbers are fixed: the application converts them to its own language list by number.
#include <optional>
#include <string_view>

namespace Engine {

enum class SystemLanguage {
    Afrikaans = 0,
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
    Hugarian = 18,  // the old spelling, kept for callers that still use it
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
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Hindi = 42,
    Unknown = 43,  // the system names a language the engine has no number for, or none at all
};

namespace Locale {
// The device language. On Linux the first set, non-empty variable of LANGUAGE (its first entry),
// LC_ALL, LC_MESSAGES and LANG decides; none set, or the "C"/"POSIX" locale, reads as Unknown.
[[nodiscard]] SystemLanguage GetSystemLanguage();

// Maps a POSIX locale name ("ru_RU.UTF-8", "zh_TW", "pt-BR", "uk") to the numbering above.
// Chinese with a region: CN and SG are Simplified, TW, HK and MO Traditional; "zh" alone is Chinese.
[[nodiscard]] SystemLanguage FromLocaleName(std::string_view name);

// The member's name ("Russian", "ChineseTraditional"); "Hungarian" for 18.
[[nodiscard]] std::string_view NameOf(SystemLanguage language);

// Makes GetSystemLanguage answer `language` (tests); nullopt goes back to the environment.
void SetForcedLanguage(std::optional<SystemLanguage> language);
}  // namespace Locale

}  // namespace Engine
