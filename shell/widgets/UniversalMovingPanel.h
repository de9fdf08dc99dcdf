#pragma once
// A panel that slides between its authored (hidden) place and a shown place.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {
class RectTransform;
namespace UI {
class CanvasGroup;
}
}  // namespace Engine

class UniversalMovingPanel : public Engine::Component {
public:
    static constexpr float MOVE_DURATION = 1;  // seconds
    Engine::Ref<Engine::RectTransform> m_RectTransform;
    Engine::Vector2 m_ShowPosition{};
    Engine::Vector2 m_HidePosition{};  // where it was authored
    bool m_IsShowed = false;
    Engine::Tween m_MoveTween;
    // When set, the panel's controls take touches only while it is shown or coming in; from the
    // moment it starts to hide they are off, so a panel away below the screen has no live controls.
    Engine::Ref<Engine::UI::CanvasGroup> m_TouchWhileShown;

    void ChangeState();
    void Hide();

    void Awake() override;
    void OnDisable() override;
};
