#pragma once
// An orthographic camera looking along +z from its transform. `orthographicSize` is half the
// visible height in world units. Screen coordinates are pixels from the lower-left corner, y up.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    float orthographicSize = 5;  // world units, half the height
    bool orthographic = true;    // perspective cameras are drawn orthographically too
    Color backgroundColor{0.1921569f, 0.3019608f, 0.4745098f, 0};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    float depth = 0;        // lower depth draws first
    Rect rect{0, 0, 1, 1};  // viewport, fractions of the screen
    int cullingMask = -1;   // bit per object layer

    [[nodiscard]] Rect pixelRect() const;  // viewport in screen pixels
    [[nodiscard]] float aspect() const;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;   // z: distance along the view
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;  // z: distance from the camera
    [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // The enabled camera tagged "MainCamera", else the first enabled one; nullptr when none.
    [[nodiscard]] static Camera* main();
    // Enabled cameras, in the order they were enabled.
    [[nodiscard]] static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
