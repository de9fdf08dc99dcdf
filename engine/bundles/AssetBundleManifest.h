#pragma once
// The main manifest: every bundle on the content server with its 128-bit hash. It is stored in
// the manifest bundle under the asset name "AssetBundleManifest" as JSON:
//
//   {"bundles": [{"name": "english.locale", "hash": "<32 hexadecimal digits>"}, ...]}
//
// The order of the list is kept. A bundle name must be a plain file name (no separators, not "."
// or "..", no control characters); an entry with a bad name or hash is refused with a log line and
// the rest of the list is kept.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/Hash128.h"

namespace Engine {

class AssetBundleManifest {
public:
    struct Entry {
        std::string name;
        Hash128 hash;
    };

    // Null (with a log line) when the text is not a manifest document.
    [[nodiscard]] static std::shared_ptr<AssetBundleManifest> Parse(std::string_view json);

    [[nodiscard]] std::vector<std::string> GetAllAssetBundles() const;
    // The hash of `name`; zero when the manifest does not list it.
    [[nodiscard]] Hash128 GetAssetBundleHash(std::string_view name) const;
    [[nodiscard]] const std::vector<Entry>& entries() const { return m_Entries; }

    // The document for these entries (the bundle tool writes it).
    [[nodiscard]] static std::string Write(const std::vector<Entry>& entries);

private:
    std::vector<Entry> m_Entries;
};

}  // namespace Engine
