#pragma once
// A button that pushes a scroll view along (a page of the list further), and is off while the view
// rests at the position it locks on.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine::UI {
class Button;
class ScrollRect;
}  // namespace Engine::UI

namespace Chromix::Demo::ColoringBook {
class MoveScrollContentButtonController : public Engine::Component {
public:
    Engine::Ref<Engine::UI::ScrollRect> ScrollRect;
    Engine::Vector2 VelocityPerClick{};  // added to the view's velocity per press
    Engine::Vector2 LockOnPosition{};    // normalised position at which the button is off
    Engine::Ref<Engine::UI::Button> button;
    void Start() override;
    void Update() override;
    void OnClick();
};
}  // namespace Chromix::Demo::ColoringBook
