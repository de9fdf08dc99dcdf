#pragma once
// What the painter's scene tests and the program's page tests share: the page's parts found in the
// active scene, page pixels on the screen, named controls, and a child's taps and drags, stepped
// through the test's own frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"

namespace PainterTest {
using Engine::Vector2;

// The first T in the active scene, inactive objects included.
template <class T>
T* Find() {
    for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto found = root->GetComponentsInChildren<T>(true); !found.empty()) return found.front();
    return nullptr;
}

// A page pixel (from the page's lower left) on the screen, through the camera the input uses.
inline Vector2 PageToScreen(const Chromix::Controllers::CanvasController& canvas,
                            Chromix::Controllers::ScreenCameraController& screen, Vector2 page) {
    const Vector2 c = canvas.Position();
    const auto s = screen.Camera().WorldToScreenPoint({page.x - canvas.Width / 2 + c.x, page.y - canvas.Height / 2 + c.y, 0});
    return {s.x, s.y};
}

// The centre of an active object's rectangle, by name; a missing one fails the test and answers a
// point off the screen.
inline Vector2 CentreOf(const std::string& name) {
    auto* go = Engine::GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    if (!go || !go->rectTransform()) return {-100, -100};
    Engine::Vector3 c[4];
    go->rectTransform()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// One finger; `step` runs frames of the test's own clock, `settle` frames after a release (past
// the end-of-gesture check).
struct Finger {
    std::function<void(int frames)> step;
    int settle = 10;
    void Tap(Vector2 at) const {
        Engine::Input::QueuePointerDown(0, at);
        step(1);
        Engine::Input::QueuePointerUp(0, at);
        step(settle);
    }
    void Drag(Vector2 from, Vector2 to, int steps) const {
        Engine::Input::QueuePointerDown(0, from);
        step(1);
        for (int i = 1; i <= steps; ++i) {
            Engine::Input::QueuePointerMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            step(1);
        }
        Engine::Input::QueuePointerUp(0, to);
        step(settle);
    }
};

}  // namespace PainterTest
