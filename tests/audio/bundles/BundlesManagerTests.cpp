/*
 * Drives the bundle manager by scene switches, direct loads and clicks, and checks what gets
 * loaded, what is dropped and how often the server was asked. Records and served answers are put
 * in place first, then StaticAwake or a direct call sets the work going, and Pump or StepFrames
 * lets it proceed. Some component tests skip the download and fill a record's loader or bundle by
 * hand. The Manager tests need the loopback server and are compiled only with it; the settings
 * test at the end runs without one.
 */
#include "audio/bundles/BundlesManager.h"

#include <gtest/gtest.h>

#include "BundleFixture.h"
#include "audio/bundles/components/BundleBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/image/Png.h"
#include "audio/bundles/MainManifest.h"
#include "framework/scenes/SceneLoaderBase.h"

#ifdef ZELQ_LOOPBACK_SERVER
namespace {
using namespace BundleTest;
using Zelq::SceneManagement::SceneLoaderBase;

class Manager : public BundleFixture {
protected:
    // The returned record is the very one in the settings, so a test can watch its state change.
    // With the two default records at 0 and 1, the first one added gets index 2.
    std::shared_ptr<ManagedBundle> AddPianoBundle(bool unloadOnOtherScenes) {
        auto piano = std::make_shared<ManagedBundle>(Zelq::PathInfo("piano.bundle", false));
        piano->dependentScenesArray = {"Piano"};
        piano->unloadOnOtherScenes = unloadOnOtherScenes;
        bundles.bundles.push_back(piano);
        UseBundles();
        Serve("piano.bundle", Archive({{"do.wav", Wav()}}));
        return piano;
    }
    bool Switch(const std::string& scene) {
        SceneLoaderBase::SwitchToScene(scene);
        // Both conditions count: the name shows that the switch has reached its target, the
        // loading flag that nothing is still on its way.
        return Pump([&] { return !SceneLoaderBase::IsLoadingLevel() && SceneLoaderBase::GetCurrentSceneName() == scene; });
    }
};

TEST_F(Manager, DefaultSettingsRegisterNoOfferAndLoadNothing) {
    BundlesManager::StaticAwake();
    StepFrames(5);
    EXPECT_FALSE(SceneLoaderBase::FindOffer<ManagedBundle>());
    EXPECT_FALSE(SceneLoaderBase::IsResourcesAreWaiting());
    // The defaults hold two records, yet neither leads to an offer, so scene switches have nothing
    // to wait for. The name and index 1 reach the same record.
    EXPECT_EQ(BundlesManager::CountBundles(), 2);
    EXPECT_EQ(BundlesManager::GetBundle("nonlanguage.locale"), BundlesManager::GetBundle(1));
}

TEST_F(Manager, DependentBundleLoadsForItsSceneAndUnloadsAfter) {
    auto piano = AddPianoBundle(true);
    BundlesManager::StaticAwake();
    ASSERT_EQ(SceneLoaderBase::FindOffer<ManagedBundle>(), piano);
    EXPECT_EQ(piano->priority(), 500);

    ASSERT_TRUE(Switch("Piano"));
    ASSERT_TRUE(piano->isLoaded());  // the switch waited for it
    std::shared_ptr<Engine::AudioClip> clip;
    // Assets are asked for without their extension: "do" finds the entry "do.wav".
    EXPECT_TRUE(piano->TryLoadAsset("do", clip));

    ASSERT_TRUE(Switch("MainMenu"));
    EXPECT_FALSE(piano->isLoaded());
    EXPECT_FALSE(piano->TryLoadAsset("do", clip));
    // One request in all: going back to the menu unloads the bundle without another download.
    EXPECT_EQ(server.RequestCount(PathOf("piano.bundle")), 1);
}

TEST_F(Manager, LoadedBundleAnswersANewRequestWithoutDownloading) {
    auto piano = AddPianoBundle(false);
    Outcome first, second;
    // Loads by index with no scene switch and no StaticAwake, so the manager's own load path is
    // tested alone.
    BundlesManager::LoadAsync(2, first.Catch());
    ASSERT_TRUE(Pump([&] { return first.calls > 0; }));
    ASSERT_TRUE(piano->isLoaded());
    BundlesManager::LoadAsync(2, second.Catch());
    // No frame runs between the request and this check, so the callback must have been called
    // inside LoadAsync.
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.bundle, piano->bundle);
    EXPECT_TRUE(Logs().Contains("Already loaded bundle: piano.bundle"));
    EXPECT_EQ(server.RequestCount(PathOf("piano.bundle")), 1);
}

