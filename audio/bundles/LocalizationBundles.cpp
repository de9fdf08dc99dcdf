/*
 * Picks the voice language, requests its bundle and fills the sound tables the localization
 * storage plays from. The constructor asks for the manifest; OnManifest then subscribes to both
 * bundles and chooses the first language. InitLanguage(Language) sets m_TargetLang and starts
 * bundle 0, whose each-load event leads to InitLanguage(BundlePtr), then to a LoadAudioAsync, and
 * finally to Buffer, which fills the table and reports the language ready. A failed load reaches
 * InitLanguage(BundlePtr) as null and starts the fallbacks. Callbacks reach the storage through
 * m_Self, so they may outlive it.
 */
#include "audio/bundles/LocalizationBundles.h"

#include <typeinfo>

#include "audio/bundles/BundlesManager.h"
#include "audio/bundles/MainManifest.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq::AssetBundles {
namespace {
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;
using Language = Languages::Language;

// Together with the address held by m_Self these keys identify one storage's subscriptions; the
// manifest callback in the constructor uses key 0.
constexpr uint64_t KEY_NON_LANGUAGE = 1;
constexpr uint64_t KEY_LANGUAGE_EACH = 2;
constexpr uint64_t KEY_LANGUAGE_NEXT = 3;

bool WaitNetwork() {
    auto* s = BundlesManager::settings();
    return s && s->wait_network_for_sounds;
}

// A delegate bound to the storage through its weak self, with a stable identity.
using BundleMethod = void (LocalizationBundles::*)(const BundlePtr&);
BundleCallback Bound(const std::shared_ptr<LocalizationBundles*>& self, uint64_t key, BundleMethod method) {
    std::weak_ptr<LocalizationBundles*> weak = self;
    return BundleCallback::Keyed(static_cast<const void*>(self.get()), key, [weak, method](BundlePtr bundle) {
        // Both tests are needed: the lock fails once the holder is gone, and the inner pointer is
        // null once the destructor has run while someone still holds the lock.
        if (auto s = weak.lock(); s && *s) ((*s)->*method)(bundle);
    });
}
}  // namespace

LocalizationBundles::LocalizationBundles() : m_Self(std::make_shared<LocalizationBundles*>(this)) {
    std::weak_ptr<LocalizationBundles*> weak = m_Self;
    // When the manifest question is already settled, GetManifest calls back before it returns, so
    // OnManifest can run inside this constructor. Whatever OnManifest uses must be set up before
    // this line.
    MainManifest::GetManifest(ManifestCallback::Keyed(static_cast<const void*>(m_Self.get()), 0,
                                                      [weak](ManifestPtr manifest) {
                                                          if (auto s = weak.lock(); s && *s) (*s)->OnManifest(manifest);
                                                      }),
                              false);
}

// Nulling the pointer turns the remaining callbacks into no-ops. It also covers a running load of
// the shared sounds, which no member keeps: it finds no owner at its end and buffers nothing.
LocalizationBundles::~LocalizationBundles() {
    *m_Self = nullptr;
    if (m_LanguageLoad) m_LanguageLoad->Dispose();
}

Languages::Language LocalizationBundles::GetLoadedLang() const {
    return m_TargetLang == Language::None ? Languages::DetectLanguage(true) : m_TargetLang;
}

// Two None values are equal as well, so the second test keeps a storage without target and voices
// from counting as ready.
bool LocalizationBundles::IsLanguageReady() const { return m_TargetLang == loaded_lang && loaded_lang != Language::None; }

void LocalizationBundles::OnManifest(const ManifestPtr& manifest) {
    if (auto shared = BundlesManager::GetBundle(BundlesManager::nonLocalizedBundle)) {
        // Subscribed before the load is requested, so that a load that ends quickly still reaches
        // InitNonLanguage.
        shared->OnEachLoad(Bound(m_Self, KEY_NON_LANGUAGE, &LocalizationBundles::InitNonLanguage));
        shared->WaitNetworkReachable(WaitNetwork());
        shared->LoadOnZeroScene();
    }
    if (auto voices = BundlesManager::GetBundle(BundlesManager::localizedBundle))
        voices->OnEachLoad(Bound(m_Self, KEY_LANGUAGE_EACH, static_cast<BundleMethod>(&LocalizationBundles::InitLanguage)));
    // The language list is refreshed before the choice, because InitLanguage asks
    // Languages::IsAvailable. Without a manifest the list stays as it is and a language is chosen
    // all the same.
    MainManifest::UpdateAvailableLanguagesList(manifest);
    InitLanguage(Languages::GetOverrideLanguage(Languages::DetectLanguage(false)));
}

