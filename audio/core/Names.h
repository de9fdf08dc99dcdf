/*
 * Folds names byte by byte with std::tolower, for equality tests and lowercase lookup keys.
 */
#pragma once
// Clip and sound names are compared ordinally, ignoring case.
#include <cctype>
#include <string>
#include <string_view>

namespace Zelq::Audio {

[[nodiscard]] inline bool NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because std::tolower is undefined for negative values, which a signed
    // char holds for bytes above 127.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

[[nodiscard]] inline std::string ToLowerName(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace Zelq::Audio
