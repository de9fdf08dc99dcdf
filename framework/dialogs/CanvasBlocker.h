#pragma once
// Announces, class-wide, when a blocking overlay is switched on or off and when it is tapped.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/ui/events/PointerEvents.h"
#include "framework/events/SafeEvent.h"

namespace Zelq {

class CanvasBlocker : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    using Callback = Engine::Delegate<bool>;  // locked
    using ActionCallback = Engine::Delegate<>;

    static SafeEvent<Callback>& OnCanvasLocked();
    static SafeEvent<ActionCallback>& OnClick();

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(Engine::UI::PointerEventData& e) override;
};

}  // namespace Zelq