TEST_F(Manager, PreloadAfterTheInitialisationSceneSkipsCachedBundlesThatUnload) {
    auto cachedUnloading = AddPianoBundle(true);
    cachedUnloading->awakePrepare = true;
    auto staying = std::make_shared<ManagedBundle>(Zelq::PathInfo("stay.bundle", false));
    staying->awakePrepare = true;
    staying->dependentScenesArray = {"Piano"};
    bundles.bundles.push_back(staying);
    UseBundles();
    Serve("stay.bundle", Archive({{"re.wav", Wav()}}));
    // Only the piano bundle is in the cache beforehand. It is also served, so if it stays
    // unloaded, a missing answer is not the reason.
    ASSERT_TRUE(Engine::Caching::Store(UrlOf("piano.bundle"), H(1), Archive({{"do.wav", Wav()}})));

    // The initialisation scene has to be active before StaticAwake, as leaving it is what this
    // test expects to start the preload.
    Engine::SceneManager::LoadSceneImmediate("InitScene");
    BundlesManager::StaticAwake();
    ASSERT_TRUE(Switch("MainMenu"));
    ASSERT_TRUE(Pump([&] { return staying->isLoaded(); }));
    EXPECT_FALSE(cachedUnloading->isLoaded());
    // Two default and two added records make four, so the preload has gone past the piano bundle
    // at index 2. It was skipped, not merely still waiting its turn.
    EXPECT_EQ(BundlesManager::prepareNowIndex(), 4);
}

TEST_F(Manager, ComponentsRemoveThemselvesWithoutBundles) {
    project.asset_bundle_storage_enabled = false;
    UseProject();
    auto* go = Engine::GameObject::CreateUI("Widgets", nullptr);
    go->AddComponent<Engine::UI::Image>();
    go->AddComponent<BundleLoadingProgress>();
    go->AddComponent<ImageFromBundle>();
    go->AddComponent<UpdateAssetBundlesButton>();
    // One frame is enough for the three components to go, while the plain Image on the same object
    // stays.
    StepFrames(1);
    EXPECT_FALSE(go->GetComponent<BundleLoadingProgress>());
    EXPECT_FALSE(go->GetComponent<ImageFromBundle>());
    EXPECT_FALSE(go->GetComponent<UpdateAssetBundlesButton>());
    EXPECT_TRUE(go->GetComponent<Engine::UI::Image>());
}

// Stands in for the plain progress component to count how often the done hook is called.
struct DoneCounter : BundleLoadingProgress {
    int done = 0;
    void OnDone() override { ++done; }
};

TEST_F(Manager, ProgressShowsWholePercentsAndReportsDoneOneFrameLater) {
    auto* go = Engine::GameObject::CreateUI("Progress", nullptr);
    auto* image = go->AddComponent<Engine::UI::Image>();
    auto* text = Engine::GameObject::CreateUI("Text", go->transform())->AddComponent<Engine::UI::Text>();
    auto* bar = go->AddComponent<DoneCounter>();
    bar->progress = image;
    bar->percent = text;
    // The bar is given no index, so the test relies on it watching record 0.
    auto watched = BundlesManager::GetBundle(0);
    watched->loader = std::make_shared<LoadAssetBundle>(UrlOf("english.locale"));
    // The text cuts off the fraction: 0.456 is 45.6 percent and shows as 45%, not 46%. The fill
    // keeps the exact value.
    watched->loader->request_progress = 0.456f;
    StepFrames(1);
    EXPECT_EQ(text->text(), "45%");
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.456f);

    // A record with a bundle and no loader counts as finished. The first frame only blanks the
    // text; the hook follows on the second.
    watched->loader.reset();
    watched->bundle = Engine::AssetBundle::LoadFromMemory("english.locale", Archive({{"a.wav", Wav()}}));
    StepFrames(1);
    EXPECT_EQ(text->text(), " ");
    EXPECT_EQ(bar->done, 0);
    StepFrames(1);
    EXPECT_EQ(bar->done, 1);
}

