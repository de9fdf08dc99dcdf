/*
 * Pushes a scroll view by velocity on each press and lets the view carry the movement on. Update
 * compares the view's position with the lock position each frame to switch the button on or off.
 */
#include "colouring/pages/demo/MoveScrollContentButtonController.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace Chromix::Demo::ColoringBook {
void MoveScrollContentButtonController::Start() {
    auto* b = GetComponent<Engine::UI::Button>();
    if (!b) return;
    Engine::Ref<MoveScrollContentButtonController> self = this;
    b->onClick.AddListener([self] {
        if (auto* s = self.Get()) s->OnClick();
    });
}

void MoveScrollContentButtonController::OnClick() {
    auto* view = ScrollRect.Get();
    if (!view) return;
    // Off the very ends, so the view is free to move; an axis that is not pushed rests at 0.
    Engine::Vector2 p = view->normalizedPosition();
    // A view resting at 1 is set to 0.999 before the push.
    p.x = VelocityPerClick.x != 0 ? std::clamp(p.x, 0.001f, 0.999f) : 0.0f;
    p.y = VelocityPerClick.y != 0 ? std::clamp(p.y, 0.001f, 0.999f) : 0.0f;
    view->SetNormalizedPosition(p);
    // Added to the present velocity, so quick presses build up speed, and a press against the
    // movement slows it.
    view->SetVelocity(view->velocity() + VelocityPerClick);
}

void MoveScrollContentButtonController::Update() {
    auto* view = ScrollRect.Get();
    auto* b = button.Get();
    if (!view || !b) return;
    const Engine::Vector2 d = view->normalizedPosition() - LockOnPosition;
    // The squared distance is compared, so the button is off within 0.00001 of the lock position.
    b->SetInteractable(!(d.x * d.x + d.y * d.y < 1e-10f));
}
}  // namespace Chromix::Demo::ColoringBook
