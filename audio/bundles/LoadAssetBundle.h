#pragma once
// The loadable that fetches one content bundle, from a web address (https) through the bundle
// cache (engine/bundles/BundleCache.h, keyed by the address's file name and the version hash), or
// from a local file.
//
// A cached version loads without the network. Otherwise the download waits for the network (when
// allowed), is watched for stalls (no progress for the request time-out plus 5 s of real time),
// is retried after failures with 3 s pauses of game time while attempts are left, switches once to
// the alternative server on a connection or protocol failure, repeats a download that ended short
// (using an attempt), and on 404 shows the update-application dialog: closing the dialog ends the
// wait with no bundle. Every way out calls the OnLoadDone listeners, with the bundle or with none.
//
// LoadManifestBundle fetches the main manifest's bundle and hands out its manifest.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/Hash128.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "framework/events/SafeEvent.h"
#include "framework/scenes/Loadable.h"

namespace Zelq {
class WarningPanel;
}

namespace Zelq::AssetBundles {

using BundlePtr = std::shared_ptr<Engine::AssetBundle>;
using ManifestPtr = std::shared_ptr<Engine::AssetBundleManifest>;
using BundleCallback = Engine::Delegate<BundlePtr>;
using ManifestCallback = Engine::Delegate<ManifestPtr>;

class LoadAssetBundle : public LoadableObject {
public:
    static constexpr const char* analyticsTable = "asset_bundle";
    static constexpr float RETRY_PAUSE = 3.0f;  // game seconds between attempts
    static constexpr float STALL_EXTRA = 5.0f;  // real seconds beyond the request time-out

    explicit LoadAssetBundle(std::string bundle_url);

    [[nodiscard]] std::string bundle_url() const { return identifier(); }

    // ---- Setters (return the loader) ----
    std::shared_ptr<LoadAssetBundle> OnComplete(const BundleCallback& callback);
    // Three zero words, then the project's global assets version.
    std::shared_ptr<LoadAssetBundle> SetGlobalVersion();
    std::shared_ptr<LoadAssetBundle> SetVersion(uint32_t version);
    std::shared_ptr<LoadAssetBundle> SetHash(const Engine::Hash128& hash);
    std::shared_ptr<LoadAssetBundle> SetWaitNetworkReachable(bool is_wait_connection);
    std::shared_ptr<LoadAssetBundle> AllowUpdateApp(bool allow);
    // 3 attempts when allowed, else 0.
    std::shared_ptr<LoadAssetBundle> AllowRestartAfterError(bool allow);
    std::shared_ptr<LoadAssetBundle> AllowRestartAfterError(int attempts);
    // Removes every cached version of this bundle.
    std::shared_ptr<LoadAssetBundle> ClearAllCachedVersions();

    // Calls the OnLoadDone listeners with `bundle`, then drops them.
    void CallLoadDoneEvent(const BundlePtr& bundle);

    [[nodiscard]] float progress() const override;
    void Dispose() override;
    // The cache holds the identifier at bundle_hash.
    [[nodiscard]] bool IsCached() const;
    // Synchronous load of the local file named by the identifier.
    virtual BundlePtr Load();
    [[nodiscard]] std::string ClassName() const override { return "Zelq.AssetBundles.LoadAssetBundle"; }

    // The alternative server is used by every loader of the run once one has switched.
    static bool& isUsingAlternativeServer();

    // ---- State ----
    Engine::Hash128 bundle_hash;  // zero: the global version, set when the routine starts
    SafeEvent<BundleCallback> OnLoadDone;
    bool allow_wait_connection = true;
    bool allow_update_app_dialogue = true;
    int allowed_attempts = 3;
    int attempts_left = 3;
    std::string last_error;
    bool cached_version = false;
    BundlePtr loaddedBundle;
    Engine::Ref<WarningPanel> network_panel;  // the offline note shown during a scene switch
    int64_t downloaded_bytes = 0;             // of the running request
    float request_progress = 0.0f;            // of the running request, 0..1

protected:
    Engine::Routine GetInstruction() override;
    // Completion with the result; a subclass may take the bundle further.
    virtual void OnLoadDoneReturn(const BundlePtr& bundle);

private:
    friend struct LoaderSteps;
    [[nodiscard]] std::shared_ptr<LoadAssetBundle> Self();
    void BreakLoad(const BundlePtr& result);
    bool IsBreakOnError(const std::string& error_message);
    void UseAlternativeServer();
    void HandleNotReachableMessage();
};

class LoadManifestBundle final : public LoadAssetBundle {
public:
    static constexpr const char* manifestAssetName = "AssetBundleManifest";

    LoadManifestBundle();
    explicit LoadManifestBundle(std::string manifest_url);

    std::shared_ptr<LoadManifestBundle> OnComplete(const ManifestCallback& callback);
    SafeEvent<ManifestCallback> OnManifestDone;

    // The main manifest's address: bundle 0's prefix, the platform's bundle folder as postfix.
    [[nodiscard]] static std::string GetMainManifestURL();
    [[nodiscard]] std::string ClassName() const override { return "Zelq.AssetBundles.LoadManifestBundle"; }

private:
    void OnBundleLoaded(BundlePtr bundle);
};

}  // namespace Zelq::AssetBundles
