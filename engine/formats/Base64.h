#pragma once
// Base64 text (the standard alphabet, with '=' padding) to bytes.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine::Base64 {

// The bytes `text` encodes; nullopt when it is not Base64 (a character outside the alphabet, or a
// length that is not a multiple of four). Whitespace inside the text is not part of the alphabet.
[[nodiscard]] std::optional<std::vector<uint8_t>> Decode(std::string_view text);

}  // namespace Engine::Base64
