#pragma once
// The download cache of content bundles, in the temporary cache folder:
//
//   <temporary cache>/AssetBundles/<bundle file name>/<version hash in hex>.bundle
//
// A bundle is keyed by the file name of its address (the last path segment, without query or
// fragment) and its version hash. Every name taken from an address or a manifest is checked with
// IsSafeName before it becomes part of a path; a name that fails is refused with a log line and
// nothing is read or written. Files are written to a temporary name and renamed, so a crash never
// leaves a half-written bundle under a version. Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/Hash128.h"

namespace Engine::Caching {

// "<temporary cache>/AssetBundles".
[[nodiscard]] std::filesystem::path Root();

// A plain file or folder name: not empty, not "." or "..", no '/' or '\\', no control characters
// (below 0x20 or 0x7F), at most 255 bytes.
[[nodiscard]] bool IsSafeName(std::string_view name);
// The name with control characters written as "\xNN", for log lines.
[[nodiscard]] std::string Printable(std::string_view name);

// The bundle's file name of an address ("https://host/AndroidBundles/2/english.locale?x" gives
// "english.locale"); nullopt, logged, when it is not a safe name.
[[nodiscard]] std::optional<std::string> FileNameOf(std::string_view address);

[[nodiscard]] bool IsVersionCached(std::string_view address, const Hash128& hash);
[[nodiscard]] std::optional<std::vector<uint8_t>> Load(std::string_view address, const Hash128& hash);
// False (logged) when the name is refused or the file cannot be written.
bool Store(std::string_view address, const Hash128& hash, std::span<const uint8_t> bytes);
// Removes one cached version.
bool Remove(std::string_view address, const Hash128& hash);
// Removes every cached version of the bundle named by the address's file name.
bool ClearAllCachedVersions(std::string_view address);
// Removes every cached version but `keep`.
bool ClearOtherCachedVersions(std::string_view address, const Hash128& keep);
// The cached versions of a bundle, in no particular order.
[[nodiscard]] std::vector<Hash128> GetCachedVersions(std::string_view address);

}  // namespace Engine::Caching