void LocalizationBundles::InitLanguage(Language required_lang) {
    // Asking again for the current target does nothing, even while its bundle is still loading.
    if (required_lang == m_TargetLang) return;
    auto voices = BundlesManager::GetBundle(BundlesManager::localizedBundle);
    // AbortLoad also drops the loader, so SetTargetLang below builds a fresh one. With None as the
    // target there is no earlier language load to stop.
    if (m_TargetLang != Language::None && voices) voices->AbortLoad();
    if (m_LanguageLoad) m_LanguageLoad->Dispose();  // clips of the old target are not wanted now
    m_LanguageLoad.reset();

    const Language main = Languages::GetMainLanguage();
    const bool manifestLoaded = MainManifest::GetState() == MainManifest::State::Loaded;
    // Availability is judged only with a manifest in hand; without one the language is simply
    // tried, and a failure is handled when the null bundle arrives.
    if (manifestLoaded && !Languages::IsAvailable(required_lang)) {
        if (loaded_lang != Language::None) {
            // With A loaded and an unlisted B requested, the target goes back to A, listeners hear
            // A and no load starts.
            m_TargetLang = loaded_lang;
            OnTargetChanged.Invoke(m_TargetLang);
            return;
        }
        if (required_lang == main) {
            ZelqDebugExtensions::Error(ZelqDebug::Localization, "Initialization language are skipped because " +
                                                                    std::string(Languages::Name(required_lang)) +
                                                                    " bundles not found.");
            return;
        }
        // Main is requested without a listing test of its own; if its bundle fails, the null
        // branch of InitLanguage(BundlePtr) supplies the built-in voices.
        required_lang = main;
    }
    m_TargetLang = required_lang;
    OnTargetChanged.Invoke(m_TargetLang);
    // With A loaded and B under way, a request for A ends here: B was aborted above and the table
    // still holds A.
    if (m_TargetLang == loaded_lang || !voices) return;

    // Without a manifest a language other than main is only an attempt, so it gets no update
    // dialogue and no restarts and falls back quickly. Main gets three restarts because no other
    // bundle stands behind it.
    const bool allow = manifestLoaded || m_TargetLang == main;
    // SetTargetLang leads the chain since it may swap the loader that the later calls configure.
    voices->SetTargetLang(m_TargetLang)
        .OnNextLoad(Bound(m_Self, KEY_LANGUAGE_NEXT, &LocalizationBundles::OnLanguageBundleLoaded))
        .WaitNetworkReachable(WaitNetwork())
        .AllowUpdateApp(allow)
        .AllowRestartAfterError(allow ? 3 : 0);  // last: every other setter restores the configured attempts
    voices->LoadOnZeroScene();
}

// The next load's answer: a bundle is buffered through the bundle's each-load event, so only a
// failure is handled here.
void LocalizationBundles::OnLanguageBundleLoaded(const BundlePtr& loaded_bundle) {
    if (!loaded_bundle) InitLanguage(loaded_bundle);
}

void LocalizationBundles::InitLanguage(const BundlePtr& loaded_bundle) {
    if (loaded_bundle) {
        // Kept in a member so that a change of language or the destructor can dispose it; it
        // records the current target as the language of its clips.
        m_LanguageLoad = std::make_shared<LoadAudioAsync>(true, this);
        m_LanguageLoad->Load(loaded_bundle);
        return;
    }
    auto* settings = BundlesManager::settings();
    if (settings && settings->debug_mode)
        ZelqDebugExtensions::Warning(ZelqDebug::Localization, "InitLanguage failure - AssetBundle is null!");
    // Voices already loaded stay in use. Failing that, main takes the built-in voices and another
    // language gives way to main, whose own failure then ends at the built-in voices, so the chain
    // cannot go round.
    const Language main = Languages::GetMainLanguage();
    if (loaded_lang != Language::None) {
        // The loaded language stays, and so does the report of it.
        if (m_TargetLang != loaded_lang) {
            m_TargetLang = loaded_lang;
            OnTargetChanged.Invoke(m_TargetLang);
        }
        return;
    }
    if (m_TargetLang == main) {
        UseBuiltInVoices(main);
        SetReadyLanguage(main, false);
        return;
    }
    // With None as the target, InitLanguage skips AbortLoad, which would dispose the failed loader
    // while it may still be raising its event.
    m_TargetLang = Language::None;
    InitLanguage(main);
}

void LocalizationBundles::InitNonLanguage(const BundlePtr& loaded_bundle) {
    if (!loaded_bundle) {
        ZelqDebugExtensions::Error(ZelqDebug::Localization, "InitNonLanguage failure - AssetBundle is null!");
        return;
    }
    // No member holds this load: the decoding routine owns a reference, and a change of language
    // must not stop the shared sounds.
    auto load = std::make_shared<LoadAudioAsync>(false, this);
    load->Load(loaded_bundle);
}

