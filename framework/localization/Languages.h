#pragma once
// The supported languages. Numbers follow the engine's system-language numbering, so the device
// language converts by number; 0 is None, and the four members from 50 up lie outside it.
#include <cstdint>
#include <optional>
#include <string_view>

class Languages {
public:
    enum class Language : int32_t {
        None = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6, Czech = 7,
        Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13, French = 14, German = 15,
        Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20, Italian = 21, Japanese = 22,
        Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29,
        Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36,
        Turkish = 37, Ukrainian = 38, Vietnamese = 39, Hindi = 50, Filipino = 51, Kazakh = 52, Taiwanese = 53,
    };

    // The member's name ("Russian"); empty for a number that names no member.
    static std::string_view Name(Language lang);
    // The member of a name, matched exactly or ignoring case.
    static std::optional<Language> Parse(std::string_view name, bool ignoreCase = false);
    // The member of a number, or nullopt when no member has it.
    static std::optional<Language> FromNumber(int32_t number);
};
