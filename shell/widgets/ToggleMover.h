#pragma once
// Moves a toggle's rectangle 15 units to the left while the toggle is on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Event.h"

namespace Engine {
class RectTransform;
namespace UI {
class Toggle;
}
}  // namespace Engine

class ToggleMover : public Engine::Component {
public:
    static constexpr float OFFSET = 15;  // canvas units
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Ref<Engine::UI::Toggle> _Toggle;
    float _StartPositionX = 0;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnToggle(bool on);
    Engine::Subscription m_Subscription;
};
