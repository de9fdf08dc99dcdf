#pragma once
// The content-bundle settings record, read from the built-in resource "AssetBundlesSettings"
// (content/Resources/AssetBundlesSettings.json) when content bundles are on. Fields the file leaves
// out keep the constructor's defaults; without a file every field does.
//
//   {
//     "manifest_state": "CheckAll",            // or the number: 1 Disabled, 2, 4, 6
//     "update_manifest_delay": 7,               // days
//     "debug_mode": false,
//     "wait_network_for_sounds": false,
//     "global_bundle_storage_alernativePath": "https://mirror.example.org/",
//     "bundles": [{"path": {"prefix": "main", "postfix": ".locale"}, "localized": true}, ...]
//   }
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Zelq::AssetBundles {

class ManagedBundle;

enum class ManifestLogic : int32_t {
    Disabled = 1,          // not used: every request for it is answered at once with none
    CheckLanguages = 2,    // the available languages come from the bundles the manifest lists
    CheckHashVersion = 4,  // each managed bundle's version hash comes from the manifest
    CheckAll = 6,
};

struct BundleManifestStateExtension {
    // Every bit of `valid` is set in `current`.
    [[nodiscard]] static bool HasState(ManifestLogic current, ManifestLogic valid) {
        return (static_cast<int32_t>(current) & static_cast<int32_t>(valid)) == static_cast<int32_t>(valid);
    }
};

class BundlesSettingsData {
public:
    BundlesSettingsData();  // the two default bundles: ".locale" (localized) and "nonlanguage.locale"

    ManifestLogic manifest_state = ManifestLogic::Disabled;
    int32_t update_manifest_delay = 7;  // days; 0 or less fetches anew at the first request of a run
    bool debug_mode = false;
    bool wait_network_for_sounds = false;
    std::string global_bundle_storage_alernativePath;  // root of the alternative server; empty: none
    // Shared: the records are the offers registered with the scene loader as well.
    std::vector<std::shared_ptr<ManagedBundle>> bundles;

    // Fills what the JSON object names; wrong types are logged and keep the default.
    void ReadFrom(const nlohmann::json& json);
};

}  // namespace Zelq::AssetBundles
