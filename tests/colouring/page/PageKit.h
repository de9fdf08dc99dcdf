#pragma once
// What the page's tests share: the shell's sound fixture (clips by name, frames of 1/8 s, real
// scene switches), the delayed-call service and the idle tracker the page relies on, an interface
// canvas where one unit is one screen pixel, and pointer gestures injected as a child's.
#include <gtest/gtest.h>

#include <string>

#include "audio/game/AudioController.h"
#include "colouring/engine/idle/InactivityManager.h"
#include "colouring/engine/tools/LineConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "framework/gui/CanvasConstructor.h"
#include "shell/delayedcalls/CustomInvoke.h"
#include "shell/music/ShellAudioTest.h"

namespace PageTest {

inline constexpr int SCREEN_W = 1920, SCREEN_H = 1080;

class PageKit : public ShellTest::ShellAudioTest {
protected:
    void SetUp() override {
        ShellAudioTest::SetUp();
        Engine::Screen::SetSize(SCREEN_W, SCREEN_H);
        UseScenes({"Page", "MainMenu"});
        Engine::GameObject::Create("Invoke")->AddComponent<CustomInvoke>();
        Engine::GameObject::Create("Idle")->AddComponent<InactivityManager>();
        Step();
    }

    // A screen overlay canvas with one unit per pixel, and an event system.
    Engine::RectTransform* Canvas() {
        if (m_Canvas) return m_Canvas;
        m_Canvas = Zelq::CanvasConstructor::CreateCanvas("Interface", Engine::UI::RenderMode::ScreenSpaceOverlay, 0);
        if (auto* scaler = m_Canvas->gameObject()->GetComponent<Engine::UI::CanvasScaler>())
            scaler->referenceResolution = {static_cast<float>(SCREEN_W), static_cast<float>(SCREEN_H)};
        return m_Canvas;
    }
    // An image that takes touches, centred `at` pixels from the screen's centre.
    Engine::GameObject* Box(const std::string& name, Engine::Vector2 at, Engine::Vector2 size,
                            Engine::Transform* parent = nullptr) {
        auto* go = Engine::GameObject::CreateUI(name, parent ? parent : Canvas());
        go->rectTransform()->SetAnchoredPosition(at);
        go->rectTransform()->SetSizeDelta(size);
        go->AddComponent<Engine::UI::Image>();
        return go;
    }
    // The screen pixel of a box's centre.
    static Engine::Vector2 CentreOf(const Engine::GameObject* go) {
        Engine::Vector3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    static Chromix::Tools::LineConfig* MakeTool(const std::string& name = "LineConfig") {
        return Engine::GameObject::Create(name)->AddComponent<Chromix::Tools::LineConfig>();
    }

    void Press(Engine::Vector2 at) {
        Engine::Input::QueuePointerDown(0, at);
        Step();
    }
    void MoveTo(Engine::Vector2 at) {
        Engine::Input::QueuePointerMove(0, at);
        Step();
    }
    void Release(Engine::Vector2 at) {
        Engine::Input::QueuePointerUp(0, at);
        Step();
    }
    void Tap(Engine::Vector2 at) {
        Press(at);
        Release(at);
    }
    void Seconds(float s) { Step(static_cast<int>(s / ShellTest::FRAME + 0.5f)); }
    static bool VoicePlaying(const std::string& name) {
        return Zelq::AudioController::IsSoundPlaying(name, Zelq::StreamGroup::VOICE);
    }
    static bool FxPlaying(const std::string& name) { return Zelq::AudioController::IsSoundPlaying(name, Zelq::StreamGroup::FX); }
    static bool HeadingHome() {
        return Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel() &&
               Zelq::SceneManagement::SceneLoaderBase::GetTargetSceneName() == "MainMenu";
    }

private:
    Engine::RectTransform* m_Canvas = nullptr;
};

}  // namespace PageTest
