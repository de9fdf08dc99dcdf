#pragma once
// What tests of the painter share: finding a component in the open scene, and a page pixel (from
// the page's lower left) as the screen pixel a pointer must press.
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace ZelqTest {

template <class T>
T* FindInScene() {
    for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto found = root->GetComponentsInChildren<T>(); !found.empty()) return found.front();
    return nullptr;
}

inline Engine::Vector2 PageToScreen(const Chromix::Controllers::CanvasController& canvas,
                                    Chromix::Controllers::ScreenCameraController& screen, Engine::Vector2 page) {
    const Engine::Vector2 c = canvas.Position();
    const auto s = screen.Camera().WorldToScreenPoint({page.x - canvas.Width / 2 + c.x, page.y - canvas.Height / 2 + c.y, 0});
    return {s.x, s.y};
}

}  // namespace ZelqTest
