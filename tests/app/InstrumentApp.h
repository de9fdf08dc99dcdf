#pragma once
// The instrument scenes in the whole program: opened as the start-scene option opens them, with
// touches injected in screen pixels and the window's pictures kept when ZELQ_SAVE_SHOTS is set.
#include <memory>
#include <string>
#include <vector>

#include "app/SceneQueries.h"
#include "app/StartupOrder.h"
#include "audio/core/AudioControllerBase.h"
#include "content/ContentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/ZelqSettings.h"
#include "music/keys/NoteInput.h"
#include "support/EngineTest.h"

namespace AppTest {

using MusicalInstruments::NoteInput;

class InstrumentApp : public ZelqTest::EngineTest {
protected:
    void TearDown() override {
        m_Backend.reset();
        EngineTest::TearDown();
    }
    // The program's start with `scene` as the first scene, in a window of that size. The flows run
    // in a small window (drawing is the slow part of a headless frame); the pictures are made big.
    bool Open(const std::string& scene, int width = 640, int height = 360) {
        m_Backend = Engine::Platform::CreateHeadless(width, height);
        Content::RegisterScenes();
        Content::RegisterTemplates();
        App::RegisterStartupHooks();
        Engine::StartupHooks::Run(Engine::StartupHooks::When::BeforeSceneLoad);
        Zelq::ZelqSettingsData settings = Zelq::ZelqSettings::settings();
        settings.first_scene_name = scene;
        Zelq::ZelqSettings::Set(settings);
        Engine::SceneManager::LoadSceneImmediate("InitScene");
        Engine::StartupHooks::Run(Engine::StartupHooks::When::AfterSceneLoad);
        const bool opened = StepUntil([&] { return Engine::SceneManager::GetActiveScene().name() == scene; }, 600);
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
        StepFrames(30);
        return opened;
    }
    // After a switch to `scene`: it is active, loaded, and its fade has cleared the screen.
    bool Arrive(const std::string& scene) {
        if (!StepUntil([&] { return Engine::SceneManager::GetActiveScene().name() == scene; }, 300)) return false;
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
        StepFrames(90);
        return true;
    }
    void Keep(const std::string& name) { AppTest::Keep(*m_Backend, name); }
    // Every key is inside a window of `width` by `height`, its centre below `highest` of the
    // window's height (screen y grows upwards), so clear of the top row of buttons.
    static void ExpectKeysOnScreen(int width, int height, float highest) {
        for (auto* key : All<NoteInput>()) {
            const Engine::Vector2 at = ScreenOf(key);
            EXPECT_GT(at.x, 0);
            EXPECT_LT(at.x, static_cast<float>(width));
            EXPECT_GT(at.y, 0);
            EXPECT_LT(at.y, static_cast<float>(height) * highest) << key->Tone().Name();
        }
    }
    template <class T>
    static std::vector<T*> All() {
        return AppTest::All<T>();
    }
    template <class T>
    static T* One() {
        return AppTest::One<T>();
    }
    static Engine::Vector2 ScreenOf(Engine::Vector3 world) {
        const auto p = Engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static Engine::Vector2 ScreenOf(const Engine::Component* thing) { return ScreenOf(thing->transform()->position()); }
    static Engine::Vector2 CentreOf(const std::string& name) {
        auto* go = Engine::GameObject::Find(name);
        if (!go || !go->rectTransform()) return {};
        Engine::Vector3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    void Tap(Engine::Vector2 at) {
        Engine::Input::QueuePointerDown(0, at);
        StepFrames(1);
        Engine::Input::QueuePointerUp(0, at);
        StepFrames(1);
    }
    static int Ringing() {
        auto* group = Zelq::Audio::AudioControllerBase::GetGroup(3);
        return group ? static_cast<int>(group->GetAllPlaying().size()) : 0;
    }

    std::unique_ptr<Engine::Platform::Backend> m_Backend;
};

}  // namespace AppTest
