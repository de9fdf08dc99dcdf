#pragma once
// The fixture of the colouring home's tests: the shipped audio groups, every studio voice as a
// short clip of the current language, a recording ads service, the delayed-call service, and the
// albums put straight into the library (small pages made here, so nothing depends on the art).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/game/AudioController.h"
#include "colouring/albums/AlbumPage.h"
#include "colouring/albums/AlbumsLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "framework/ads/AdsManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/settings/ZelqSettings.h"
#include "shell/delayedcalls/CustomInvoke.h"
#include "support/EngineTest.h"

namespace StudioTest {

class ClipStorage : public Zelq::Localization::LocalizationStorage {
public:
    void InitLanguage() override { loaded_lang = Language::English; }
    void InitLanguage(Language) override { loaded_lang = Language::English; }
};

struct RecordingAds : Zelq::IAdsService {
    int interstitials = 0, bannerHides = 0;
    bool IsAdReady(Zelq::ADS::AdTypeFlags) override { return false; }
    void ShowInterstitial() override { ++interstitials; }
    void ResetLastInterstitialTime() override {}
    bool GetBannerVisible() override { return false; }
    void HideSmallBanner() override { ++bannerHides; }
    void ShowSmallBanner() override {}
    void SetBannerPosition(Zelq::BannerPosition) override {}
    std::optional<Zelq::StoreRecord> GetStoreRecord() override { return std::nullopt; }
};

// Every voice the home, its pages and its panels speak.
inline const std::vector<std::string>& VoiceNames() {
    static const std::vector<std::string> names = {"1",    "302",  "1330", "1230", "1240", "1231", "1232", "1236",
                                                   "1252", "1253", "1254", "1255", "1256", "1258", "1259", "1260",
                                                   "1261", "1262", "69",   "71",   "95",   "120",  "165",  "166",
                                                   "297",  "310",  "452",  "954",  "1235", "1237", "1331"};
    return names;
}

class Fixture : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Zelq::ZelqSettingsData s;
        s.audio_groups = {{false, false, 0.8f}, {false, false, 1.0f}, {true, true, 0.3f}, {false, false, 1.0f}};
        Zelq::ZelqSettings::Set(s);
        Zelq::LocalizationManager::Initialize(std::make_shared<ClipStorage>(), Languages::Language::English);
        for (const auto& name : VoiceNames()) {
            std::vector<float> samples(2000, 0.2f);  // two seconds at 1 kHz
            Zelq::LocalizationManager::AddSound(Engine::AudioClip::Create(name, 2000, 1, 1000, samples), true);
        }
        auto ads = std::make_unique<RecordingAds>();
        m_Ads = ads.get();
        Zelq::AdsManager::SetService(std::move(ads));
        auto* invoke = Engine::GameObject::Create("CustomInvoke");
        Engine::DontDestroyOnLoad(invoke);
        invoke->AddComponent<CustomInvoke>();
    }
    void TearDown() override {
        Zelq::AdsManager::SetService(nullptr);
        EngineTest::TearDown();
    }

    // The voices playing now, among the studio's.
    static std::vector<std::string> PlayingVoices() {
        std::vector<std::string> playing;
        for (const auto& name : VoiceNames())
            if (Zelq::AudioController::IsSoundPlaying(name, Zelq::StreamGroup::VOICE)) playing.push_back(name);
        return playing;
    }

    // A small page: outline and region map of 64 by 48 (two regions), a preview and a line drawing.
    static std::shared_ptr<AlbumPage> Page(const std::string& id) {
        auto page = std::make_shared<AlbumPage>();
        page->name = page->UniqueId = id;
        page->regionIconSprite = std::make_shared<Engine::Raster::Texture>(32, 24, Engine::Color32{250, 200, 100, 255});
        page->iconSprite = std::make_shared<Engine::Raster::Texture>(32, 24, Engine::Color32{40, 40, 40, 255});
        page->outlineTexture = std::make_shared<Engine::Raster::Texture>(64, 48, Engine::Color32{0, 0, 0, 0});
        return page;
    }
    // Albums of these page counts ("Album_00", "Album_01", ...) put into the library.
    static void Albums(const std::vector<int>& pageCounts) {
        std::vector<AlbumsLibrary::AlbumInfo> infos;
        for (size_t a = 0; a < pageCounts.size(); ++a) {
            AlbumsLibrary::AlbumInfo info;
            info.folder = "Album_0" + std::to_string(a);
            info.nameKey = "album_" + std::to_string(a);
            info.config = std::make_shared<AlbumsLibrary::AlbumConfig>();
            for (int p = 0; p < pageCounts[a]; ++p)
                info.config->coloringPageConfigs.push_back(Page(info.folder + "_" + std::to_string(p + 1)));
            infos.push_back(std::move(info));
        }
        AlbumsLibrary::Cache(std::move(infos));
    }

    RecordingAds* m_Ads = nullptr;
};

}  // namespace StudioTest
