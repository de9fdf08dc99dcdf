/*
 * Holds one settings record, loaded on first use, and drives its bundles through start-up, loading
 * on request and a full reload. At start-up the manifest request leads to PrepareLoaders, which
 * registers the bundles and waits for the scene with build index 0 to unload; PreloadNext then
 * loads the remaining ones one after another. settings() gives null while bundles are not allowed,
 * and the methods here take that as nothing to do.
 */
#include "audio/bundles/BundlesManager.h"

#include <optional>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "audio/bundles/MainManifest.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/gui/CanvasConstructor.h"
#include "framework/hiddenmenu/HiddenMenuExtension.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq::AssetBundles {
namespace {
using SceneManagement::SceneLoaderBase;
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;

struct ManagerState {
    std::optional<BundlesSettingsData> settings;
    // The next entry PreloadNext will look at, already past the one being loaded.
    int prepareNowIndex = 0;
    Engine::Subscription unloads;
};
ManagerState& S() {
    static Engine::ClassWide<ManagerState> s([](auto& s) {
        s.unloads.Reset();
        s.settings.reset();
        s.prepareNowIndex = 0;
    });
    return *s;
}

void ApplyDebug(const BundlesSettingsData& data) { ZelqDebugExtensions::SetEnabled(ZelqDebug::AssetBundles, data.debug_mode); }
}  // namespace

// The permission is asked on each call, so a record loaded earlier is hidden while bundles are
// off. Without the JSON resource the constructor's defaults are kept, and the resource is not
// tried again.
BundlesSettingsData* BundlesManager::settings() {
    auto& s = S();
    if (!ZelqSettings::AllowedAssetBundles()) return nullptr;
    if (!s.settings) {
        BundlesSettingsData data;
        if (auto json = Engine::Resources::LoadJson("AssetBundlesSettings")) data.ReadFrom(*json);
        s.settings = std::move(data);
        ApplyDebug(*s.settings);
    }
    return &*s.settings;
}

void BundlesManager::SetSettings(const BundlesSettingsData& data) {
    S().settings = data;
    ApplyDebug(data);
}

int BundlesManager::prepareNowIndex() { return S().prepareNowIndex; }

std::shared_ptr<ManagedBundle> BundlesManager::GetBundle(int index) {
    auto* s = settings();
    if (!s || index < 0 || index >= static_cast<int>(s->bundles.size())) return nullptr;
    return s->bundles[static_cast<size_t>(index)];
}

// The postfix must match exactly; the first match in list order wins, and null entries are
// skipped.
std::shared_ptr<ManagedBundle> BundlesManager::GetBundle(std::string_view postfix) {
    auto* s = settings();
    if (!s) return nullptr;
    for (auto& b : s->bundles)
        if (b && b->path.postfix == postfix) return b;
    return nullptr;
}

int BundlesManager::CountBundles() {
    auto* s = settings();
    return s ? static_cast<int>(s->bundles.size()) : 0;
}

// The callback is registered before the load starts, so a load that finishes at once still finds
// it. With no bundle at the index, nothing loads and `completed` is not called.
void BundlesManager::LoadForNextScene(int bundleIndex, const BundleCallback& completed) {
    if (auto b = GetBundle(bundleIndex)) {
        b->OnNextLoad(completed);
        b->LoadForNextScene();
    }
}

void BundlesManager::LoadAsync(int bundleIndex, const BundleCallback& completed) {
    if (auto b = GetBundle(bundleIndex)) {
        b->OnNextLoad(completed);
        b->LoadAsync();
    }
}

// ---- Start-up ----------------------------------------------------------------------------------

void BundlesManager::StaticAwake() {
    // Marked done before the permission check, so the mark is set even when bundles are off.
    AwakeStatic::Done(typeid(BundlesManager));
    if (!ZelqSettings::AllowedAssetBundles()) return;
    MainManifest::GetManifest(ManifestCallback::Function(&BundlesManager::PrepareLoaders), false);
}

