/*
 * Runs the voice storage as a whole, from the choice of a language through bundle downloads to the
 * clips the localization manager returns. The fixture serves English, Russian and shared bundles
 * but no German one, and the device claims to be German unless a test says otherwise. A test may
 * add a manifest, calls Init, then pumps until the language is ready and no scene is loading.
 * Which bundle is in use is read from clip names and sample counts; cache files and stored
 * preferences show what outlives a restart.
 */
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

// Holds the three archives as members so that a test can replace one, serve it again and have
// UseManifest compute hashes from the new bytes.
class VoiceBundles : public BundleFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the calls after it use the server and the settings
        // it prepares.
        BundleFixture::SetUp();
        Engine::Locale::SetForcedLanguage(Engine::SystemLanguage::German);
        Serve("english.locale", english);
        Serve("russian.locale", russian);
        Serve("nonlanguage.locale", shared);
    }
    void TearDown() override {
        // The forced language is global and is cleared before the base cleans up, so that it does
        // not leak into other tests.
        Engine::Locale::SetForcedLanguage(std::nullopt);
        BundleFixture::TearDown();
    }
    // The manifest lists each archive's MD5, as the bundle tool writes it.
    void UseManifest() {
        // The state has to be changed before UseBundles, which puts the edited settings into
        // effect. The hashes are computed on each call, so call this again after changing an
        // archive.
        bundles.manifest_state = ManifestLogic::CheckAll;
        UseBundles();
        Serve("AndroidBundles", ManifestBundle({{"english.locale", Engine::Hash128::Compute(english)},
                                                {"russian.locale", Engine::Hash128::Compute(russian)},
                                                {"nonlanguage.locale", Engine::Hash128::Compute(shared)}}));
    }
    Bytes english = Archive({{"314.wav", Wav()}});
    // Both languages hold a clip named 314, but with 300 samples here and the default 480 in
    // English, so the length tells which language a returned clip belongs to.
    Bytes russian = Archive({{"314.wav", Wav(300)}});
    Bytes shared = Archive({{"click.wav", Wav()}});
    // The cast gives null if no storage is set or if it is of another type, so the tests can also
    // use this to ask whether Init has put the bundle storage in place.
    LocalizationBundles* Storage() { return dynamic_cast<LocalizationBundles*>(LocalizationManager::storage()); }
    // The language can be ready while a scene is still loading, so both conditions are needed
    // before a test looks at the result.
    bool Ready() { return Storage() && Storage()->IsLanguageReady() && !SceneLoaderBase::IsLoadingLevel(); }
};

// The manifest names no German bundle, so German must be ruled out without asking the server: the
// request count stays 0. The fallback is also stored as the language setting, so it becomes the
// saved choice.
TEST_F(VoiceBundles, GermanDeviceWithEnglishAndRussianBundlesGoesStraightToEnglish) {
    UseManifest();
    LocalizationBundlesStorage::Init();
    ASSERT_TRUE(Storage());
    // The click clip comes from the shared bundle, which loads apart from the voices, so being
    // ready does not yet mean that it is there.
    ASSERT_TRUE(Pump([&] { return Ready() && LocalizationManager::GetSound("click"); }));
    EXPECT_EQ(LocalizationManager::GetLanguage(), L::English);
    EXPECT_EQ(Languages::available_languages(), (std::vector<L>{L::English, L::Russian}));
    EXPECT_EQ(server.RequestCount(PathOf("german.locale")), 0);
    EXPECT_TRUE(LocalizationManager::GetSound("314"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Languages::settings_lang_pref), static_cast<int>(L::English));
}

