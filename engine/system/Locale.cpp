/*
 * Turns the language settings of the process environment into one of the engine's numbered
 * languages. GetSystemLanguage answers with the forced value when one is set; otherwise
 * EnvironmentLocale picks one string from the variables, and FromLocaleName cuts it into language
 * and territory codes and looks them up. Nothing is cached, so a change to the environment shows
 * at the next call. NameOf goes from a number to its name by table position.
 */
#include "engine/system/Locale.h"

#include <iterator>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/Ascii.h"
#include "engine/core/Reset.h"

namespace Engine::Locale {
namespace {
struct State {
    // Only presence is tested, so a forced Unknown also wins over the environment.
    std::optional<SystemLanguage> forced;
};
State& S() {
    static ClassWide<State> s;
    return *s;
}

// ISO 639 codes (and the old ones some systems still use) to the engine's numbers.
constexpr std::pair<std::string_view, SystemLanguage> LANGUAGE_CODES[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},         {"zh", SystemLanguage::Chinese},
    {"afr", SystemLanguage::Afrikaans},    {"eng", SystemLanguage::English},      {"rus", SystemLanguage::Russian},
    {"ukr", SystemLanguage::Ukrainian},
};

// Indexed by the enum's number, so the order must follow the values: Hindi comes at 42, after the
// two Chinese variants at 40 and 41.
constexpr std::string_view NAMES[] = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Hindi",      "Unknown",
};
// Unknown is 43, so 44 names are needed. Only the count is checked; two swapped names would still
// compile.
static_assert(std::size(NAMES) == static_cast<size_t>(SystemLanguage::Unknown) + 1);

// The locale named by the environment, in the order the C library gives them precedence for messages.
std::string EnvironmentLocale() {
    // An empty variable counts as unset, here and in the loop below.
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        // A colon-separated preference list; the first non-empty entry is the user's choice.
        std::string_view all(list);
        // For ":de:en" the first pass finds an empty entry and drops the colon, and the second
        // returns "de". A list of nothing but colons runs out and falls through to the variables
        // below.
        while (!all.empty()) {
            auto colon = all.find(':');
            // Without a colon, find gives npos and substr takes all that is left, so a lone "de"
            // needs no case of its own.
            auto entry = all.substr(0, colon);
            if (!entry.empty()) return std::string(entry);
            if (colon == std::string_view::npos) break;
            all.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    // FromLocaleName reads this empty string as Unknown.
    return {};
}
}  // namespace

SystemLanguage FromLocaleName(std::string_view name) {
    // language[_territory][.codeset][@modifier]; BCP 47's "pt-BR" is accepted as well.
    auto cut = name.find_first_of(".@");
    // The table is in lower case, so "pt-BR" has to become "pt-br" first. With neither mark in the
    // name, cut is npos and the whole name stays.
    auto base = Ascii::ToLower(name.substr(0, cut));
    // The codeset is already gone, so "C.UTF-8" arrives here as "c".
    if (base.empty() || base == "c" || base == "posix") return SystemLanguage::Unknown;
    auto sep = base.find_first_of("_-");
    // For "zh_tw" sep is 2, giving "zh" and "tw". Both views point into base, which must stay
    // alive and unchanged while they are used.
    std::string_view language = std::string_view(base).substr(0, sep);
    // The missing separator is handled apart because npos + 1 wraps to 0 and would make the whole
    // name the territory.
    std::string_view territory = sep == std::string::npos ? std::string_view{} : std::string_view(base).substr(sep + 1);

    // Settled before the table, because a lookup by language code alone could not tell the two
    // scripts apart. A region in neither list gives plain Chinese.
    if (language == "zh") {
        if (territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant")
            return SystemLanguage::ChineseTraditional;
        if (territory == "cn" || territory == "sg" || territory == "hans") return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    // The whole code must match, so "eng" needs its own entry beside "en". The territory plays no
    // part: "pt_BR" and "pt_PT" both give Portuguese.
    for (auto& [code, lang] : LANGUAGE_CODES)
        if (code == language) return lang;
    return SystemLanguage::Unknown;
}

SystemLanguage GetSystemLanguage() {
    if (const auto& forced = S().forced) return *forced;
    return FromLocaleName(EnvironmentLocale());
}

std::string_view NameOf(SystemLanguage language) {
    // A negative number becomes a huge size_t, so the one upper test covers both ends.
    auto index = static_cast<size_t>(language);
    return index < std::size(NAMES) ? NAMES[index] : std::string_view("Unknown");
}

void SetForcedLanguage(std::optional<SystemLanguage> language) { S().forced = language; }

}  // namespace Engine::Locale
