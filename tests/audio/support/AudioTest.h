#pragma once
// The audio tests' fixture: the shipped four groups, generated clips registered by name, and frames
// of 1/8 s so that clip ends, pauses and fades fall on exact frames (the mixer advances in the
// Input phase; a sound started between frames first advances in the next one).
#include <memory>
#include <string>
#include <vector>

#include "audio/core/AudioControllerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "engine/core/Time.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/settings/ZelqSettings.h"
#include "support/EngineTest.h"

namespace ZelqTest {

inline constexpr float FRAME = 0.125f;  // seconds; exact in binary
inline constexpr int CLIP_RATE = 1000;  // Hz

// A constant-level clip `seconds` long.
inline std::shared_ptr<Engine::AudioClip> Tone(std::string name, float seconds) {
    const int frames = static_cast<int>(seconds * CLIP_RATE);
    std::vector<float> samples(static_cast<size_t>(frames), 0.25f);
    return Engine::AudioClip::Create(std::move(name), frames, 1, CLIP_RATE, samples);
}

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
    static void RegisterClips() {
        Zelq::LocalizationManager::Initialize(std::make_shared<TestClipStorage>(), Languages::Language::English);
        // Lengths in frames of 1/8 s: a 2, b 3, voice 4, long 8, music 16.
        for (auto [name, seconds] : std::vector<std::pair<const char*, float>>{
                 {"a", 0.25f}, {"b", 0.375f}, {"Voice", 0.5f}, {"long", 1.0f}, {"music", 2.0f}, {"five", 5.0f}})
            Zelq::LocalizationManager::AddSound(Tone(name, seconds), std::string(name) == "Voice");
    }
    void Step(int frames = 1) { StepFrames(frames, FRAME); }
    // Two registered scenes, "Home" loaded, so tests can drive real switches between them.
    static void UseScenes() {
        for (const char* name : {"InitScene", "Home", "Game"})
            Engine::SceneManager::Register(name, [name] { Engine::GameObject::Create(std::string("in ") + name); });
        Engine::SceneManager::LoadSceneImmediate("Home");
    }
    void FinishSwitch() {
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 200, FRAME);
    }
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
