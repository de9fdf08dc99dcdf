#pragma once
// A 2D scene button (touched through its collider) that switches on and off within a numbered
// group. A completed tap flips it and announces it on one class-wide event; extending classes
// listen while enabled and switch themselves off when another button of their group was tapped.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics2d/Physics2DEvents.h"

class ToggleButtonGroup : public Engine::Component, public Engine::IMouseUpAsButton {
public:
    int m_Group = 0;
    bool m_IsActive = false;

    [[nodiscard]] int Group() const { return m_Group; }
    [[nodiscard]] bool IsActive() const { return m_IsActive; }
    static Engine::Event<ToggleButtonGroup*>& OnClick();

    // A press released over the same collider; ignored while a touch rests on the interface.
    void OnMouseUpAsButton() override;

protected:
    virtual void SetActive(bool active) { m_IsActive = active; }
    // Flips the state, then raises OnClick with this button.
    void Click();
};
