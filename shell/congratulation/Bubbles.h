#pragma once
// Celebration bubbles over the congratulation overlay: the emitter sends one bubble up a second
// from a pool of reused copies; a touched bubble pops with a sound and a burst and is gone two
// seconds later, an untouched one after ten.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/events/PointerEvents.h"
#include "shell/pool/Pool.h"

namespace Engine::UI {
class Image;
}
class UIParticleSystem;

namespace WellDone {

class InteractiveBubble : public Engine::Component {
public:
    static constexpr float LIFETIME = 10.0f;        // scaled seconds an untouched bubble lives
    static constexpr float POPPED_LIFETIME = 2.0f;  // scaled seconds from the pop to switching off
    static constexpr float MIN_SCALE = 1.0f;
    static constexpr float MAX_SCALE = 2.5f;

    // ---- Template data ----
    Engine::Ref<Engine::RectTransform> _Transform;
    Engine::Ref<Engine::UI::Image> _Image;
    std::vector<Engine::Color> _ColorForBubbles;  // tints, one picked at each enable
    Engine::Ref<UIParticleSystem> _Explosion;     // the pop effect, switched on by a pop
    float _HorizontalMoveDirection = 1.0f;        // −1..1, drawn at each enable
    float _HorizontalMoveSpeed = 25.0f;           // interface units per second
    float _VerticalMoveSpeed = 100.0f;            // interface units per second
    std::vector<std::string> _ClickSound{"pop 1", "pop 2", "pop 3"};

    [[nodiscard]] Engine::Vector2 Position() const;  // the anchored position
    void SetPosition(Engine::Vector2 position);
    [[nodiscard]] bool canClick() const { return m_CanClick; }

    // Bound to a touch on the bubble: the first pops it, later ones do nothing.
    void Explosion();

    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void SwitchOff();
    bool m_CanClick = true;
};

class BubbleEmitter : public Engine::Component {
public:
    static constexpr int POOL_SIZE = 100;         // copies made once when the emitter is made
    static constexpr float EMIT_INTERVAL = 1.0f;  // scaled seconds between bubbles

    // ---- Template data ----
    Engine::Ref<InteractiveBubble> _BubbleTemplate;  // made from a template, kept switched off
    Engine::Ref<Engine::RectTransform> _Transform;   // bubbles start along its width

    [[nodiscard]] PlayIC::Pool<InteractiveBubble>& bubbles() { return m_Bubbles; }
    [[nodiscard]] float width() const { return m_Width; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Engine::Routine Emit(BubbleEmitter* self);
    PlayIC::Pool<InteractiveBubble> m_Bubbles;
    Engine::RoutineHandle m_Emission;
    float m_Width = 0.0f;  // half the emitter's width
};

// Raises onPointerDown when a pointer presses this element; templates wire it to what a touch does.
class PointerDownTrigger : public Engine::Component, public Engine::UI::IPointerDownHandler {
public:
    Engine::Event<> onPointerDown;
    void OnPointerDown(Engine::UI::PointerEventData&) override { onPointerDown.Invoke(); }
};

}  // namespace WellDone
