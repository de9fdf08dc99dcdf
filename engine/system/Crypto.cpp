#include "engine/system/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Engine::System {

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
    static constexpr char HEX[] = "0123456789abcdef";
    const auto digest = Md5({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    if (!digest) return {};
    std::string out;
    out.reserve(digest->size() * 2);
    for (uint8_t b : *digest) {
        out += HEX[b >> 4];
        out += HEX[b & 0x0F];
    }
    return out;
}

bool SecureRandomBytes(std::span<uint8_t> out) {
    return out.empty() || RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

}  // namespace Engine::System
