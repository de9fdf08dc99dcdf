#pragma once
// Zooms and moves a camera to a point with tweens, never showing anything outside a background
// sprite, and back to where it started.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class Camera;
class SpriteRenderer;
}  // namespace Engine

class CameraZoomer : public Engine::Component {
public:
    static CameraZoomer* instance();  // the zoomer created last; null once it is gone

    Engine::Ref<Engine::SpriteRenderer> m_Background;  // its bounds limit the camera
    Engine::Ref<Engine::Camera> m_Camera;              // the camera on this object, found when created
    float m_StartOrthoSize = 5;                        // the size to return to
    Engine::Vector3 m_StartPosition{};                 // the position to return to

    // Moves towards `position` (kept inside the background) and zooms to `orthoSize`, both over
    // `duration` seconds; with `saveStartValue` the current place and size become the return point.
    Engine::Sequence ZoomCameraToPosition(float orthoSize, Engine::Vector2 position, float duration, bool saveStartValue,
                                          Engine::Ease easeMove, Engine::Ease easeZoom);
    // The camera position for `wanted` with a view of `targetOrthoSize` kept inside the borders.
    // An axis whose wanted value equals the camera's current one keeps it; the lower border wins
    // when the view is wider than the borders.
    [[nodiscard]] Engine::Vector3 SetToBorder(Engine::Vector2 wanted, Engine::Vector2 borderMin, Engine::Vector2 borderMax,
                                              float targetOrthoSize) const;
    // Back to the start size and position over `duration` seconds, with the default ease.
    Engine::Sequence ResetCamera(float duration);

    // The borders from the background: its own bounds scaled by its x scale, at its position.
    void GetBorders(Engine::Vector2& borderMin, Engine::Vector2& borderMax) const;

    void Awake() override;
};
