#pragma once
// Sizes an orthographic camera so that a sprite fills the screen. Sizes are world units; an
// orthographic size is half the visible height.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Camera;
class SpriteRenderer;
}  // namespace Engine

namespace PlayIC {

class CameraFitSprite : public Engine::Component {
public:
    enum class FitType { Full = 0, Horizontal = 1, Vertical = 2 };

    Engine::Ref<Engine::SpriteRenderer> m_Sprite;
    FitType m_FitType = FitType::Full;
    Engine::Ref<Engine::Camera> m_Camera;  // the camera on this object, found when created

    // Vertical: the sprite's height fills the screen; Horizontal: its width; Full: the larger
    // size that still covers the whole screen. 0 for a missing sprite or an unknown fit type.
    static float GetTargetOrthoSize(const Engine::SpriteRenderer* sprite, FitType fitType);
    // The same from the half-sizes of the sprite's world bounds and the screen's aspect (w / h).
    static float GetTargetOrthoSize(float halfWidth, float halfHeight, float screenAspect, FitType fitType);

    void FitSprite();
    void Awake() override;
};

}  // namespace PlayIC
