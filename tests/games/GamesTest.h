#pragma once
// The fixture of the games' tests: the shell's sound fixture (groups, clips by name, frames of
// 1/8 s), the congratulation overlay from a small template, a main camera (72 pixels per unit with
// the screen's centre at the origin), and scenes the tests build in code.
#include <functional>
#include <string>
#include <vector>

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/scenes/SceneComponents.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/congratulation/OverlayTemplate.h"
#include "shell/music/ShellAudioTest.h"

namespace GamesTest {

using ShellTest::BuildOverlay;

inline void MakeCamera() {
    auto* cam = Engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Engine::Camera>();
}

class Fixture : public ShellTest::ShellAudioTest {
protected:
    void SetUp() override {
        ShellAudioTest::SetUp();
        Engine::Resources::RegisterTemplate(Congratulation::PREFAB_PATH, BuildOverlay);
    }
    // Registers the game's scene (built by `build` after a camera) with the scenes it leads to,
    // opens it and makes the overlay.
    void OpenScene(const std::string& name, std::function<void()> build) {
        Engine::SceneManager::Register("InitScene", [] {});
        for (const char* other : {"MainMenu", "FunGamesMenu", "PuzzleMenu", "Puzzle", "Maze"})
            if (name != other) Engine::SceneManager::Register(other, [] { MakeCamera(); });
        Engine::SceneManager::Register(name, [build] {
            MakeCamera();
            build();
        });
        Engine::SceneManager::LoadSceneImmediate(name);
        Congratulation::Initialize();
    }
    // World point to screen pixel through the camera above (a 1280 x 720 screen).
    static Engine::Vector2 Screen(Engine::Vector3 w) { return {640 + w.x * 72, 360 + w.y * 72}; }
    static void Tap(Engine::Vector3 world) {
        Engine::Input::QueuePointerDown(0, Screen(world));
        Engine::Input::QueuePointerUp(0, Screen(world));
    }
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene().name(); }
};

}  // namespace GamesTest
