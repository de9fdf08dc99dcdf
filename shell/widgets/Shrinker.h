#pragma once
// Press-to-shrink: a press shrinks the element by RelativeShrink (unless locked); a release always
// gives it back the size it had when created.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/events/PointerEvents.h"

namespace Engine {
class RectTransform;
}

class Shrinker : public Engine::Component, public Engine::UI::IPointerUpHandler, public Engine::UI::IPointerDownHandler {
public:
    float RelativeShrink = 0.9f;
    Engine::Ref<Engine::RectTransform> ShrinkThis;  // none: its own rectangle
    Engine::Ref<Engine::RectTransform> _me;
    Engine::Vector3 _startScale{1, 1, 1};
    bool _isLock = false;

    void Lock(bool locked) { _isLock = locked; }

    void Awake() override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
};
