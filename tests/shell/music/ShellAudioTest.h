#pragma once
// The fixture of the shell's sound tests: the shipped four groups, generated clips registered by
// name, frames of 1/8 s (exact in binary, so clip ends and waits fall on known frames), and real
// scene switches between registered scenes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/core/AudioControllerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/ads/AdsManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/AudioGroupSettings.h"
#include "framework/settings/ZelqSettings.h"
#include "support/EngineTest.h"

namespace ShellTest {

inline constexpr float FRAME = 0.125f;
inline constexpr int CLIP_RATE = 1000;  // Hz

// A constant-level clip `seconds` long.
inline std::shared_ptr<Engine::AudioClip> Tone(std::string name, float seconds) {
    const int frames = static_cast<int>(seconds * CLIP_RATE);
    std::vector<float> samples(static_cast<size_t>(frames), 0.25f);
    return Engine::AudioClip::Create(std::move(name), frames, 1, CLIP_RATE, samples);
}

// A clip storage the test fills instead of the resources.
class TestClipStorage : public Zelq::Localization::LocalizationStorage {
public:
    void InitLanguage() override { loaded_lang = Language::English; }
    void InitLanguage(Language) override { loaded_lang = Language::English; }
};

// The ads facade's service, recording what the shell asks of it.
struct FakeAds : Zelq::IAdsService {
    bool bannerVisible = false;
    int interstitialResets = 0, bannerShows = 0, bannerHides = 0;
    bool IsAdReady(Zelq::ADS::AdTypeFlags) override { return false; }
    void ShowInterstitial() override {}
    void ResetLastInterstitialTime() override { ++interstitialResets; }
    bool GetBannerVisible() override { return bannerVisible; }
    void HideSmallBanner() override {
        ++bannerHides;
        bannerVisible = false;
    }
    void ShowSmallBanner() override {
        ++bannerShows;
        bannerVisible = true;
    }
    void SetBannerPosition(Zelq::BannerPosition) override {}
    std::optional<Zelq::StoreRecord> GetStoreRecord() override { return std::nullopt; }
};

class ShellAudioTest : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Zelq::ZelqSettingsData s;
        s.audio_groups = {{false, false, 0.8f}, {false, false, 1.0f}, {true, true, 0.3f}, {false, false, 1.0f}};
        Zelq::ZelqSettings::Set(s);
        Zelq::LocalizationManager::Initialize(std::make_shared<TestClipStorage>(), Languages::Language::English);
        auto service = std::make_unique<FakeAds>();
        ads = service.get();
        Zelq::AdsManager::SetService(std::move(service));
    }
    void TearDown() override {
        Zelq::AdsManager::SetService(nullptr);
        EngineTest::TearDown();
    }
    FakeAds* ads = nullptr;
    // A sound every language shares, or a voice of the current language.
    static void Clip(const std::string& name, float seconds, bool voice = false) {
        Zelq::LocalizationManager::AddSound(Tone(name, seconds), voice);
    }
    void Step(int frames = 1) { StepFrames(frames, FRAME); }
    // Registers empty scenes by name (plus "InitScene") and loads the first at once.
    static void UseScenes(std::vector<std::string> names) {
        Engine::SceneManager::Register("InitScene", [] {});
        for (const auto& name : names) Engine::SceneManager::Register(name, [] {});
        Engine::SceneManager::LoadSceneImmediate(names.front());
    }
    void SwitchTo(const std::string& scene) {
        ASSERT_TRUE(Zelq::SceneManagement::SceneLoaderBase::SwitchToScene(scene)) << scene;
        FinishSwitch();
    }
    void FinishSwitch() {
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 200, FRAME);
    }
    static Zelq::Audio::AudioStreamContainer* Group(int index) { return Zelq::Audio::AudioControllerBase::GetGroup(index); }
    static Zelq::Audio::AudioStreamContainer* Music() { return Group(Zelq::Audio::AudioGroupSettings::MUSIC); }
};

}  // namespace ShellTest
