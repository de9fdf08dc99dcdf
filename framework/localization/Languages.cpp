#include "framework/localization/Languages.h"

#include <array>
#include <utility>

namespace {
using L = Languages::Language;
constexpr std::array<std::pair<L, std::string_view>, 44> NAMES{{
    {L::None, "None"}, {L::Arabic, "Arabic"}, {L::Basque, "Basque"}, {L::Belarusian, "Belarusian"},
    {L::Bulgarian, "Bulgarian"}, {L::Catalan, "Catalan"}, {L::Chinese, "Chinese"}, {L::Czech, "Czech"},
    {L::Danish, "Danish"}, {L::Dutch, "Dutch"}, {L::English, "English"}, {L::Estonian, "Estonian"},
    {L::Faroese, "Faroese"}, {L::Finnish, "Finnish"}, {L::French, "French"}, {L::German, "German"},
    {L::Greek, "Greek"}, {L::Hebrew, "Hebrew"}, {L::Hungarian, "Hungarian"}, {L::Icelandic, "Icelandic"},
    {L::Indonesian, "Indonesian"}, {L::Italian, "Italian"}, {L::Japanese, "Japanese"}, {L::Korean, "Korean"},
    {L::Latvian, "Latvian"}, {L::Lithuanian, "Lithuanian"}, {L::Norwegian, "Norwegian"}, {L::Polish, "Polish"},
    {L::Portuguese, "Portuguese"}, {L::Romanian, "Romanian"}, {L::Russian, "Russian"},
    {L::SerboCroatian, "SerboCroatian"}, {L::Slovak, "Slovak"}, {L::Slovenian, "Slovenian"},
    {L::Spanish, "Spanish"}, {L::Swedish, "Swedish"}, {L::Thai, "Thai"}, {L::Turkish, "Turkish"},
    {L::Ukrainian, "Ukrainian"}, {L::Vietnamese, "Vietnamese"}, {L::Hindi, "Hindi"}, {L::Filipino, "Filipino"},
    {L::Kazakh, "Kazakh"}, {L::Taiwanese, "Taiwanese"},
}};
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
}  // namespace

std::string_view Languages::Name(Language lang) {
    for (auto& [l, n] : NAMES)
        if (l == lang) return n;
    return {};
}

std::optional<Languages::Language> Languages::Parse(std::string_view name, bool ignoreCase) {
    for (auto& [l, n] : NAMES)
        if (ignoreCase ? EqualsIgnoreCase(n, name) : n == name) return l;
    return std::nullopt;
}

std::optional<Languages::Language> Languages::FromNumber(int32_t number) {
    for (auto& [l, n] : NAMES)
        if (static_cast<int32_t>(l) == number) return l;
    return std::nullopt;
}
