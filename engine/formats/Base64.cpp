#include "engine/formats/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace Engine::Base64 {

std::optional<std::vector<uint8_t>> Decode(std::string_view text) {
    std::vector<uint8_t> out(3 * ((text.size() + 3) / 4) + 1);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // The decoder counts the padding as zero bytes; they are not part of the data.
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') ++pad;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
    out.resize(static_cast<size_t>(n) - std::min(pad, static_cast<size_t>(n)));
    return out;
}

}  // namespace Engine::Base64