TEST_F(Manager, ImageFromBundleKeepsItsSpriteUntilTheBundleHasOne) {
    auto* go = Engine::GameObject::CreateUI("Picture", nullptr);
    auto* image = go->AddComponent<Engine::UI::Image>();
    auto own = Engine::Sprite::Create(Engine::Texture2D::Create(2, 2));
    image->SetSprite(own);
    auto* picture = go->AddComponent<ImageFromBundle>();
    picture->sprite_name = "flag";
    picture->bundle = 1;
    picture->Refresh(L::None);
    EXPECT_EQ(image->sprite(), own);

    // The new picture is 3 pixels wide and the image's own is 2, so the width tells which sprite
    // is shown.
    BundlesManager::GetBundle(1)->bundle = Engine::AssetBundle::LoadFromMemory(
        "nonlanguage.locale", Archive({{"flag.png", Engine::EncodePng(Engine::Image(3, 3, {0, 0, 255, 255}))}}));
    picture->Refresh(L::None);
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->texture()->width(), 3);
}

TEST_F(Manager, TwoClicksOnTheUpdateButtonStartOneRefresh) {
    bundles.manifest_state = ManifestLogic::CheckAll;
    UseBundles();
    Serve("AndroidBundles", ManifestBundle({}));
    auto* go = Engine::GameObject::CreateUI("Update", nullptr);
    auto* button = go->AddComponent<UpdateAssetBundlesButton>();
    Engine::UI::PointerEventData click;
    button->OnPointerClick(click);
    // The second click comes before any frame has run, while the first fetch is still open, and
    // must not start another.
    button->OnPointerClick(click);
    EXPECT_FALSE(button->valid);
    EXPECT_TRUE(MainManifest::loader());
    ASSERT_TRUE(Pump([] { return !MainManifest::loader(); }));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MainManifest::lastManifestCachePref), 1);  // one forced fetch
    EXPECT_EQ(server.RequestCount(PathOf("AndroidBundles")), 1);
}
}  // namespace
#endif

#include <nlohmann/json.hpp>

#include "audio/bundles/BundlesSettings.h"
#include "support/EngineTest.h"

namespace {
class BundleSettingsRecord : public ZelqTest::EngineTest {};

TEST_F(BundleSettingsRecord, ANumberThatDoesNotFitKeepsTheDefaultWithAWarning) {
    Zelq::AssetBundles::BundlesSettingsData d;
    // 1e300 is a valid JSON number but far beyond an int, and C++ leaves such a conversion
    // undefined, so the range has to be checked first. A bad field costs only itself: the first
    // record stays with 3 attempts, and the second is still read with its 5.
    d.ReadFrom(nlohmann::json::parse(R"({"manifest_state": 1e300, "bundles": [{"allowRestartAfterErrorAttemts": 1e300},
                                          {"allowRestartAfterErrorAttemts": 5}]})"));
    ASSERT_EQ(d.bundles.size(), 2u);
    EXPECT_EQ(d.bundles[0]->allowRestartAfterErrorAttemts, 3);
    EXPECT_EQ(d.bundles[1]->allowRestartAfterErrorAttemts, 5);
    EXPECT_TRUE(Logs().Contains("AssetBundlesSettings: field 'allowRestartAfterErrorAttemts' has a wrong type"));
    EXPECT_TRUE(Logs().Contains("AssetBundlesSettings: field 'manifest_state' has a wrong type"));
}
}  // namespace
