#pragma once
// The viewer's swipe area: a press on it is only logged; the gallery reads the swipe itself.
#include "engine/core/Component.h"
#include "engine/ui/events/PointerEvents.h"

class SwipeCatcher : public Engine::Component, public Engine::UI::IPointerDownHandler {
public:
    void OnPointerDown(Engine::UI::PointerEventData& e) override;
    void TimeSincePictureOpendReset();
};
