#pragma once
// The content server's main manifest, fetched at most once per run unless forced, and handed to
// everyone who asks. Its cache counter ("MainManifestCacheVersion", 1..15) moves on when the
// cached manifest is older than the settings' update_manifest_delay days (time of the last move
// under "MainManifestLastTime") or when a caller forces it, and only while the network is
// reachable; the counter is part of the version hash, so a new value fetches anew and an
// unchanged one is served from the bundle cache.
//
// The counter and the time are stored only once a manifest has arrived under the new value. When
// the fetch fails (a server down while the network is up), the last good manifest, the one of the
// stored counter, is taken from the cache, so its cached bundles stay in use; the next request
// tries the new value again. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/bundles/LoadAssetBundle.h"
#include "framework/localization/Languages.h"

namespace Zelq::AssetBundles {

class MainManifest {
public:
    static constexpr const char* timeCheckManifestPref = "MainManifestLastTime";
    static constexpr const char* lastManifestCachePref = "MainManifestCacheVersion";

    enum class State : uint8_t { Empty = 0, Unloaded = 1, Loaded = 2, NotFound = 3 };

    // Calls `result_call` with the manifest (or none), now or when the running fetch ends. Returns
    // the running loader, or null when it answered at once. An empty callback throws an
    // argument-null error naming "resul_call".
    static std::shared_ptr<LoadManifestBundle> GetManifest(const ManifestCallback& result_call, bool force_up_version);
    [[nodiscard]] static State GetState();
    [[nodiscard]] static ManifestPtr instance();
    [[nodiscard]] static std::shared_ptr<LoadManifestBundle> loader();
    // Forgets the manifest; the state becomes Unloaded.
    static void Unload();
    // Content bundles are on and the settings' manifest_state lacks Disabled.
    [[nodiscard]] static bool IsEnabledManifestLogic();
    // With CheckLanguages: the available languages become those of the manifest's bundles.
    static void UpdateAvailableLanguagesList(const ManifestPtr& manifest);
    // The settings' local languages, then each language whose voice bundle the manifest lists (a
    // name that ends in bundle 0's postfix, the rest a language's member name ignoring case).
    // Other names go to `not_localized_result` when given. Nullopt without a manifest.
    static std::optional<std::vector<Languages::Language>> GetAvailableInManifes(const ManifestPtr& manifest,
                                                                                 std::vector<std::string>* not_localized_result);
};

}  // namespace Zelq::AssetBundles
