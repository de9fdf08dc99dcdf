#pragma once
// The scene's camera and the world-space edges of what it shows. Lengths are world units, for an
// orthographic camera; without a camera every answer is zero.
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace Zelq {

class GetScreen {
public:
    // The enabled camera tagged "MainCamera"; else the first enabled camera whose object is named
    // "Main Camera"; else the first enabled camera; nullptr when there is none.
    [[nodiscard]] static Engine::Camera* FindCamera();

    [[nodiscard]] static Engine::Vector3 ScreenToWorldPoint(Engine::Vector3 point);
    // The depth is dropped.
    [[nodiscard]] static Engine::Vector2 WorldToScreenPoint(Engine::Vector3 point);

    [[nodiscard]] static float left();    // camera x - size * aspect
    [[nodiscard]] static float right();   // camera x + size * aspect
    [[nodiscard]] static float bottom();  // camera y - size
    [[nodiscard]] static float top();     // camera y + size
    [[nodiscard]] static float width();   // size * aspect * 2
    [[nodiscard]] static float height();  // size * 2

    // The lower-left and upper-right corners of what `cam` shows, at the camera's own z.
    [[nodiscard]] static Engine::Vector3 MinWorld(const Engine::Camera* cam);
    [[nodiscard]] static Engine::Vector3 MaxWorld(const Engine::Camera* cam);
};

}  // namespace Zelq
