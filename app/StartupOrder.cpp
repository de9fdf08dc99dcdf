#include "app/StartupOrder.h"

#include "audio/bundles/BundlesManager.h"
#include "audio/bundles/LocalizationBundles.h"
#include "audio/core/AudioControllerBase.h"
#include "content/ContentRegistry.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/ShellTemplates.h"
#include "engagement/ads/AdsManager.h"
#include "engagement/ads/HiddenMenuAdsExtension.h"
#include "engagement/ads/banner/SmallBannerLifecycle.h"
#include "engagement/ads/offers/InterstitialAdsBaseOffer.h"
#include "engagement/hiddenmenu/HiddenInformation.h"
#include "engagement/notifications/NativeNotifications.h"
#include "engagement/rateme/RateMeOffer.h"
#include "engagement/analytics/AnalyticsBackend.h"
#include "engagement/gate/ParentalCheck.h"
#include "engagement/update/InAppUpdate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "framework/localization/InitLocalization.h"
#include "framework/pause/PauseManager.h"
#include "framework/pause/TweenInit.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/ZelqSettings.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/cutscene/CutScene.h"
#include "shell/gate/ParentalGate.h"
#include "shell/menu/RemoteConfigFunGamesMenu.h"
#include "shell/playkit/finger/FingerManager.h"

