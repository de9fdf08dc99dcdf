/*
 * Takes the sprite's world box, halves it, compares its shape with the screen's and writes the
 * resulting size to the camera. This happens once in Awake; after a change of screen or sprite,
 * FitSprite has to be called again.
 */
#include "shell/camera/CameraFitSprite.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/camera/CameraBounds.h"

namespace PlayIC {

float CameraFitSprite::GetTargetOrthoSize(float ex, float ey, float screenAspect, FitType fitType) {
    if (ey <= 0 || screenAspect <= 0) return 0;
    // r is the sprite's aspect over the screen's. Half-sizes 10 and 5 on a 16:9 screen give r =
    // 1.125, so Horizontal returns 5.625 and Full returns 5: Full takes the smaller of the two
    // sizes, which leaves no uncovered edge.
    float r = (ex / ey) / screenAspect;
    switch (fitType) {
        case FitType::Vertical: return ey;
        case FitType::Horizontal: return r * ey;
        case FitType::Full: return r > 1 ? ey : r * ey;
    }
    return 0;
}

float CameraFitSprite::GetTargetOrthoSize(const Engine::SpriteRenderer* sprite, FitType fitType) {
    if (!sprite) return 0;
    Engine::Rect b = CameraBounds::WorldBounds(*sprite);
    // A screen height of zero gives aspect 0, which the other overload answers with size 0.
    float aspect = Engine::Screen::height() > 0
                       ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height())
                       : 0.0f;
    return GetTargetOrthoSize(b.width * 0.5f, b.height * 0.5f, aspect, fitType);
}

void CameraFitSprite::FitSprite() {
    if (auto* cam = m_Camera.Get()) cam->orthographicSize = GetTargetOrthoSize(m_Sprite.Get(), m_FitType);
}

void CameraFitSprite::Awake() {
    m_Camera = GetComponent<Engine::Camera>();
    FitSprite();
}

}  // namespace PlayIC
