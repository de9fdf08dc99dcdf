/*
 * Manages one content bundle: its address, the loader that fetches it and the copy in memory.
 * Setters pass through PrepareLoader, which creates or replaces the loader, and the load methods
 * pass through PrepareLoad, which attaches OwnCompletion. On success OwnCompletion swaps the new
 * bundle in, raises the each-load event and drops the loader. Next-load callbacks and loader
 * settings therefore last for one load, while each-load callbacks stay with the object. The old
 * bundle remains usable while its replacement is loading.
 */
#include "audio/bundles/ManagedBundle.h"

#include <algorithm>

#include "audio/bundles/BundlesManager.h"
#include "audio/bundles/MainManifest.h"
#include "engine/bundles/BundleCache.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/settings/ZelqSettings.h"
#include "framework/utils/Utils.h"

namespace Zelq::AssetBundles {
namespace {
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;
void Log(const std::string& m) { ZelqDebugExtensions::Log(ZelqDebug::AssetBundles, m); }
void Error(const std::string& m) { ZelqDebugExtensions::Error(ZelqDebug::AssetBundles, m); }

std::string LastSegment(const std::string& s) {
    // Query and fragment are cut off first because they may contain slashes: "a/b/voices?x=1/2"
    // gives "voices". If neither is present, substr receives npos and keeps the whole text.
    auto cut = s.find_first_of("?#");
    std::string path = s.substr(0, cut);
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Three zero words and the version number of a folder name: its digits run together, 1 for none.
Engine::Hash128 FolderVersion(const std::string& folder) {
    return Engine::Hash128::FromWords(0, 0, 0, ConstSettings::GetVersionNumber(folder));
}
}  // namespace

float ManagedBundle::progress() const {
    // A loader takes precedence over a bundle in memory, so a reload shows its own progress
    // instead of 1.
    if (loader) return loader->progress();
    return isLoaded() ? 1.0f : 0.0f;
}

std::string ManagedBundle::name() const {
    // A loader's address decides the name, even if it targets another language than the current
    // one. Without a loader, a localized name follows the current language and changes with it.
    if (loader) return LastSegment(loader->identifier());
    if (localized) return std::string(Languages::Name(Languages::GetLanguage())) + path.postfix;
    return LastSegment(path.postfix);
}

std::string ManagedBundle::GetURL(Languages::Language lang) const {
    std::string version = IsGlobalVersionFolder() ? ZelqSettings::settings().global_assets_version_folder() : versionFolder;
    return path.Path(lang, PathInfo::BuiltInDataFolder(), PathInfo::GetPlatformFolderName(), version, true, true);
}

std::string ManagedBundle::ToString() const { return GetURL(localized ? Languages::GetLanguage() : Languages::Language::None); }

bool ManagedBundle::IsDependent(const std::string& scene) const {
    return std::find(dependentScenesArray.begin(), dependentScenesArray.end(), scene) != dependentScenesArray.end();
}

// ---- Loader ------------------------------------------------------------------------------------

void ManagedBundle::PrepareLoader(const std::string& address) {
    // An empty address means no preference: it creates a loader for the default address if there
    // is none, and otherwise keeps the existing one.
    if (!loader) {
        loader = std::make_shared<LoadAssetBundle>(address.empty() ? ToString() : address);
        SetLoaderHash();
    } else if (!address.empty()) {
        // A started or finished loader cannot be pointed elsewhere: a fresh one takes its settings
        // and its listeners, and the old one is disposed so that its routine ends.
        if (loader->identifier() != address || loader->isDone() || loader->loadPrepared()) {
            auto old = loader;
            loader = std::make_shared<LoadAssetBundle>(address);
            loader->allow_wait_connection = old->allow_wait_connection;
            loader->allow_update_app_dialogue = old->allow_update_app_dialogue;
            // Copied, not moved: the old loader may be raising its event right now.
            for (auto& listener : old->OnLoadDone.CopyToList()) loader->OnLoadDone += listener;
            // Cleared before Dispose, so that nothing raised during disposal reaches listeners
            // that now wait for the new loader.
            old->OnLoadDone.Clear();
            old->Dispose();
        }
        // Recomputed even for a loader that was kept, so a hash set by hand must come after
        // SetTargetLang.
        SetLoaderHash();
    }
    // Runs on each call, so even a query such as GetHash or IsCached puts the attempts back to the
    // configured number.
    loader->allowed_attempts = allowRestartAfterErrorAttemts;
}

void ManagedBundle::SetLoaderHash() {
    auto* settings = BundlesManager::settings();
    if (settings && BundleManifestStateExtension::HasState(settings->manifest_state, ManifestLogic::CheckHashVersion)) {
        // The manifest may arrive after this loader has been replaced, so the callback holds it
        // weakly and uses the name taken now. If the manifest is already known, the callback runs
        // before GetManifest returns.
        std::weak_ptr<LoadAssetBundle> target = loader;
        std::string bundleName = name();
        MainManifest::GetManifest(
            [target, bundleName](ManifestPtr manifest) {
                auto l = target.lock();
                // Without a manifest the loader's hash is left as it was.
                if (l && manifest) l->SetManifestHash(manifest->GetAssetBundleHash(bundleName));
            },
            false);
    } else if (IsGlobalVersionFolder()) {
        loader->SetGlobalVersion();
    } else {
        loader->SetHash(FolderVersion(versionFolder));
    }
}

std::shared_ptr<LoadableObject> ManagedBundle::GetLoader() {
    PrepareLoader({});
    return loader;
}

ManagedBundle& ManagedBundle::OnNextLoad(const BundleCallback& callback) {
    PrepareLoader({});
    // The callback belongs to the current loader. It follows a change of address, but goes when
    // the loader is dropped after a success or an abort.
    loader->OnComplete(callback);
    return *this;
}

ManagedBundle& ManagedBundle::UnsubscribeNextLoad(const BundleCallback& callback) {
    // No loader is created here: without one there are no next-load listeners to remove.
    if (loader) loader->OnLoadDone -= callback;
    return *this;
}

ManagedBundle& ManagedBundle::OnEachLoad(const BundleCallback& callback) {
    // Stored on this object and not on the loader, so it survives reloads and changes of address.
    eachLoad += callback;
    return *this;
}

ManagedBundle& ManagedBundle::WaitNetworkReachable(bool wait_connection) {
    PrepareLoader({});
    loader->SetWaitNetworkReachable(wait_connection);
    return *this;
}

ManagedBundle& ManagedBundle::AllowUpdateApp(bool allow) {
    PrepareLoader({});
    loader->AllowUpdateApp(allow);
    return *this;
}

ManagedBundle& ManagedBundle::AllowRestartAfterError(bool allow) {
    PrepareLoader({});
    loader->AllowRestartAfterError(allow);
    return *this;
}

ManagedBundle& ManagedBundle::AllowRestartAfterError(int attempts) {
    PrepareLoader({});
    loader->AllowRestartAfterError(attempts);
    return *this;
}

Engine::Hash128 ManagedBundle::GetHash() {
    PrepareLoader({});
    // While the manifest is still being fetched for CheckHashVersion, its hash has not reached the
    // loader yet.
    return loader->bundle_hash;
}

ManagedBundle& ManagedBundle::SetHash(const Engine::Hash128& hash) {
    PrepareLoader({});
    loader->SetHash(hash);
    return *this;
}

ManagedBundle& ManagedBundle::SetHash(const ManifestPtr& manifest) {
    PrepareLoader({});
    if (manifest) loader->SetManifestHash(manifest->GetAssetBundleHash(name()));
    return *this;
}

ManagedBundle& ManagedBundle::SetTargetLang(Languages::Language target) {
    PrepareLoader(GetURL(target));
    return *this;
}

bool ManagedBundle::IsCached() {
    PrepareLoader({});
    auto hash = loader->bundle_hash;
    // The cache query needs a version, so a loader whose hash is not valid is looked up under the
    // global assets version.
    if (!hash.isValid()) hash = Engine::Hash128::FromWords(0, 0, 0, ZelqSettings::settings().global_assets_version());
    bool cached = Engine::Caching::IsVersionCached(loader->identifier(), hash);
    Log(std::string("Cached ") + (cached ? "True" : "False"));
    return cached;
}

bool ManagedBundle::IsCached(Languages::Language target, const Engine::Hash128& hash) {
    // Asks about the given language and hash without creating or redirecting the loader.
    bool cached = Engine::Caching::IsVersionCached(GetURL(target), hash);
    Log(std::string("Cached ") + (cached ? "True" : "False"));
    return cached;
}

// ---- Loading -----------------------------------------------------------------------------------

BundleCallback ManagedBundle::OwnCompletion() {
    // Held weakly, so a load that ends after this object is gone changes nothing.
    std::weak_ptr<ManagedBundle> weak = weak_from_this();
    return BundleCallback::Keyed(this, 0x6d62, [weak](BundlePtr result) {
        auto self = weak.lock();
        if (!self) return;
        // A failed load leaves the old bundle in memory and the finished loader in place.
        if (!result) {
            Log("OnBundleLoaded is Null");
            return;
        }
        // The old bundle goes first, together with its objects. The new one is stored before the
        // event, so listeners already find it here, and the loader is dropped after the event, so
        // name() still follows its address meanwhile.
        self->Unload(true);
        self->bundle = result;
        self->eachLoad.Invoke(result);
        self->loader.reset();
        Log("Loaded in memory " + result->name());
    });
}

bool ManagedBundle::PrepareLoad() {
    // The names are compared because a bundle of another language may be in memory: with
    // "a.voices" loaded and a loader for "b.voices", the load goes ahead. On a match only the
    // loader's listeners are answered; the each-load event is not raised.
    if (bundle && bundle->name() == name()) {
        if (loader) loader->CallLoadDoneEvent(bundle);
        Log("Already loaded bundle: " + name());
        return false;
    }
    // Only made when missing: a prepared loader keeps the attempts its caller set last.
    if (!loader) PrepareLoader({});
    // A true result promises the caller a loader that has OwnCompletion attached.
    loader->OnLoadDone += OwnCompletion();
    return true;
}

void ManagedBundle::LoadForNextScene() {
    // A loader that is done while no bundle is in memory has failed. Disposing it lets PrepareLoad
    // make a fresh one.
    if (!isLoaded() && loader && loader->isDone()) Dispose();
    Log(std::string("State: ") + (loader && loader->isDone() ? "True" : "False"));
    if (!PrepareLoad()) return;
    Log("Init load for next scene bundle: " + name());
    loader->LoadForNextScene();
}

void ManagedBundle::LoadAsync() {
    if (!PrepareLoad()) return;
    Log("Init Async load bundle: " + name());
    loader->LoadAsync();
}

void ManagedBundle::LoadOnZeroScene() {
    if (!PrepareLoad()) return;
    Log("Init Zero scene load bundle: " + name());
    loader->LoadOnZeroScene();
}

void ManagedBundle::Unload(bool unloadAllLoadedObjects) {
    if (bundle) Log("Unload from memory " + bundle->name());
    // This only logs; the unload still goes ahead.
    if (bundle && dependentAllScenes)
        Error(bundle->name() +
              " is dependent all scenes but you call unload Bundle. You must Load again for use Assets from Bundle");
    if (bundle) bundle->Unload(unloadAllLoadedObjects);
    bundle.reset();
}

void ManagedBundle::AbortLoad() {
    // Stops the load alone; a bundle already in memory stays.
    if (loader) loader->Dispose();
    loader.reset();
}

void ManagedBundle::Dispose() {
    AbortLoad();
    // Passing false releases the bundle but leaves the objects already loaded from it alive.
    Unload(false);
}

bool ManagedBundle::TryLoadAsset(const std::string& asset, std::shared_ptr<Engine::Sprite>& result) const {
    // The result is overwritten in either case, so a failed call leaves null and not the caller's
    // former sprite.
    result = bundle ? bundle->LoadSprite(asset) : nullptr;
    return result != nullptr;
}

bool ManagedBundle::TryLoadAsset(const std::string& asset, std::shared_ptr<Engine::AudioClip>& result) const {
    result = bundle ? bundle->LoadAudioClip(asset) : nullptr;
    return result != nullptr;
}

// ---- The offer ---------------------------------------------------------------------------------

OfferReply ManagedBundle::TryShow(const std::string& current_scene, const std::string& target_scene) {
    Log("Check '" + name() + "'bundle dependencies for scene " + target_scene);
    // Moving to the same scene neither loads nor unloads anything.
    if (current_scene == target_scene) return OfferReply::Skipped;
    // The work is done as a side effect and the reply is Skipped on each path. A loaded bundle
    // that the target scene needs is left alone; one it does not need is released only if
    // unloadOnOtherScenes is set, and its objects survive for the scene still showing.
    if (isLoaded()) {
        if (unloadOnOtherScenes && !IsDependent(target_scene)) Unload(false);
    } else if (IsDependent(target_scene)) {
        LoadForNextScene();
    }
    return OfferReply::Skipped;
}

}  // namespace Zelq::AssetBundles
