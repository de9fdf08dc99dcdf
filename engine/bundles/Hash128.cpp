/*
 * Converts 128-bit hashes between text, four 32-bit words and the MD5 of raw bytes, with the most
 * significant digit or byte first throughout, so Parse gives back the hash that ToString wrote.
 */
#include "engine/bundles/Hash128.h"

#include "engine/system/Crypto.h"

namespace Engine {

std::optional<Hash128> Hash128::Parse(std::string_view hex) {
    if (hex.size() != 32) return std::nullopt;
    Hash128 h;
    for (size_t i = 0; i < 32; ++i) {
        char c = hex[i];
        uint32_t v;
        if (c >= '0' && c <= '9') v = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') v = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v = static_cast<uint32_t>(c - 'A' + 10);
        else return std::nullopt;
        // Eight digits fill one word: later digits push earlier ones up four bits each, so digit 0
        // ends in bits 28 to 31.
        h.words[i / 8] = (h.words[i / 8] << 4) | v;
    }
    return h;
}

std::string Hash128::ToString() const {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out(32, '0');
    for (size_t i = 0; i < 32; ++i) out[i] = DIGITS[(words[i / 8] >> (28 - 4 * (i % 8))) & 0xF];
    return out;
}

Hash128 Hash128::Compute(std::span<const uint8_t> bytes) {
    Hash128 h;
    const auto digest = System::Md5(bytes);
    // Without a digest the result is the all-zero hash, for which isValid is false.
    if (!digest) return h;
    for (size_t i = 0; i < digest->size(); ++i) h.words[i / 4] = (h.words[i / 4] << 8) | (*digest)[i];
    return h;
}

}  // namespace Engine
