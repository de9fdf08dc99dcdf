/*
 * Wraps OpenSSL's digest and random calls, and builds hexadecimal text and GUIDs from the bytes
 * they return.
 */
#include "engine/system/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <random>

namespace Engine::System {
namespace {
constexpr char HEX[] = "0123456789abcdef";
}  // namespace

std::optional<Md5Digest> Md5(std::span<const uint8_t> bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 || length != 16)
        return std::nullopt;
    Md5Digest out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = digest[i];
    return out;
}

std::string Md5Hex(std::string_view text) {
    const auto digest = Md5({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    // A real digest gives 32 digits, so an empty result can only mean failure.
    if (!digest) return {};
    std::string out;
    out.reserve(digest->size() * 2);
    for (uint8_t b : *digest) {
        // The high half goes first: 0xA7 becomes "a7".
        out += HEX[b >> 4];
        out += HEX[b & 0x0F];
    }
    return out;
}

bool SecureRandomBytes(std::span<uint8_t> out) {
    return out.empty() || RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

std::string NewGuid() {
    std::array<uint8_t, 16> b{};
    if (!SecureRandomBytes(b)) {
        // The secure source failing is next to impossible; the system's device source still gives
        // a per-device value.
        std::random_device rd;
        for (auto& byte : b) byte = static_cast<uint8_t>(rd());
    }
    // Only the upper four bits change: 0x9C becomes 0x4C, so the third group starts with 4.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4: random
    // The top two bits become 10: 0xD5 turns into 0x95, so this digit is 8, 9, a or b.
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // the standard variant
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < b.size(); ++i) {
        // Dashes before these bytes split the 32 digits into groups of 8, 4, 4, 4 and 12.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += HEX[b[i] >> 4];
        out += HEX[b[i] & 0x0F];
    }
    return out;
}

}  // namespace Engine::System
