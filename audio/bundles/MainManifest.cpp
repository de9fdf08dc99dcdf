/*
 * Answers manifest requests from one shared ManifestState. GetManifest replies at once from a
 * settled result, joins the running loader or starts a new one, and Buffer records the outcome
 * before the callers hear of it. Loaded and NotFound are settled answers, while Empty and Unloaded
 * lead to a fetch. UpdateAvailableLanguagesList turns the bundle names of a manifest into the
 * language list of the settings.
 */
#include "audio/bundles/MainManifest.h"

#include <algorithm>

#include "audio/bundles/BundlesManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "engine/core/TypeName.h"
#include "engine/net/Reachability.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/services/NextFrameCall.h"
#include "framework/settings/ZelqSettings.h"
#include "framework/utils/Utils.h"

namespace Zelq::AssetBundles {
namespace {
struct ManifestState {
    ManifestPtr instance;
    MainManifest::State state = MainManifest::State::Empty;
    // Set only while a fetch is under way; Buffer clears it, and GetManifest reads it to join
    // later callers to the same fetch.
    std::shared_ptr<LoadManifestBundle> loader;
    std::optional<int> movedCounter;  // stored once the running fetch brings a new manifest
    int delay = 0;
};
ManifestState& S() {
    static Engine::ClassWide<ManifestState> s;
    return *s;
}

Engine::Hash128 CounterVersion(int counter) {
    // Adding 1 keeps counter 0 from wiping out the version: with version 100, counter 0 gives 100
    // and counter 2 gives 300.
    return Engine::Hash128::FromWords(0, 0, 0,
                                      ZelqSettings::settings().global_assets_version() * static_cast<uint32_t>(counter + 1));
}

void Buffer(ManifestPtr manifest) {
    auto& s = S();
    // The counter moves on only with a manifest that came under it: a fetch that failed, or fell
    // back to the last good manifest, tries again next time.
    if (manifest && s.movedCounter && s.loader && !s.loader->used_fallback) {
        Engine::PlayerPrefs::SetInt(MainManifest::lastManifestCachePref, *s.movedCounter);
        NextFrameCall::SavePrefs();
        // Without a delay the age of the manifest is not consulted, so no time needs storing.
        if (s.delay > 0) Utils::SetCurrentTimeToPref(MainManifest::timeCheckManifestPref);
    }
    // Cleared after a failure too, so a counter that brought nothing cannot be stored by a later
    // fetch.
    s.movedCounter.reset();
    s.instance = manifest;
    s.state = manifest ? MainManifest::State::Loaded : MainManifest::State::NotFound;
    s.loader.reset();
}
}  // namespace

MainManifest::State MainManifest::GetState() { return S().state; }
ManifestPtr MainManifest::instance() { return S().instance; }
std::shared_ptr<LoadManifestBundle> MainManifest::loader() { return S().loader; }

void MainManifest::Unload() {
    S().instance.reset();
    // Unlike Empty, this state never counts as aged, so the next unforced request fetches without
    // moving the counter.
    S().state = State::Unloaded;
}

bool MainManifest::IsEnabledManifestLogic() {
    auto* settings = BundlesManager::settings();
    return ZelqSettings::AllowedAssetBundles() && settings &&
           !BundleManifestStateExtension::HasState(settings->manifest_state, ManifestLogic::Disabled);
}

std::shared_ptr<LoadManifestBundle> MainManifest::GetManifest(const ManifestCallback& result_call, bool force_up_version) {
    if (!result_call) throw Engine::ArgumentNullException("resul_call");
    auto& s = S();
    if (!force_up_version && (s.state == State::Loaded || s.state == State::NotFound)) {
        result_call(s.instance);
        return nullptr;
    }
    // A forced request that arrives during a fetch joins it as well; the counter does not move a
    // second time.
    if (s.loader) {
        s.loader->OnComplete(result_call);
        return s.loader;
    }
    if (!IsEnabledManifestLogic()) {
        // This settles the question: later unforced requests get null at once, without another
        // look at the settings.
        s.state = State::NotFound;
        result_call(nullptr);
        return nullptr;
    }

    const auto* settings = BundlesManager::settings();
    const int delay = settings->update_manifest_delay;
    const int stored = Engine::PlayerPrefs::GetInt(lastManifestCachePref, 0);
    // Keeps the moved counter within 1..15: a stored 14 becomes 15, and a stored 15 wraps to 0 and
    // then becomes 1. The remainder of a negative number is negative in C++, so -4 is lifted to
    // 11.
    int cache = stored % 15;
    if (cache < 0) cache += 15;
    const bool online = Engine::Net::Reachability() != Engine::Net::NetworkReachability::NotReachable;
    // A delay of zero or less makes each fetch from the Empty state count as aged.
    const bool aged = s.state == State::Empty && (delay <= 0 || Utils::HasTimePassed(timeCheckManifestPref, delay, true));
    s.movedCounter.reset();
    if (online && (force_up_version || aged)) s.movedCounter = ++cache;
    s.delay = delay;

    // Set only after the age test above, which reads the old state. From here until Buffer runs,
    // GetState no longer reports the previous result.
    s.state = State::Empty;
    s.loader = std::make_shared<LoadManifestBundle>();
    // The local copy is needed because Buffer clears s.loader, which may happen before
    // LoadOnZeroScene returns.
    auto loader = s.loader;
    // Registered ahead of the caller's callback, so that state and instance are up to date when
    // the caller runs; LocalizationBundles reads GetState from within its callback.
    loader->OnComplete(ManifestCallback::Function(&Buffer));
    loader->OnComplete(result_call);
    loader->SetHash(CounterVersion(cache));
    // The stored counter is that of the last manifest that arrived, under the version it came with.
    if (stored > 0) loader->fallback_hash = CounterVersion(stored);
    loader->AllowUpdateApp(false);
    loader->AllowRestartAfterError(0);
    loader->SetWaitNetworkReachable(settings->wait_network_for_sounds);
    loader->LoadOnZeroScene();
    return loader;
}

std::optional<std::vector<Languages::Language>> MainManifest::GetAvailableInManifes(
    const ManifestPtr& manifest, std::vector<std::string>* not_localized_result) {
    if (!manifest) {
        if (Engine::Application::isDevelopmentBuild())
            Engine::Log::Warning(
                "Main Asset Bundle Manifest are not found and added available languages skipped.\nAsset Bundle with "
                "main Manifest must be placed: " +
                LoadManifestBundle::GetMainManifestURL());
        return std::nullopt;
    }
    // The local languages come first and stay available whatever the manifest lists.
    std::vector<Languages::Language> list = ZelqSettings::settings().localized_local_storage;
    std::string postfix;
    if (auto* settings = BundlesManager::settings(); settings && !settings->bundles.empty() && settings->bundles[0])
        postfix = settings->bundles[0]->path.postfix;
    // With a postfix of ".voices", "german.voices" is cut to "german" and parsed. A name that
    // yields no language is reported as not localized, and a language already in the list is not
    // added twice.
    for (const auto& name : manifest->GetAllAssetBundles()) {
        std::optional<Languages::Language> lang;
        // Only a name that really ends in the postfix counts, and the rest must be a member's name.
        if (name.size() > postfix.size() && name.compare(name.size() - postfix.size(), postfix.size(), postfix) == 0)
            lang = Languages::Parse(std::string_view(name).substr(0, name.size() - postfix.size()), true);
        if (!lang || *lang == Languages::Language::None) {
            if (not_localized_result) not_localized_result->push_back(name);
            continue;
        }
        if (std::find(list.begin(), list.end(), *lang) == list.end()) list.push_back(*lang);
    }
    return list;
}

void MainManifest::UpdateAvailableLanguagesList(const ManifestPtr& manifest) {
    auto* settings = BundlesManager::settings();
    if (!manifest || !settings ||
        !BundleManifestStateExtension::HasState(settings->manifest_state, ManifestLogic::CheckLanguages))
        return;
    auto languages = GetAvailableInManifes(manifest, nullptr);
    // In the editor the settings keep their own language list.
    if (!languages || Engine::Application::isEditor()) return;
    // The whole settings record is copied, changed in one field and set again, so the other
    // settings keep their values.
    ZelqSettingsData data = ZelqSettings::settings();
    data.available_languages = std::move(*languages);
    ZelqSettings::Set(data);
}

}  // namespace Zelq::AssetBundles
