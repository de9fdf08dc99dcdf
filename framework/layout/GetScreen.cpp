/*
 * Finds the scene's camera and derives the visible world rectangle from its position,
 * orthographicSize and aspect. The edge and size getters look the camera up again on each call and
 * cache nothing, so they follow a camera that moves or is replaced. MinWorld and MaxWorld take the
 * camera as an argument, which lets a caller measure several values against the same one.
 */
#include "framework/layout/GetScreen.h"

#include "engine/core/GameObject.h"

namespace Zelq {

Engine::Camera* GetScreen::FindCamera() {
    const auto cameras = Engine::Camera::allCameras();
    // The tag pass runs through the whole list before names are looked at, so a tagged camera wins
    // even when a named one comes earlier.
    for (auto* c : cameras)
        if (c->gameObject()->tag() == "MainCamera") return c;
    for (auto* c : cameras)
        if (c->gameObject()->name() == "Main Camera") return c;
    return cameras.empty() ? nullptr : cameras.front();
}

Engine::Vector3 GetScreen::ScreenToWorldPoint(Engine::Vector3 point) {
    auto* cam = FindCamera();
    return cam ? cam->ScreenToWorldPoint(point) : Engine::Vector3{};
}

Engine::Vector2 GetScreen::WorldToScreenPoint(Engine::Vector3 point) {
    auto* cam = FindCamera();
    return cam ? static_cast<Engine::Vector2>(cam->WorldToScreenPoint(point)) : Engine::Vector2{};
}

Engine::Vector3 GetScreen::MinWorld(const Engine::Camera* cam) {
    if (!cam) return {};
    Engine::Vector3 p = cam->transform()->position();
    float size = cam->orthographicSize;
    // orthographicSize is half the visible height: a camera at (1, 0) with size 5 and aspect 2
    // shows x from -9 to 11 and y from -5 to 5.
    return {p.x - size * cam->aspect(), p.y - size, p.z};
}

Engine::Vector3 GetScreen::MaxWorld(const Engine::Camera* cam) {
    if (!cam) return {};
    Engine::Vector3 p = cam->transform()->position();
    float size = cam->orthographicSize;
    return {p.x + size * cam->aspect(), p.y + size, p.z};
}

float GetScreen::left() { return MinWorld(FindCamera()).x; }
float GetScreen::right() { return MaxWorld(FindCamera()).x; }
float GetScreen::bottom() { return MinWorld(FindCamera()).y; }
float GetScreen::top() { return MaxWorld(FindCamera()).y; }

float GetScreen::width() {
    auto* cam = FindCamera();
    return cam ? cam->orthographicSize * cam->aspect() * 2 : 0.0f;
}

float GetScreen::height() {
    auto* cam = FindCamera();
    return cam ? cam->orthographicSize * 2 : 0.0f;
}

}  // namespace Zelq
