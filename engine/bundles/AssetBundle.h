#pragma once
// A content bundle: a zip archive of named assets, held and read in memory.
//
// Format: each archive entry is one asset at the top level of the archive; its asset name is the
// entry name without its extension, matched ignoring case. ".ogg" and ".wav" entries are audio
// clips (named by their sound names: "314.ogg", "vn_qiv-12.wav"), ".png" entries are sprites,
// and an entry without extension is data (the main manifest's "AssetBundleManifest", JSON).
// Entries inside folders, encrypted entries and entries larger than MAX_ENTRY_BYTES are refused
// with a log line. Nothing is ever written to the disk under an entry's name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

namespace Engine {

class AssetBundleManifest;

class AssetBundle {
    struct Private {};

public:
    static constexpr size_t MAX_ENTRY_BYTES = size_t{64} << 20;  // bytes of one unpacked asset
    static constexpr size_t MAX_ENTRIES = 8192;

    // Null (with a log line) when the bytes are not a readable zip archive.
    [[nodiscard]] static std::shared_ptr<AssetBundle> LoadFromMemory(std::string name, std::vector<uint8_t> bytes);
    // The bundle is named after the file name; null when the file is missing or not an archive.
    [[nodiscard]] static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file);

    AssetBundle(Private, std::string name, std::vector<uint8_t> bytes);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;  // owns the open archive
    AssetBundle& operator=(const AssetBundle&) = delete;

    [[nodiscard]] const std::string& name() const { return m_Name; }
    // Asset names in archive order.
    [[nodiscard]] std::vector<std::string> GetAllAssetNames() const;
    [[nodiscard]] bool Contains(std::string_view asset) const;

    // The unpacked bytes of an asset; nullopt when absent, unloaded or unreadable.
    [[nodiscard]] std::optional<std::vector<uint8_t>> LoadBytes(std::string_view asset) const;
    [[nodiscard]] std::shared_ptr<AudioClip> LoadAudioClip(std::string_view asset) const;
    [[nodiscard]] std::shared_ptr<Sprite> LoadSprite(std::string_view asset) const;
    // Every clip of the bundle in archive order; clips that fail to decode are logged and left out.
    [[nodiscard]] std::vector<std::shared_ptr<AudioClip>> LoadAllAudioClips() const;
    // Names of the clip entries, in archive order (for loading them one at a time).
    [[nodiscard]] std::vector<std::string> GetAudioClipNames() const;
    // The manifest stored under `asset` ("AssetBundleManifest"); null when absent or malformed.
    [[nodiscard]] std::shared_ptr<AssetBundleManifest> LoadManifest(std::string_view asset) const;

    // Reads every entry to its end, so that each one's CRC-32 is checked against the archive's
    // record; false, logged with the first bad entry's name, when one fails or the bundle is
    // unloaded. Entries the bundle refuses for their size or encryption are never read, nor checked.
    [[nodiscard]] bool VerifyEntries() const;

    // Closes the archive; later loads answer nothing. Objects already loaded live on with their
    // owners (clips and sprites are shared), whatever `unloadAllLoadedObjects` says.
    void Unload(bool unloadAllLoadedObjects);
    [[nodiscard]] bool isUnloaded() const { return m_Archive == nullptr; }

private:
    enum class Kind { Data, Clip, Sprite };
    struct Entry {
        std::string name;   // asset name as written
        std::string lower;  // for lookups
        Kind kind = Kind::Data;
        uint64_t index = 0;
        uint64_t size = 0;
    };
    [[nodiscard]] const Entry* Find(std::string_view asset) const;
    [[nodiscard]] std::optional<std::vector<uint8_t>> Read(const Entry& entry) const;

    std::string m_Name;
    std::vector<uint8_t> m_Bytes;
    void* m_Archive = nullptr;  // zip_t*
    std::vector<Entry> m_Entries;
};

}  // namespace Engine
