#pragma once
// The fixture of every test that plays the application's sounds (audio, shell and above): the
// shipped four groups, generated clips registered by name, frames of 1/8 s so that clip ends,
// pauses, fades and waits fall on exact frames (the mixer advances in the Input phase; a sound
// started between frames first advances in the next one), and real scene switches between
// registered scenes.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/core/AudioControllerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/AudioGroupSettings.h"
#include "framework/settings/ZelqSettings.h"
#include "support/AudioClips.h"
#include "support/EngineTest.h"

namespace ZelqTest {

inline constexpr float FRAME = 0.125f;       // seconds; exact in binary
inline constexpr int CLIP_RATE = TONE_RATE;  // Hz

// A clip storage filled by the test instead of from resources.
class TestClipStorage : public Zelq::Localization::LocalizationStorage {
public:
    void InitLanguage() override { loaded_lang = Language::English; }
    void InitLanguage(Language) override { loaded_lang = Language::English; }
};

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ApplySettings();
        RegisterClips();
    }
    static void ApplySettings() {
        Zelq::ZelqSettingsData s;
        s.audio_groups = {{false, false, 0.8f}, {false, false, 1.0f}, {true, true, 0.3f}, {false, false, 1.0f}};
        Zelq::ZelqSettings::Set(s);
    }
    // The test's own clip storage, with clips of these lengths in frames of 1/8 s: a 2, b 3,
    // Voice 4 (a voice of the language), long 8, music 16, five 40.
    static void RegisterClips() {
        Zelq::LocalizationManager::Initialize(std::make_shared<TestClipStorage>(), Languages::Language::English);
        for (auto [name, seconds] : std::vector<std::pair<const char*, float>>{
                 {"a", 0.25f}, {"b", 0.375f}, {"Voice", 0.5f}, {"long", 1.0f}, {"music", 2.0f}, {"five", 5.0f}})
            Clip(name, seconds, std::string(name) == "Voice");
    }
    // A sound every language shares, or a voice of the current language.
    static void Clip(const std::string& name, float seconds, bool voice = false) {
        Zelq::LocalizationManager::AddSound(Tone(name, seconds), voice);
    }
    void Step(int frames = 1) { StepFrames(frames, FRAME); }

    // Registers empty scenes by name (and "InitScene") and loads the first at once.
    static void UseScenes(const std::vector<std::string>& names = {"Home", "Game"}) {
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

    // A fresh run on the same data folder: everything class-wide is gone, the preferences are read
    // back from their file.
    void Restart() {
        Engine::Shutdown();
        Engine::EngineOptions o;
        o.dataFolder = DataFolder();
        o.cacheFolder = CacheFolder();
        o.resourcesFolder = ZELQ_TEST_RESOURCES;
        Engine::Initialize(o);
        ApplySettings();
        RegisterClips();
    }
};

}  // namespace ZelqTest
