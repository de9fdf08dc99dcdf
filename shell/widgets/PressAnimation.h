#pragma once
// The press feedback of a skinned button: while a finger holds it, the element shrinks to
// `pressedScale` and every picture under it darkens by `pressedShade`, easing both ways over
// `duration`. It runs on unscaled time, so buttons still answer while the game is paused, and it
// leaves a button that is not interactable alone. It owns the tint of those pictures: give the
// button no colour transition of its own.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/events/PointerEvents.h"

class PressAnimation : public Engine::Component,
                       public Engine::UI::IPointerDownHandler,
                       public Engine::UI::IPointerUpHandler,
                       public Engine::UI::IPointerExitHandler {
public:
    float pressedScale = 0.92f;  // of the resting scale; usually 0.9–0.95
    float pressedShade = 0.10f;  // 0..1, how much darker the pictures get
    float duration = 0.1f;       // seconds each way

    [[nodiscard]] bool IsPressed() const { return m_Pressed; }
    // 0 at rest, 1 fully pressed.
    [[nodiscard]] float Amount() const { return m_Amount; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(Engine::UI::PointerEventData& e) override;
    void OnPointerUp(Engine::UI::PointerEventData& e) override;
    void OnPointerExit(Engine::UI::PointerEventData& e) override;

private:
    void Show();
    Engine::Vector3 m_RestScale{1, 1, 1};
    bool m_Pressed = false;
    float m_Amount = 0;
};
