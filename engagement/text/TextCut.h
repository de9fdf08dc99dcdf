#pragma once
// Text as the store pages and the analytics service take it: UTF-8 read from untrusted bytes,
// cut by characters (never inside one), trimmed, and made safe to put into an address.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Zelq::Text {

// The bytes as UTF-8; each broken piece (the longest start of a valid sequence, or one stray byte)
// reads as one U+FFFD.
[[nodiscard]] std::string DecodeUtf8(std::span<const std::uint8_t> bytes);
// The first `count` characters (code points) of UTF-8 text; all of it when shorter.
[[nodiscard]] std::string FirstCharacters(std::string_view utf8, std::size_t count);
// Characters (code points) in UTF-8 text.
[[nodiscard]] std::size_t CharacterCount(std::string_view utf8);
// Without the white space (blanks, tabs, line breaks) at both ends.
[[nodiscard]] std::string Trim(std::string_view text);
// Every byte except letters, digits and "-._~" (and those in `keep`) as %XX. A '%' in `keep` is kept
// only where it begins an escape ("%2F").
[[nodiscard]] std::string UrlEncode(std::string_view text, std::string_view keep = {});
// True for a non-empty text of the digits 0 to 9 only.
[[nodiscard]] bool IsAllDigits(std::string_view text);

}  // namespace Zelq::Text
