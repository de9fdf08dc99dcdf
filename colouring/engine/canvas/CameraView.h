#pragma once
// An orthographic camera's view, as the canvas needs it: position, size, rotation about z,
// viewport, and the conversions between screen pixels and world units.
#include "engine/core/Math.h"

namespace Chromix::Controllers {

struct CameraView {
    Engine::Vector3 position{0, 0, -100};
    float orthographicSize = 5;        // half the view's height, world units
    float aspect = 1;                  // width / height
    float rotation = 0;                // degrees about z
    Engine::Rect rect{0, 0, 1, 1};     // normalised viewport
    Engine::Vector2 screenSize{1, 1};  // pixels of the screen (or target) it draws into
    Engine::Color backgroundColor{0, 0, 0, 1};

    [[nodiscard]] Engine::Rect pixelRect() const {
        return {rect.x * screenSize.x, rect.y * screenSize.y, rect.width * screenSize.x, rect.height * screenSize.y};
    }
    void SetPixelRect(Engine::Rect r) {
        if (screenSize.x > 0 && screenSize.y > 0)
            rect = {r.x / screenSize.x, r.y / screenSize.y, r.width / screenSize.x, r.height / screenSize.y};
    }
    void ResetAspect() {
        const Engine::Rect p = pixelRect();
        aspect = p.height > 0 ? p.width / p.height : 1.0f;
    }
    // Screen pixel (origin lower-left) to world; z of the result is the given z.
    [[nodiscard]] Engine::Vector3 ScreenToWorldPoint(Engine::Vector3 screen) const;
    [[nodiscard]] Engine::Vector3 WorldToScreenPoint(Engine::Vector3 world) const;
    // Inside the pixel rectangle: left and bottom edges inclusive, right and top exclusive.
    [[nodiscard]] bool PixelRectContains(Engine::Vector2 screen) const { return pixelRect().Contains(screen); }
};

}  // namespace Chromix::Controllers
