#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

// Raises onClick when tapped while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace Engine::UI