void LocalizationBundles::LanguageBundleFreeMemory() {
    // The table is emptied before the unload, which destroys the clips' objects too. The target
    // keeps its value, so IsLanguageReady turns false.
    language_sounds.clear();
    if (auto voices = BundlesManager::GetBundle(BundlesManager::localizedBundle)) voices->Unload(true);
    loaded_lang = Language::None;
}

std::string LocalizationBundles::GetLangBundlePath(Language language) {
    if (language == Language::None) return {};
    auto voices = BundlesManager::GetBundle(BundlesManager::localizedBundle);
    return voices ? voices->path.Path(language) : std::string();
}

void LocalizationBundles::Buffer(bool localized, Language language, const std::vector<Clip>& clips) {
    if (localized && language != m_TargetLang) return;  // a newer target replaced this one
    ClipTable& table = localized ? language_sounds : nonlanguage_sounds;
    // New clips replace the table instead of joining it, so no sound of the former language
    // lingers; an empty list leaves the table untouched.
    if (!clips.empty()) {
        table.clear();
        for (auto& clip : clips) AddSound(clip, table);
    } else {
        ZelqDebugExtensions::Error(ZelqDebug::Localization,
                                   std::string(localized ? "Localized" : "Non-Localized") + " AssetBundle have no AudioClips");
    }
    if (localized) SetReadyLanguage(m_TargetLang, true);
}

void LocalizationBundles::UseBuiltInVoices(Language lang) {
    using Localization::LocalizationResources;
    const std::string folder = std::string(LocalizationResources::multilanguage_path) + std::string(Languages::Name(lang)) + "/";
    if (const auto files = LocalizationResources::ListAll(folder); !files.empty()) {
        language_sounds.clear();
        for (const auto& file : files) AddSoundFile(file, language_sounds);
    }
    // Only an empty table is filled, so clips from bundle 1 are kept. If bundle 1 arrives later,
    // Buffer replaces these built-in sounds.
    if (nonlanguage_sounds.empty()) AddSoundFiles(LocalizationResources::nonlanguage_path, nonlanguage_sounds);
    ZelqDebugExtensions::Warning(ZelqDebug::Localization,
                                 "Voices of " + std::string(Languages::Name(lang)) + " come from the built-in resources");
}

// ---- LoadAudioAsync ----------------------------------------------------------------------------

LocalizationBundles::LoadAudioAsync::LoadAudioAsync(bool localized_, LocalizationBundles* handler_)
    : LoadableObject("LoadAudioAsync"), localized(localized_), handler(handler_->m_Self), language(handler_->m_TargetLang) {}

void LocalizationBundles::LoadAudioAsync::Load(const BundlePtr& bundle_) {
    bundle = bundle_;
    // The names must be in place before LoadAsync, because Decode walks through them. A bundle
    // with one clip or none decodes without waiting for a frame, and so may need no place behind
    // the loading screen.
    names = bundle->GetAudioClipNames();
    LoadAsync();
    if (!isDone()) SceneManagement::SceneLoaderBase::AddLoadable(shared_from_this());
}

float LocalizationBundles::LoadAudioAsync::progress() const {
    if (isDone()) return 1.0f;
    // With 3 of 12 names handled this gives 0.25. A clip that failed to load counts too, since
    // next moves on regardless; the empty test avoids a division by zero.
    return names.empty() ? 0.0f : static_cast<float>(next) / static_cast<float>(names.size());
}

// The pointer is taken by value so that the coroutine frame keeps the object alive between frames.
Engine::Routine LocalizationBundles::LoadAudioAsync::Decode(std::shared_ptr<LoadAudioAsync> self) {
    // One clip per frame keeps the loading screen moving while Ogg clips decode.
    while (self->next < self->names.size()) {
        // Tested after each wait, since the load may have been disposed in the meantime.
        if (self->isDone()) co_return;
        if (auto clip = self->bundle->LoadAudioClip(self->names[self->next])) self->clips.push_back(std::move(clip));
        ++self->next;
        if (self->next < self->names.size()) co_await Engine::NextFrame();
    }
    if (self->isDone()) co_return;
    auto owner = self->handler.lock();
    if (owner && *owner) (*owner)->Buffer(self->localized, self->language, self->clips);
    self->bundle.reset();
}

Engine::Routine LocalizationBundles::LoadAudioAsync::GetInstruction() {
    return Decode(std::static_pointer_cast<LoadAudioAsync>(shared_from_this()));
}

// ---- Start-up hook -----------------------------------------------------------------------------

void LocalizationBundlesStorage::Init() {
    // Recorded ahead of the settings test, so the hook counts as done even when bundle storage is
    // switched off.
    AwakeStatic::Done(typeid(LocalizationBundlesStorage));
    if (!ZelqSettings::settings().asset_bundle_storage_enabled) return;
    LocalizationManager::Initialize(std::make_shared<LocalizationBundles>(), Languages::Language::None);
}

}  // namespace Zelq::AssetBundles
