/*
 * Listens to the toggle and sets the rectangle's x from the one read in Awake.
 */
#include "shell/widgets/ToggleMover.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

void ToggleMover::Awake() {
    if (!_rectTransform) _rectTransform = gameObject()->rectTransform();
    if (!_Toggle) _Toggle = GetComponent<Engine::UI::Toggle>();
    if (auto* rt = _rectTransform.Get()) _StartPositionX = rt->anchoredPosition().x;
    if (auto* toggle = _Toggle.Get()) m_Subscription = toggle->onValueChanged.Subscribe([this](bool on) { OnToggle(on); });
}

// The handler captures this, so the subscription must not outlive the component.
void ToggleMover::OnDestroy() { m_Subscription.Reset(); }

void ToggleMover::OnToggle(bool on) {
    auto* rt = _rectTransform.Get();
    if (!rt) return;
    // Counted from the start, so repeated events do not add up: from 100 it is 85 when on and 100
    // when off. The current y is kept.
    rt->SetAnchoredPosition({on ? _StartPositionX - OFFSET : _StartPositionX, rt->anchoredPosition().y});
}
