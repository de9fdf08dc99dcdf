/*
 * Keeps the list of enabled cameras and converts points between world, screen and viewport space.
 * OnEnable and OnDisable maintain the list that allCameras filters and main searches. The
 * conversions build on pixelRect, and those between world and viewport go by way of screen pixels,
 * so only the screen pair deals with the camera's position, turn and scale.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Reset.h"
#include "engine/render/SceneRenderer.h"

namespace Engine {
namespace {
std::vector<Ref<Camera>>& Registry() {
    static ClassWide<std::vector<Ref<Camera>>> list;
    return *list;
}
}  // namespace

void Camera::OnEnable() {
    Registry().push_back(this);
    Render::EnsureDrawHook();
}
void Camera::OnDisable() {
    // Also sweeps out references whose camera no longer exists.
    std::erase_if(Registry(), [this](const Ref<Camera>& r) { return !r || r.Get() == this; });
}

std::vector<Camera*> Camera::allCameras() {
    auto& reg = Registry();
    // Dead references go first, since the loop below dereferences each one.
    std::erase_if(reg, [](const Ref<Camera>& r) { return !r; });
    std::vector<Camera*> out;
    for (auto& r : reg)
        if (r->isActiveAndEnabled()) out.push_back(r.Get());
    return out;
}

Camera* Camera::main() {
    auto all = allCameras();
    for (Camera* c : all)
        if (c->gameObject()->tag() == "MainCamera") return c;
    return all.empty() ? nullptr : all.front();
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

// View space: camera at the origin, rotated by its z angle; one world unit is
// pixelRect().height / (2 * orthographicSize) pixels.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 cam = transform()->position();
    // Rotating the offset the opposite way undoes the camera's turn. With no turn, an 800 by 600
    // viewport at the origin and orthographicSize 5, ppu is 60, so a point one unit to the
    // camera's right lands at x 460.
    float angle = -transform()->eulerAngles().z * Mathf::Deg2Rad;
    Vector3 d = world - cam;
    float vx = d.x * std::cos(angle) - d.y * std::sin(angle);
    float vy = d.x * std::sin(angle) + d.y * std::cos(angle);
    Rect p = pixelRect();
    float ppu = p.height / (2.0f * orthographicSize);
    return {p.x + p.width * 0.5f + vx * ppu, p.y + p.height * 0.5f + vy * ppu, d.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect p = pixelRect();
    float ppu = p.height / (2.0f * orthographicSize);
    float vx = (screen.x - p.x - p.width * 0.5f) / ppu;
    float vy = (screen.y - p.y - p.height * 0.5f) / ppu;
    // The angle is positive here, turning the view offset back into world axes. Keep this the
    // inverse of WorldToScreenPoint, z included.
    float angle = transform()->eulerAngles().z * Mathf::Deg2Rad;
    Vector3 cam = transform()->position();
    return {cam.x + vx * std::cos(angle) - vy * std::sin(angle), cam.y + vx * std::sin(angle) + vy * std::cos(angle),
            cam.z + screen.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect p = pixelRect();
    // An axis with no extent yields 0 rather than a division by zero.
    return {p.width != 0 ? (s.x - p.x) / p.width : 0, p.height != 0 ? (s.y - p.y) / p.height : 0, s.z};
}
Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}
Vector3 Camera::WorldToViewportPoint(Vector3 w) const { return ScreenToViewportPoint(WorldToScreenPoint(w)); }
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const { return ScreenToWorldPoint(ViewportToScreenPoint(v)); }

}  // namespace Engine