// Without a manifest the storage cannot know that German is missing and has to ask once. The 480
// samples then show that the English bundle has taken over.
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
    // Subscribed after the first language has settled, so the list holds only the changes this
    // test causes.
    Storage()->OnTargetChanged += [&](L l) { targets.push_back(l); };
    Languages::SetLanguage(L::Russian);
    // The target changes at once, while the voices are still on their way. Code that needs the
    // clips has to ask IsLanguageReady and not compare languages.
    EXPECT_EQ(Storage()->GetLoadedLang(), L::Russian);
    EXPECT_FALSE(Storage()->IsLanguageReady());
    ASSERT_TRUE(Pump([&] { return Ready(); }));
    EXPECT_EQ(LocalizationManager::GetSound("314")->samples(), 300);

    // Back to a language that is not loaded any more downloads it; to the loaded one does nothing.
    const int before = server.RequestCount(PathOf("russian.locale"));
    // Russian is already loaded, so asking for it again must cause neither a request nor a second
    // entry in targets.
    Languages::SetLanguage(L::Russian);
    EXPECT_EQ(server.RequestCount(PathOf("russian.locale")), before);
    EXPECT_EQ(targets, (std::vector<L>{L::Russian}));
}

// The 404 replaces the English answer from SetUp. With no other language to fall back on, the
// storage must still become ready, using the built-in voices; no warning panel is registered here,
// so nobody has to close one.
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
    // For 60 frames with the dialog open the level must remain in loading; only hiding the panel
    // lets the voices, and then the scene, finish.
    StepFrames(60);
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    Zelq::WarningPanel::Hide();
    ASSERT_TRUE(Pump([&] { return Ready(); }));
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
}

// Shows that a running game takes over new bundles: after the reload the new clip is present and
// the old one is gone, so the old voices do not linger beside the new ones.
TEST_F(VoiceBundles, ReloadingAllBundlesRebuffersTheVoices) {
    UseManifest();
    Engine::SceneManager::LoadSceneImmediate("MainMenu");
    LocalizationBundlesStorage::Init();
    ASSERT_TRUE(Pump([&] { return Ready() && LocalizationManager::GetSound("314"); }));
    EXPECT_FALSE(LocalizationManager::GetSound("315"));

    // The server gets new English voices, and with them a new hash.
    english = Archive({{"315.wav", Wav()}});
    Serve("english.locale", english);
    // Called after the archive has changed, so that the manifest carries the new hash. With the
    // old hash the server's new body would not match the manifest.
    UseManifest();
    Zelq::AssetBundles::BundlesManager::UpdateAndReloadAllBundles();
    ASSERT_TRUE(Pump([&] { return LocalizationManager::GetSound("315") && !SceneLoaderBase::IsLoadingLevel(); }));
    EXPECT_FALSE(LocalizationManager::GetSound("314"));
    // One request from Init and one from the reload: the manifest in memory may not answer for the
    // second.
    EXPECT_EQ(server.RequestCount(PathOf("AndroidBundles")), 2);
}
TEST_F(VoiceBundles, AServerDownWhenTheManifestComesDueKeepsTheCachedVoices) {
    // Must precede UseManifest, whose call of UseBundles applies the setting.
    bundles.update_manifest_delay = 0;  // due at every start
    UseManifest();
    LocalizationBundlesStorage::Init();
    ASSERT_TRUE(Pump([&] { return Ready() && LocalizationManager::GetSound("click"); }));
    const auto files = CacheFiles();
    ASSERT_EQ(files.size(), 3u);  // the manifest and two voice bundles

    // The next start: the network is up, the server is not.
    Restart();
    // Stopping the server leaves the network reported as reachable, so the manifest really is
    // requested and fails. An offline device would take another path.
    server.Stop();
    LocalizationBundlesStorage::Init();
    ASSERT_TRUE(Pump([&] { return Ready() && LocalizationManager::GetSound("click"); }));
    EXPECT_EQ(LocalizationManager::GetLanguage(), L::English);
    EXPECT_EQ(LocalizationManager::GetSound("314")->samples(), 480);  // the English bundle's, as before
    EXPECT_FALSE(Logs().Contains("come from the built-in resources"));
    EXPECT_TRUE(Logs().Contains("The main manifest could not be fetched; the last good one is used"));
    // The counter selects the cached version of the manifest. Had it moved to 2 without a new
    // manifest, the copy stored for 1 would no longer be found.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MainManifest::lastManifestCachePref), 1);
    // The failed refresh may neither remove nor add a file; this is what lets the game go on with
    // its old voices.
    EXPECT_EQ(CacheFiles(), files);
}

