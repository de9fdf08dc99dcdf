/*
 * Converts points between screen pixels and world units for a camera that may be rotated and
 * limited to a viewport. A pixel becomes a -1..1 position in the viewport, then camera units, and
 * is then rotated and shifted into the world; the other method takes these steps backwards. Only x
 * and y round-trip: z is passed through one way and made relative to the camera the other.
 */
#include "colouring/engine/canvas/CameraView.h"

#include <cmath>

namespace Chromix::Controllers {

Engine::Vector3 CameraView::ScreenToWorldPoint(Engine::Vector3 s) const {
    const Engine::Rect p = pixelRect();
    // In a viewport 100 wide starting at 0, x = 75 gives 0.5, or 2.5 units right of centre at size
    // 5 and aspect 1. An empty viewport maps to the centre instead of dividing by zero.
    const float nx = p.width > 0 ? (s.x - p.x) / p.width * 2 - 1 : 0;
    const float ny = p.height > 0 ? (s.y - p.y) / p.height * 2 - 1 : 0;
    const float lx = nx * orthographicSize * aspect, ly = ny * orthographicSize;
    const float rad = rotation * Engine::Mathf::Deg2Rad, c = std::cos(rad), sn = std::sin(rad);
    return {position.x + lx * c - ly * sn, position.y + lx * sn + ly * c, s.z};
}

Engine::Vector3 CameraView::WorldToScreenPoint(Engine::Vector3 w) const {
    const Engine::Rect p = pixelRect();
    const float dx = w.x - position.x, dy = w.y - position.y;
    const float rad = rotation * Engine::Mathf::Deg2Rad, c = std::cos(rad), sn = std::sin(rad);
    // Rotates by the opposite angle, undoing the rotation in ScreenToWorldPoint.
    const float lx = dx * c + dy * sn, ly = -dx * sn + dy * c;
    const float nx = orthographicSize > 0 && aspect > 0 ? lx / (orthographicSize * aspect) : 0;
    const float ny = orthographicSize > 0 ? ly / orthographicSize : 0;
    return {p.x + (nx + 1) * 0.5f * p.width, p.y + (ny + 1) * 0.5f * p.height, w.z - position.z};
}

}  // namespace Chromix::Controllers
