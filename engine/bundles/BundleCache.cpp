/*
 * Maps a bundle address and a version hash to one file below Root and reads, writes, lists or
 * deletes it. Each call that takes an address goes through Folder, and so through FileNameOf and
 * IsSafeName, before touching the disk. Nothing is kept in memory, so each answer reflects the
 * disk at that moment.
 */
#include "engine/bundles/BundleCache.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/system/DurableFile.h"

namespace Engine::Caching {
namespace fs = std::filesystem;
namespace {
constexpr const char* EXTENSION = ".bundle";

// Only the file name counts, so addresses that differ in host, directory or query share one
// folder.
std::optional<fs::path> Folder(std::string_view address) {
    auto name = FileNameOf(address);
    if (!name) return std::nullopt;
    return Root() / *name;
}
}  // namespace

fs::path Root() { return Application::temporaryCachePath() / "AssetBundles"; }

bool IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    // The bytes are read as unsigned so that those from 0x80 up, as in UTF-8 names, pass; as
    // signed values they would be negative and fail the first test.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}

std::string Printable(std::string_view name) {
    std::string out;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) out += fmt::format("\\x{:02x}", c);
        else out += static_cast<char>(c);
    }
    return "'" + out + "'";
}

std::optional<std::string> FileNameOf(std::string_view address) {
    // The query is cut before the slash search: "host/2/english.locale?p=a/b" gives
    // "english.locale", where the other order would give "b". An address ending in a slash leaves
    // an empty name, which is refused.
    auto end = address.find_first_of("?#");
    std::string_view path = address.substr(0, end);
    auto slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!IsSafeName(name)) {
        Log::Error("AssetBundles cache: bundle file name refused: " + Printable(name) + " of " + Printable(address));
        return std::nullopt;
    }
    return std::string(name);
}

// Tests only that the file exists; its contents are not compared with the hash. Errors read as not
// cached.
bool IsVersionCached(std::string_view address, const Hash128& hash) {
    auto folder = Folder(address);
    std::error_code ec;
    return folder && fs::is_regular_file(*folder / (hash.ToString() + EXTENSION), ec);
}

std::optional<std::vector<uint8_t>> Load(std::string_view address, const Hash128& hash) {
    auto folder = Folder(address);
    if (!folder) return std::nullopt;
    std::ifstream in(*folder / (hash.ToString() + EXTENSION), std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Store(std::string_view address, const Hash128& hash, std::span<const uint8_t> bytes) {
    auto folder = Folder(address);
    if (!folder) return false;
    const fs::path target = *folder / (hash.ToString() + EXTENSION);
    // The writer answers with the reason for a failure, and an empty string means success.
    if (auto why = System::WriteFileDurably(target, bytes); !why.empty()) {
        Log::Error("AssetBundles cache: " + why);
        return false;
    }
    return true;
}

std::vector<Hash128> GetCachedVersions(std::string_view address) {
    std::vector<Hash128> versions;
    auto folder = Folder(address);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) return versions;
    for (auto& item : fs::directory_iterator(*folder, ec)) {
        if (item.path().extension() != EXTENSION) continue;
        // Files whose stem is not a hash are skipped, so strays in the folder are not reported as
        // versions.
        if (auto h = Hash128::Parse(item.path().stem().string())) versions.push_back(*h);
    }
    return versions;
}

bool Remove(std::string_view address, const Hash128& hash) {
    auto folder = Folder(address);
    if (!folder) return false;
    std::error_code ec;
    // Removing a version that is not there sets no error, so it counts as success.
    fs::remove(*folder / (hash.ToString() + EXTENSION), ec);
    return !ec;
}

bool ClearAllCachedVersions(std::string_view address) {
    auto folder = Folder(address);
    if (!folder) return false;
    std::error_code ec;
    // Takes the folder itself and anything else in it, not just the bundle files.
    fs::remove_all(*folder, ec);
    return !ec;
}

bool ClearOtherCachedVersions(std::string_view address, const Hash128& keep) {
    auto folder = Folder(address);
    if (!folder) return false;
    std::error_code ec;
    // The list is complete before the first deletion, so the directory is not changed while being
    // walked. When `keep` is not cached, every listed version is up for removal.
    for (auto& h : GetCachedVersions(address))
        if (!(h == keep)) fs::remove(*folder / (h.ToString() + EXTENSION), ec);
    return true;
}

}  // namespace Engine::Caching
