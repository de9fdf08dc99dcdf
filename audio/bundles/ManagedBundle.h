#pragma once
// One configured content bundle: its address parts, version source, the scenes that need it, and
// whether it preloads or unloads on other scenes. It owns its loader and the loaded bundle, and
// takes part in every scene switch as an offer of priority 500 that never shows anything: it loads
// the bundle for a scene that needs it and unloads it for one that does not.
//
// States: unloaded (no bundle, no loader) -> loading (a loader) -> loaded (a bundle, no loader);
// back through Unload or Dispose. A failed load leaves its loader, done, until the next load.
// Always held by std::shared_ptr (the settings record and the scene loader's offer list share it).
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/bundles/LoadAssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "framework/localization/Languages.h"
#include "framework/paths/PathInfo.h"
#include "framework/scenes/SceneOffer.h"

namespace Zelq::AssetBundles {

class ManagedBundle : public ISceneOffer, public std::enable_shared_from_this<ManagedBundle> {
public:
    static constexpr const char* globalVersionFolder = "gvf";

    ManagedBundle() = default;
    explicit ManagedBundle(PathInfo path_) : path(std::move(path_)) {}

    // ---- Configuration ----
    PathInfo path;
    std::string versionFolder = globalVersionFolder;  // "gvf": the global assets version
    int allowRestartAfterErrorAttemts = 3;
    std::vector<std::string> dependentScenesArray;
    bool dependentAllScenes = false;
    bool localized = false;
    bool awakePrepare = false;
    bool unloadOnOtherScenes = false;

    // ---- Run time ----
    BundlePtr bundle;
    std::shared_ptr<LoadAssetBundle> loader;
    SafeEvent<BundleCallback> eachLoad;  // each time the bundle has been loaded

    [[nodiscard]] bool isLoaded() const { return bundle != nullptr; }
    [[nodiscard]] BundlePtr loadedBundle() const { return bundle; }
    [[nodiscard]] float progress() const;
    [[nodiscard]] bool isAllowedRestartAfterError() const { return allowRestartAfterErrorAttemts != 0; }
    [[nodiscard]] bool isInfinityAttemptsRestartAfterError() const { return allowRestartAfterErrorAttemts == 2147483647; }
    // The loader's file name; without one, the current language + postfix (localized) or the
    // postfix's last path component.
    [[nodiscard]] std::string name() const;
    bool operator==(const ManagedBundle& o) const { return path == o.path; }
    [[nodiscard]] size_t GetHashCode() const { return path.GetHashCode(); }

    // ---- Loader ----
    std::shared_ptr<LoadableObject> GetLoader();
    ManagedBundle& OnNextLoad(const BundleCallback& callback);
    ManagedBundle& OnComplete(const BundleCallback& callback) { return OnNextLoad(callback); }
    ManagedBundle& UnsubscribeNextLoad(const BundleCallback& callback);
    ManagedBundle& Unsubscripted(const BundleCallback& callback) { return UnsubscribeNextLoad(callback); }
    ManagedBundle& OnEachLoad(const BundleCallback& callback);
    ManagedBundle& WaitNetworkReachable(bool wait_connection);
    ManagedBundle& AllowUpdateApp(bool allow);
    ManagedBundle& AllowRestartAfterError(bool allow);
    ManagedBundle& AllowRestartAfterError(int attempts);
    [[nodiscard]] Engine::Hash128 GetHash();
    ManagedBundle& SetHash(const Engine::Hash128& hash);
    ManagedBundle& SetHash(const ManifestPtr& manifest);
    ManagedBundle& SetTargetLang(Languages::Language target);

    [[nodiscard]] std::string GetURL(Languages::Language lang) const;
    [[nodiscard]] bool IsGlobalVersionFolder() const { return versionFolder == globalVersionFolder; }
    [[nodiscard]] std::string ToString() const;
    bool IsCached();
    bool IsCached(Languages::Language target, const Engine::Hash128& hash);

    void LoadForNextScene();
    void LoadAsync();
    void LoadOnZeroScene();
    void Unload(bool unloadAllLoadedObjects);
    void AbortLoad();
    void Dispose();

    // A named asset of the loaded bundle; false with no result when absent or nothing is loaded.
    bool TryLoadAsset(const std::string& asset, std::shared_ptr<Engine::Sprite>& result) const;
    bool TryLoadAsset(const std::string& asset, std::shared_ptr<Engine::AudioClip>& result) const;

    // ---- The offer ----
    bool IsEmpty() override { return dependentAllScenes || dependentScenesArray.empty(); }
    bool IsValid() override { return true; }
    [[nodiscard]] int priority() const override { return 500; }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    bool CanBeShown(const std::string&, const std::string&) override { return false; }
    std::set<std::string> ScenesList() override { return {dependentScenesArray.begin(), dependentScenesArray.end()}; }
    std::string OfferScene() override { return name(); }
    [[nodiscard]] bool type() const override { return false; }
    [[nodiscard]] std::string ClassName() const override { return "Zelq.AssetBundles.ManagedBundle"; }

    [[nodiscard]] bool IsDependent(const std::string& scene) const;

private:
    void PrepareLoader(const std::string& address);
    void SetLoaderHash();
    bool PrepareLoad();
    [[nodiscard]] BundleCallback OwnCompletion();
};

}  // namespace Zelq::AssetBundles
