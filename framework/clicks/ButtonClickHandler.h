#pragma once
// Bases that bind the interface control on their own object to one overridable operation: a
// button's click, or a toggle's change. With center_pivot the rect's pivot moves to its centre
// when created, without moving the rect on screen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace Zelq {

class ButtonClickHandler : public Engine::Component {
public:
    bool center_pivot = true;
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::RectTransform> rectTransform;

    // The creation step; a subclass that overrides it calls it.
    void Awake() override;

protected:
    virtual void OnButtonClick() = 0;

private:
    Engine::Subscription m_Click;  // leaves the button's event when this component goes
};

class ToggleButton : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Toggle> toggle;
    Engine::Ref<Engine::RectTransform> rectTransform;
    bool center_pivot = true;

    void Awake() override;
    // Sets the toggle's state; a real change raises OnValueChanged.
    void SetToggle(bool param);

protected:
    virtual void OnValueChanged(bool val) = 0;

private:
    Engine::Subscription m_Changed;
};

}  // namespace Zelq
