#pragma once
// The static manager of the configured content bundles: loads the bundle settings, prepares every
// bundle once the manifest question is settled, preloads the marked bundles after the
// initialisation scene is gone, reloads everything on demand, and offers "Update bundles" in the
// hidden developer menu. With content bundles off it has no settings and does nothing.
#include <memory>
#include <string>
#include <string_view>

#include "audio/bundles/BundlesSettings.h"
#include "audio/bundles/LoadAssetBundle.h"
#include "audio/bundles/ManagedBundle.h"

namespace Engine {
class RectTransform;
}

namespace Zelq::AssetBundles {

class BundlesManager {
public:
    static constexpr int localizedBundle = 0;
    static constexpr int nonLocalizedBundle = 1;

    // The settings record, loaded from "AssetBundlesSettings" on first use; null while content
    // bundles are off in the project settings.
    [[nodiscard]] static BundlesSettingsData* settings();
    // Replaces the record (tests and tools); switches the AssetBundles channel after its debug_mode.
    static void SetSettings(const BundlesSettingsData& data);
    [[nodiscard]] static int prepareNowIndex();

    // Start-up hook run after the first scene loads (behind the start-up gate).
    static void StaticAwake();

    [[nodiscard]] static std::shared_ptr<ManagedBundle> GetBundle(int index);
    [[nodiscard]] static std::shared_ptr<ManagedBundle> GetBundle(std::string_view postfix);
    [[nodiscard]] static int CountBundles();
    static void LoadForNextScene(int bundleIndex, const BundleCallback& completed);
    static void LoadAsync(int bundleIndex, const BundleCallback& completed);

    // A forced manifest refresh (available languages updated), then every loaded bundle reloaded
    // behind a switch to the current scene.
    static void UpdateAndReloadAllBundles();
    static void ReloadAllBundlesAndScene();
    static void ReloadAllBundlesAndScene(ManifestPtr manifest);

    // The hidden menu's row: a button "Update bundles" that runs UpdateAndReloadAllBundles.
    static void AddReloadBundlesToHiddenMenu(Engine::RectTransform* parent);
    // Registers the row above with the hidden menu; call once at start.
    static void RegisterHiddenMenu();

private:
    static void PrepareLoaders(ManifestPtr manifest);
    static void RegisterDependentLogic(const std::shared_ptr<ManagedBundle>& bundle);
    static bool NeedsPreload(const std::shared_ptr<ManagedBundle>& bundle);
    static void PreloadNext(BundlePtr previous);
};

}  // namespace Zelq::AssetBundles
