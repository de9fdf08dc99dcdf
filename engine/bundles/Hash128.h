#pragma once
// A 128-bit version hash of a content bundle: four 32-bit words. Written as 32 lower-case
// hexadecimal digits, the words in order, each most significant digit first, so the version hash
// (0, 0, 0, 2) reads "00000000000000000000000000000002".
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

struct Hash128 {
    std::array<uint32_t, 4> words{};

    [[nodiscard]] static constexpr Hash128 FromWords(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        return Hash128{{a, b, c, d}};
    }
    // Exactly 32 hexadecimal digits (either case); anything else is nullopt.
    [[nodiscard]] static std::optional<Hash128> Parse(std::string_view hex);
    // The MD5 digest of `bytes` (content hashes made by the bundle tool).
    [[nodiscard]] static Hash128 Compute(std::span<const uint8_t> bytes);

    [[nodiscard]] std::string ToString() const;
    // Not all zero.
    [[nodiscard]] bool isValid() const { return (words[0] | words[1] | words[2] | words[3]) != 0; }
    bool operator==(const Hash128&) const = default;
};

}  // namespace Engine
