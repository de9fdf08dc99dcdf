#pragma once
// The loadable that fetches one content bundle, from a web address (https) through the bundle
// cache (engine/bundles/BundleCache.h, keyed by the address's file name and the version hash), or
// from a local file.
//
// A cached version loads without the network. Otherwise the download waits for the network (when
// allowed) and is watched for stalls: libcurl gives up when no byte arrives for the request
// time-out, and a watchdog when the bytes received have not moved for the time-out plus 5 s of
// real time; a slow download that keeps moving runs as long as it needs. Failures are retried
// after 3 s pauses of game time while attempts are left; a connection or protocol failure
// switches once to the alternative server. A body that broke off (short of its length, a chunked
// body without its end, a close-delimited body whose archive is not whole) is repeated at once,
// using an attempt, and continued with a range request where the server allows it. On 404 the
// update-application dialog is shown (closing it ends the wait with no bundle).
//
// Nothing reaches the cache unchecked: a body must match the manifest's MD5 when its version hash
// came from the manifest (SetManifestHash), else open as an archive whose every entry's checksum
// holds; the manifest bundle must hold a readable manifest too. A body that fails costs an attempt
// and is dropped, and a cached version that fails is removed and downloaded again. Every way out
// calls the OnLoadDone listeners, with the bundle or with none.
//
// LoadManifestBundle fetches the main manifest's bundle and hands out its manifest.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    // The version hash is the manifest's hash of the bundle, the MD5 of its archive: the body must
    // match it. Zero (the manifest does not list it) leaves the archive check.
    std::shared_ptr<LoadAssetBundle> SetManifestHash(const Engine::Hash128& hash);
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
    // With a known length as the base class writes it; without one, the bytes so far ("17.5 Kb").
    [[nodiscard]] std::string GetProgressBytesString() const override;
    void Dispose() override;
    // The cache holds the identifier at bundle_hash.
    [[nodiscard]] bool IsCached() const;
    // Synchronous load of the local file named by the identifier.
    virtual BundlePtr Load();
    [[nodiscard]] std::string ClassName() const override { return "Zelq.AssetBundles.LoadAssetBundle"; }

    // The alternative server is used by every loader of the run once one has switched.
    static bool& isUsingAlternativeServer();

    // ---- State ----
    Engine::Hash128 bundle_hash;   // zero: the global version, set when the routine starts
    Engine::Hash128 content_hash;  // the MD5 a body must have (from the manifest); zero: none known
    SafeEvent<BundleCallback> OnLoadDone;
    bool allow_wait_connection = true;
    bool allow_update_app_dialogue = true;
    int allowed_attempts = 3;
    int attempts_left = 3;
    std::string last_error;
    bool cached_version = false;
    BundlePtr loaddedBundle;
    Engine::Ref<WarningPanel> network_panel;  // the offline note shown during a scene switch
    int64_t downloaded_bytes = 0;             // body bytes of the running request (an error page counts none)
    float request_progress = 0.0f;            // of the running request, 0..1

protected:
    Engine::Routine GetInstruction() override;
    // Completion with the result; a subclass may take the bundle further.
    virtual void OnLoadDoneReturn(const BundlePtr& bundle);
    // Why an archive that opened and checked out is still not this bundle; empty when it is.
    [[nodiscard]] virtual std::string CheckContent(const Engine::AssetBundle& bundle) const;
    // The bundle of `bytes` when they pass every check; else null, with the reason in `why`.
    [[nodiscard]] BundlePtr OpenChecked(const std::string& name, std::vector<uint8_t> bytes, std::string& why) const;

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
    // The version of the last good manifest: when this fetch gives none, that one is taken from
    // the cache, if it is there. Zero: none.
    Engine::Hash128 fallback_hash;
    bool used_fallback = false;  // the manifest handed out is the last good one, not a new one

    // The main manifest's address: bundle 0's prefix, the platform's bundle folder as postfix.
    [[nodiscard]] static std::string GetMainManifestURL();
    [[nodiscard]] std::string ClassName() const override { return "Zelq.AssetBundles.LoadManifestBundle"; }

protected:
    [[nodiscard]] std::string CheckContent(const Engine::AssetBundle& bundle) const override;

private:
    void OnBundleLoaded(BundlePtr bundle);
    [[nodiscard]] ManifestPtr LastGoodManifest();
};

}  // namespace Zelq::AssetBundles
