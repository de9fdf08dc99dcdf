#include "audio/bundles/LocalizationBundles.h"

#include <gtest/gtest.h>

#include "BundleFixture.h"
#include "audio/bundles/MainManifest.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/system/Locale.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/warnings/WarningPanel.h"
#include "framework/warnings/WarningTestKit.h"

#ifdef ZELQ_LOOPBACK_SERVER
namespace {
using namespace BundleTest;
using Zelq::LocalizationManager;
using Zelq::SceneManagement::SceneLoaderBase;

class VoiceBundles : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        Engine::Locale::SetForcedLanguage(Engine::SystemLanguage::German);
        Serve("english.locale", english);
        Serve("russian.locale", russian);
        Serve("nonlanguage.locale", shared);
    }
    void TearDown() override {
        Engine::Locale::SetForcedLanguage(std::nullopt);
        BundleFixture::TearDown();
    }
    // The manifest lists each archive's MD5, as the bundle tool writes it.
    void UseManifest() {
        bundles.manifest_state = ManifestLogic::CheckAll;
        UseBundles();
        Serve("AndroidBundles", ManifestBundle({{"english.locale", Engine::Hash128::Compute(english)},
                                                {"russian.locale", Engine::Hash128::Compute(russian)},
                                                {"nonlanguage.locale", Engine::Hash128::Compute(shared)}}));
    }
    Bytes english = Archive({{"314.wav", Wav()}});
    Bytes russian = Archive({{"314.wav", Wav(300)}});
    Bytes shared = Archive({{"click.wav", Wav()}});
    LocalizationBundles* Storage() { return dynamic_cast<LocalizationBundles*>(LocalizationManager::storage()); }
    bool Ready() { return Storage() && Storage()->IsLanguageReady() && !SceneLoaderBase::IsLoadingLevel(); }
};

TEST_F(VoiceBundles, GermanDeviceWithEnglishAndRussianBundlesGoesStraightToEnglish) {
    UseManifest();
    LocalizationBundlesStorage::Init();
    ASSERT_TRUE(Storage());
    ASSERT_TRUE(Pump([&] { return Ready() && LocalizationManager::GetSound("click"); }));
    EXPECT_EQ(LocalizationManager::GetLanguage(), L::English);
    EXPECT_EQ(Languages::available_languages(), (std::vector<L>{L::English, L::Russian}));
    EXPECT_EQ(server.RequestCount(PathOf("german.locale")), 0);
    EXPECT_TRUE(LocalizationManager::GetSound("314"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Languages::settings_lang_pref), static_cast<int>(L::English));
}

TEST_F(VoiceBundles, WithoutManifestTheDeviceLanguageGetsOneTryThenTheMainLanguage) {
    LocalizationBundlesStorage::Init();
    ASSERT_TRUE(Pump([&] { return Ready(); }));
    EXPECT_EQ(server.RequestCount(PathOf("german.locale")), 1);  // no retry, no dialog
    EXPECT_EQ(LocalizationManager::GetLanguage(), L::English);
    EXPECT_EQ(LocalizationManager::GetSound("314")->samples(), 480);
}

TEST_F(VoiceBundles, TargetRunsAheadWhileTheNewLanguageLoads) {
    LocalizationBundlesStorage::Init();
    ASSERT_TRUE(Pump([&] { return Ready(); }));
    std::vector<L> targets;
    Storage()->OnTargetChanged += [&](L l) { targets.push_back(l); };
    Languages::SetLanguage(L::Russian);
    EXPECT_EQ(Storage()->GetLoadedLang(), L::Russian);
    EXPECT_FALSE(Storage()->IsLanguageReady());
    ASSERT_TRUE(Pump([&] { return Ready(); }));
    EXPECT_EQ(LocalizationManager::GetSound("314")->samples(), 300);

    // Back to a language that is not loaded any more downloads it; to the loaded one does nothing.
    const int before = server.RequestCount(PathOf("russian.locale"));
    Languages::SetLanguage(L::Russian);
    EXPECT_EQ(server.RequestCount(PathOf("russian.locale")), before);
    EXPECT_EQ(targets, (std::vector<L>{L::Russian}));
}

TEST_F(VoiceBundles, MissingMainBundleFallsBackToTheBuiltInVoices) {
    server.Script(PathOf("english.locale"), {.status = 404});
    Engine::Locale::SetForcedLanguage(Engine::SystemLanguage::English);
    LocalizationBundlesStorage::Init();
    ASSERT_TRUE(Pump([&] { return Ready(); }));
    EXPECT_EQ(LocalizationManager::GetLanguage(), L::English);
    EXPECT_TRUE(Logs().Contains("Voices of English come from the built-in resources"));
}

TEST_F(VoiceBundles, NotFoundDialogClosedByTheUserEndsTheFirstSwitchWithBuiltInVoices) {
    server.Script(PathOf("english.locale"), {.status = 404});
    Engine::Locale::SetForcedLanguage(Engine::SystemLanguage::English);
    ZelqTest::RegisterTestWarningPanel();
    Engine::SceneManager::LoadSceneImmediate("InitScene");
    LocalizationBundlesStorage::Init();
    // The main language may show the update dialog; it waits behind the loading screen.
    SceneLoaderBase::SwitchToScene("MainMenu");
    ASSERT_TRUE(Pump([&] { return Zelq::WarningPanel::IsShown(); }));
    StepFrames(60);
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    Zelq::WarningPanel::Hide();
    ASSERT_TRUE(Pump([&] { return Ready(); }));
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
}

TEST_F(VoiceBundles, ReloadingAllBundlesRebuffersTheVoices) {
    UseManifest();
    Engine::SceneManager::LoadSceneImmediate("MainMenu");
    LocalizationBundlesStorage::Init();
    ASSERT_TRUE(Pump([&] { return Ready() && LocalizationManager::GetSound("314"); }));
    EXPECT_FALSE(LocalizationManager::GetSound("315"));

    // The server gets new English voices, and with them a new hash.
    english = Archive({{"315.wav", Wav()}});
    Serve("english.locale", english);
    UseManifest();
    Zelq::AssetBundles::BundlesManager::UpdateAndReloadAllBundles();
    ASSERT_TRUE(Pump([&] { return LocalizationManager::GetSound("315") && !SceneLoaderBase::IsLoadingLevel(); }));
    EXPECT_FALSE(LocalizationManager::GetSound("314"));
    EXPECT_EQ(server.RequestCount(PathOf("AndroidBundles")), 2);
}
}  // namespace
#endif
