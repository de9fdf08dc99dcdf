#pragma once
// Click bases that ignore taps on controls that are not interactable: a tap on a disabled button
// never reaches Click.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/events/PointerEvents.h"

namespace Zelq {

class PointerClickBase : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    // The selectable control (button, toggle ...) on the same object, found when created; none
    // means every tap clicks.
    Engine::Ref<Engine::UI::Selectable> selectable;

    void Awake() override;
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

protected:
    virtual void Click(Engine::UI::PointerEventData& eventData) = 0;
};

// Raises `click` for each tap that passes the interactable test.
class PointerClickHandler : public PointerClickBase {
public:
    using ClickAction = Engine::Delegate<Engine::UI::PointerEventData&>;
    Engine::Event<Engine::UI::PointerEventData&> click;

    // Adds a click listener; returns this handler for chaining.
    PointerClickHandler* OnClick(ClickAction listener) {
        click.AddListener(std::move(listener));
        return this;
    }

protected:
    void Click(Engine::UI::PointerEventData& eventData) override;
};

}  // namespace Zelq
