#pragma once
// Case for names, keys, extensions and schemes: only the ASCII letters A-Z and a-z have a case
// here; every other byte (UTF-8 included) is compared and kept as it is.
#include <string>
#include <string_view>

namespace Engine::Ascii {

[[nodiscard]] constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

[[nodiscard]] inline std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToLower(c);
    return out;
}

// Same length and the same bytes once A-Z are lowered.
[[nodiscard]] constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    return true;
}

}  // namespace Engine::Ascii
