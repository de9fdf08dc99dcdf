#pragma once
// The headless program opened at a scene as `--scene` opens it, or at the games menu and on from
// a game's tile; frames of `frame` seconds, and `settle` seconds more once a scene has arrived
// (its cover fades away and stops taking taps).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SceneQueries.h"
#include "app/StartupOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/platform/Backend.h"
#include "engine/ui/Button.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "shell/menu/MainMenu.h"
#include "support/EngineTest.h"

namespace AppTest {

class GameProgram : public ZelqTest::EngineTest {
protected:
    explicit GameProgram(float frame, float settle = 0) : m_Frame(frame), m_Settle(settle) {}
    void TearDown() override {
        m_Backend.reset();
        EngineTest::TearDown();
    }
    bool Open(const std::string& scene, int width, int height) {
        m_Backend = Engine::Platform::CreateHeadless(width, height);
        App::StartContent(scene);
        return Arrive(scene);
    }
    bool Arrive(const std::string& scene) {
        const bool opened = StepUntil([&] { return ActiveScene() == scene; }, 600, m_Frame);
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300, m_Frame);
        Wait(m_Settle);
        return opened;
    }
    // From the games menu by the game's tile.
    bool OpenFromTheGamesMenu(const std::string& scene, int width, int height) {
        if (!Open("FunGamesMenu", width, height)) return false;
        for (auto* tile : All<MainMenu::FunGameButton>())
            if (tile->safeTarget == scene) {
                tile->gameObject()->GetComponent<Engine::UI::Button>()->onClick.Invoke();
                return Arrive(scene);
            }
        ADD_FAILURE() << "no tile for " << scene;
        return false;
    }
    void Wait(float seconds) { StepFrames(static_cast<int>(seconds / m_Frame + 0.5f), m_Frame); }
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene().name(); }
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
    // The middle of a named interface object; a point off the screen when there is none.
    static Engine::Vector2 CentreOf(const std::string& name) {
        auto* go = Engine::GameObject::Find(name);
        if (!go || !go->rectTransform()) return {-100, -100};
        Engine::Vector3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // A press and a release a frame apart (a tap counts only then).
    void Tap(Engine::Vector2 at) {
        Engine::Input::QueuePointerDown(0, at);
        StepFrames(1, m_Frame);
        Engine::Input::QueuePointerUp(0, at);
        StepFrames(1, m_Frame);
    }
    void Keep(const std::string& name) { AppTest::Keep(*m_Backend, name); }

    std::unique_ptr<Engine::Platform::Backend> m_Backend;
    const float m_Frame;
    const float m_Settle;
};

}  // namespace AppTest