// The all-scenes flag outranks the scene list. A bundle with a list becomes an offer of the scene
// loader, and loads now only if it depends on the scene being headed for. One with neither is left
// to PreloadNext.
void BundlesManager::RegisterDependentLogic(const std::shared_ptr<ManagedBundle>& bundle) {
    if (bundle->dependentAllScenes) {
        bundle->LoadForNextScene();
    } else if (!bundle->dependentScenesArray.empty()) {
        SceneLoaderBase::AddOffer(bundle);
        if (bundle->IsDependent(SceneLoaderBase::GetTargetSceneName())) bundle->LoadForNextScene();
    }
}

// The manifest itself is not used, so the bundles are prepared even when it is null.
void BundlesManager::PrepareLoaders(ManifestPtr) {
    auto* s = settings();
    if (!s) return;
    for (auto& b : s->bundles)
        if (b) RegisterDependentLogic(b);
    S().unloads = Engine::SceneManager::sceneUnloaded().Subscribe([](Engine::Scene scene) {
        // Unloads of other scenes leave the subscription in place, so the preload begins once,
        // after the scene with index 0 has gone.
        if (scene.buildIndex() != 0) return;
        S().unloads.Reset();  // removal during the raise is safe
        PreloadNext(nullptr);
    });
}

// All-scenes bundles are left out because RegisterDependentLogic has already asked for them. A
// bundle that is unloaded on other scenes and has a scene list is preloaded only while it is not
// cached; other marked bundles need only be not yet loaded.
bool BundlesManager::NeedsPreload(const std::shared_ptr<ManagedBundle>& bundle) {
    if (bundle->dependentAllScenes || !bundle->awakePrepare || bundle->isLoaded()) return false;
    if (!bundle->unloadOnOtherScenes || bundle->dependentScenesArray.empty()) return true;
    return !bundle->IsCached();
}

// Each finished load calls this again, so one bundle loads at a time. The index moves on before
// the load starts: if entry 0 needs nothing and entry 1 does, it stands at 2 when entry 1
// completes, and the search resumes there without repeating it.
void BundlesManager::PreloadNext(BundlePtr) {
    auto* s = settings();
    if (!s) return;
    while (S().prepareNowIndex < static_cast<int>(s->bundles.size())) {
        auto b = s->bundles[static_cast<size_t>(S().prepareNowIndex++)];
        if (!b || !NeedsPreload(b)) continue;
        b->OnNextLoad(BundleCallback::Function(&BundlesManager::PreloadNext));
        b->LoadAsync();
        return;
    }
}

// ---- Reloading ---------------------------------------------------------------------------------

void BundlesManager::UpdateAndReloadAllBundles() {
    // The forced request comes first and updates the languages; the second, unforced one starts
    // the reload, which is dropped if its manifest is null.
    MainManifest::GetManifest([](ManifestPtr manifest) { MainManifest::UpdateAvailableLanguagesList(manifest); }, true);
    MainManifest::GetManifest([](ManifestPtr manifest) { ReloadAllBundlesAndScene(std::move(manifest)); }, false);
}

void BundlesManager::ReloadAllBundlesAndScene(ManifestPtr manifest) {
    if (manifest) ReloadAllBundlesAndScene();
}

void BundlesManager::ReloadAllBundlesAndScene() {
    if (auto* s = settings()) {
        for (auto& b : s->bundles) {
            if (!b || !b->isLoaded()) continue;
            // The all-scenes flag is off only while Unload runs, and is put back before the new
            // load so the bundle keeps its setting.
            bool all = b->dependentAllScenes;
            b->dependentAllScenes = false;
            b->Unload(false);
            b->dependentAllScenes = all;
            b->LoadForNextScene();
        }
    }
    // The switch happens even if no bundle was loaded or bundles are off.
    SceneLoaderBase::SwitchToScene(SceneLoaderBase::GetCurrentSceneName());
}

void BundlesManager::AddReloadBundlesToHiddenMenu(Engine::RectTransform* parent) {
    CanvasConstructor::AddButton(parent, "Update bundles", [] { UpdateAndReloadAllBundles(); });
}

void BundlesManager::RegisterHiddenMenu() {
    Utility::HiddenMenuExtensions::Register({.type = Utility::HiddenMenuExtension::Utility,
                                             .priority = 0,
                                             .target = "BundlesManager.AddReloadBundlesToHiddenMenu",
                                             .method = &BundlesManager::AddReloadBundlesToHiddenMenu});
}

}  // namespace Zelq::AssetBundles