namespace App {
namespace {
// Above the ads service's own overlay, so the gate also covers a full-screen ad that was tapped.
constexpr int GATE_SORTING_ORDER = 32768;
constexpr const char* GATE_CANVAS = "ParentalGateCanvas";

// The grown-up's check of the engagement services and the ads: the parental gate over everything
// on screen.
void ShowParentalGate(Engine::Action passed, Engine::Action refused) {
    auto* canvas = Engine::GameObject::Find(GATE_CANVAS);
    if (!canvas) {
        canvas = Content::SceneKit::MakeCanvas(GATE_CANVAS, GATE_SORTING_ORDER)->gameObject();
        Engine::DontDestroyOnLoad(canvas);
    }
    auto* root = Engine::Resources::Instantiate(Content::Templates::PARENT_GATE_TEMPLATE, canvas->transform());
    auto* popup = root ? root->GetComponent<ParentCheckPopup>() : nullptr;
    if (!popup) {
        Engine::Log::Warning("ParentalCheck: the parental gate cannot be shown");
        if (root) Engine::Destroy(root);
        refused();
        return;
    }
    popup->SetSucessAction([passed] { passed(); });
    popup->SetFailAction([refused] { refused(); });
    popup->Show();
}
}  // namespace

void RegisterStartupHooks() {
    // The offers made when the loader first builds its list (the ads layer adds its own).
    Zelq::SceneManagement::SceneLoaderBase::RegisterOfferClass("Zelq.SceneManagement.SleeplessSceneOffer", [] {
        return std::make_shared<Zelq::SceneManagement::SleeplessSceneOffer>();
    });
    Zelq::SceneManagement::SceneLoaderBase::RegisterOfferClass("Zelq.SceneManagement.InterstitialAdsOffer", [] {
        return std::make_shared<Zelq::SceneManagement::InterstitialAdsOffer>();
    });
    Zelq::SceneManagement::SceneLoaderBase::RegisterOfferClass("Zelq.SceneManagement.PremiumInterAdOffer", [] {
        return std::make_shared<Zelq::SceneManagement::PremiumInterAdOffer>();
    });
    // The ads facade answers the framework's ads calls; a tap on an ad passes the parental gate first.
    Zelq::AdsManager::SetService(Zelq::ADS::AdsManager::MakeService());

    using Engine::StartupHooks::Add;
    using Engine::StartupHooks::When;
    // Before the first scene: the splash movie reads the settings first, which sets the gate.
    Add(When::BeforeSceneLoad, "SplashMovie.Play", &Zelq::SceneManagement::SplashMovie::Play);
    Add(When::BeforeSceneLoad, "FingerManager.Init", &FingerManager::Init);
    Add(When::BeforeSceneLoad, "GameManager.Initialization", &GameManager::Initialization);
    Add(When::BeforeSceneLoad, "InAppUpdate.Init", &Zelq::Services::InAppUpdate::Init);

    // After the first scene: the gated framework hooks, in the order the framework relies on.
    Add(When::AfterSceneLoad, "PauseManager.StaticAwake", &Zelq::PauseManager::StaticAwake);
    Add(When::AfterSceneLoad, "SceneLoaderBase.StaticAwake", &Zelq::SceneManagement::SceneLoaderBase::StaticAwake);
    Add(When::AfterSceneLoad, "InitLocalization.Init", &Zelq::Localization::InitLocalization::Init);
    Add(When::AfterSceneLoad, "TweenInit.InitDefault", &Zelq::Initialize::TweenInit::InitDefault);
    // The audio core listens to the loader from the first switch on, so sounds are blocked behind it.
    Add(When::AfterSceneLoad, "AudioControllerBase.EnsureInitialized", &Zelq::Audio::AudioControllerBase::EnsureInitialized);

    // The content bundles: the manager prepares its loaders, the voice storage takes over when on.
    Add(When::AfterSceneLoad, "BundlesManager.StaticAwake", &Zelq::AssetBundles::BundlesManager::StaticAwake);
    Add(When::AfterSceneLoad, "LocalizationBundlesStorage.Init", &Zelq::AssetBundles::LocalizationBundlesStorage::Init);
    // Not gated: the overlay and the menu's remote order.
    Add(When::AfterSceneLoad, "Congratulation.Initialize", &Congratulation::Initialize);
    Add(When::AfterSceneLoad, "RemoteConfigFunGamesMenu.Initialize", &RemoteConfigFunGamesMenu::Initialize);
    // The ads: the game's banner policy takes charge, the managers are made 5 s later.
    Add(When::AfterSceneLoad, "SmallBannerLifecycle.StaticAwake", &Zelq::ADS::SmallBannerLifecycle::StaticAwake);
    Add(When::AfterSceneLoad, "AdsManager.AwakeManager", &Zelq::ADS::AdsManager::AwakeManager);
    Add(When::AfterSceneLoad, "AnalyticsBackend.Subscribe", &Zelq::AnalyticsLog::AnalyticsBackend::Subscribe);
    Zelq::Services::ParentalCheck::SetGate(&ShowParentalGate);

    Zelq::Audio::AudioControllerBase::RegisterHiddenMenuExtension();
    Zelq::AssetBundles::BundlesManager::RegisterHiddenMenu();
    Zelq::SceneManagement::SceneLoaderBase::RegisterOfferClass(RateMePlugin::RateMeOffer::CLASS_NAME,
                                                               [] { return std::make_shared<RateMePlugin::RateMeOffer>(); });
    RateMePlugin::RataMeBaseOffer::RegisterHiddenMenu();
    Zelq::NativeNotifications::RegisterHiddenMenu();
    Zelq::ADS::HiddenMenuAdsExtension::RegisterHiddenMenu();
    Zelq::HiddenInformation::RegisterDebugToggle();
}

void StartContent(const std::string& firstScene) {
    Content::RegisterScenes();
    Content::RegisterTemplates();
    RegisterStartupHooks();
    Engine::StartupHooks::Run(Engine::StartupHooks::When::BeforeSceneLoad);
    if (!firstScene.empty()) {
        // The settings are loaded by now (the splash hook reads them); the loader leaves
        // "InitScene" for whatever they name first.
        Zelq::ZelqSettingsData settings = Zelq::ZelqSettings::settings();
        settings.first_scene_name = firstScene;
        Zelq::ZelqSettings::Set(settings);
    }
    Engine::SceneManager::LoadSceneImmediate("InitScene");
    Engine::StartupHooks::Run(Engine::StartupHooks::When::AfterSceneLoad);
}

}  // namespace App
