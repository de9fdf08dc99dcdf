#pragma once
// The system's cryptographic helpers: digests and the secure random source. The seeded game source
// is Engine::Random; use this one only where values must differ between devices.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine::System {

using Md5Digest = std::array<uint8_t, 16>;

// The MD5 digest of `bytes`; nullopt when the system's crypto library offers no MD5.
[[nodiscard]] std::optional<Md5Digest> Md5(std::span<const uint8_t> bytes);
// The MD5 digest of the bytes of `text` as 32 lower-case hexadecimal digits; empty without MD5.
[[nodiscard]] std::string Md5Hex(std::string_view text);

// Fills `out` from the system's secure random source; false when that source fails.
[[nodiscard]] bool SecureRandomBytes(std::span<uint8_t> out);

// A new random GUID, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower case (version 4, the standard
// variant), from the secure source, or from std::random_device should that fail: every device gets
// its own, and the seeded game source is left alone.
[[nodiscard]] std::string NewGuid();

}  // namespace Engine::System
