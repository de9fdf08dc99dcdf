#pragma once
// The clip storage of the localization manager when content bundles are on: the language's voices
// come from bundle 0 (one bundle per language, addressed with the language's name) and the shared
// sounds from bundle 1. It asks the manifest which languages exist, chooses the language, loads
// its bundle (falling back to the main language, and for the main language to the built-in
// voices), loads the clips into the tables and announces the ready language.
//
// target_lang runs ahead of loaded_lang: while a language loads the manager already reports it and
// the storage reports not ready. Every load of bundle 0 re-buffers the language table, so
// reloading all bundles refreshes the voices. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "audio/bundles/LoadAssetBundle.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/scenes/Loadable.h"

namespace Zelq::AssetBundles {

class LocalizationBundles : public Localization::LocalizationStorage {
public:
    LocalizationBundles();
    ~LocalizationBundles() override;

    // Chosen when the manifest answer arrives; nothing to do here.
    void InitLanguage() override {}
    void InitLanguage(Language required_lang) override;
    [[nodiscard]] Language GetLoadedLang() const override;
    [[nodiscard]] bool IsLanguageReady() const override;

    // Completion of the language bundle and of the language-independent bundle.
    void InitLanguage(const BundlePtr& loaded_bundle);
    void InitNonLanguage(const BundlePtr& loaded_bundle);
    // Empties the language table, unloads bundle 0 with its objects; no language is ready.
    void LanguageBundleFreeMemory();
    // Empty for None, else bundle 0's address for the language.
    [[deprecated("ask bundle 0's path directly")]] static std::string GetLangBundlePath(Language language);

    [[nodiscard]] Language target_lang() const { return m_TargetLang; }
    // Raised with the target each time a target language is chosen.
    Languages::LanguageEvent OnTargetChanged;

    // Loads every clip of one bundle into one table, one clip per frame, behind the loading screen
    // of a running or the next scene switch.
    class LoadAudioAsync : public LoadableObject {
    public:
        LoadAudioAsync(bool localized, LocalizationBundles* handler);
        void Load(const BundlePtr& bundle);
        [[nodiscard]] float progress() const override;
        [[nodiscard]] std::string ClassName() const override { return "Zelq.AssetBundles.LocalizationBundles.LoadAudioAsync"; }

        bool localized;
        std::weak_ptr<LocalizationBundles*> handler;
        Language language = Language::None;  // the target the clips were asked for
        BundlePtr bundle;
        std::vector<std::string> names;
        std::vector<Clip> clips;
        size_t next = 0;

    protected:
        Engine::Routine GetInstruction() override;

    private:
        static Engine::Routine Decode(std::shared_ptr<LoadAudioAsync> self);
    };

private:
    friend class LoadAudioAsync;
    void OnManifest(const ManifestPtr& manifest);
    void OnLanguageBundleLoaded(const BundlePtr& loaded_bundle);
    void Buffer(bool localized, Language language, const std::vector<Clip>& clips);
    // The built-in voices of `lang` (and, when that table is empty, the built-in shared sounds).
    void UseBuiltInVoices(Language lang);

    Language m_TargetLang = Language::None;
    std::shared_ptr<LocalizationBundles*> m_Self;  // callbacks find a live storage through it
    std::shared_ptr<LoadAudioAsync> m_LanguageLoad;
};

// The start-up hook that makes the bundle storage the localization manager's storage.
struct LocalizationBundlesStorage {
    static void Init();
};

}  // namespace Zelq::AssetBundles