// Slow chunked answers and a server that disappears in mid-transfer meet here. The voices must
// still arrive complete, and a later offline start must need nothing but the cache.
TEST_F(VoiceBundles, AThrottledChunkedRestartingServerEndsWithEveryBundleCachedIntact) {
    // Voices big enough to be cut off in the middle at the server's pace (80 and 40 KB at 64 KB/s).
    english = Archive({{"314.wav", Wav(20000)}, {"315.wav", Wav(20000, 500)}});
    shared = Archive({{"click.wav", Wav(20000, 300)}});
    UseManifest();
    const Bytes manifest = ManifestBundle({{"english.locale", Engine::Hash128::Compute(english)},
                                           {"russian.locale", Engine::Hash128::Compute(russian)},
                                           {"nonlanguage.locale", Engine::Hash128::Compute(shared)}});
    // UseManifest has already served the plain manifest; these scripts replace the answers of all
    // four paths with slow ones of the same content.
    for (auto& [file, bytes] : std::vector<std::pair<std::string, Bytes>>{{"AndroidBundles", manifest},
                                                                          {"english.locale", english},
                                                                          {"russian.locale", russian},
                                                                          {"nonlanguage.locale", shared}})
        server.Script(PathOf(file), {.body = AsText(bytes),
                                     .contentType = "application/octet-stream",
                                     .framing = ZelqTest::Framing::Chunked,
                                     .bytesPerSecond = 64 * 1024});

    LocalizationBundlesStorage::Init();
    auto receiving = [] {
        // Looks only at the two voice bundles, so the server is not stopped while just the
        // manifest is being received. The bundle or its loader may not exist yet, so both are
        // checked before the byte count is read.
        for (int i : {BundlesManager::localizedBundle, BundlesManager::nonLocalizedBundle}) {
            auto bundle = BundlesManager::GetBundle(i);
            if (bundle && bundle->loader && bundle->loader->downloaded_bytes > 0) return true;
        }
        return false;
    };
    bool stopped = false, back = false;
    ASSERT_TRUE(ZelqTest::PumpUntil(
        [&] {
            // Three steps run in order: stop the server once voice bytes arrive, wait for a load
            // error in the log, then start it again. The last line holds the pump until back is
            // set, so the test cannot finish without the interruption.
            if (!stopped && receiving()) {
                server.Stop();  // in the middle of a voice bundle
                stopped = true;
            } else if (stopped && !back && Logs().Contains("Load error: ")) {
                back = server.Start();  // while the loaders pause before their next try
                EXPECT_TRUE(back);
            }
            return back && Ready() && LocalizationManager::GetSound("click") && LocalizationManager::GetSound("315");
        },
        std::chrono::seconds(60), 0.25f));
    EXPECT_GE(Count("Not fully downloaded"), 1);
    // Either voice bundle may have been the one cut off, so a Range header on one of them is
    // enough.
    const bool continued = !server.RequestHeader(PathOf("english.locale"), "Range").empty() ||
                           !server.RequestHeader(PathOf("nonlanguage.locale"), "Range").empty();
    EXPECT_TRUE(continued);

    // Every bundle cached whole under its version, and nothing else.
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{CacheFile("AndroidBundles", H(2)),
                                                      CacheFile("english.locale", Engine::Hash128::Compute(english)),
                                                      CacheFile("nonlanguage.locale", Engine::Hash128::Compute(shared))}));
    EXPECT_TRUE(CachedAs("AndroidBundles", H(2), manifest));
    EXPECT_TRUE(CachedAs("english.locale", Engine::Hash128::Compute(english), english));
    EXPECT_TRUE(CachedAs("nonlanguage.locale", Engine::Hash128::Compute(shared), shared));

    // The next start, offline, plays the same voices from the cache.
    const int requests = server.RequestCount(PathOf("english.locale"));
    Restart();
    Offline(true);
    LocalizationBundlesStorage::Init();
    ASSERT_TRUE(Pump([&] { return Ready() && LocalizationManager::GetSound("click") && LocalizationManager::GetSound("315"); }));
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), requests);
}
}  // namespace
#endif
