#pragma once
// Scrolls a content rect inside a viewport by dragging, with inertia and an elastic (or clamped)
// edge. Positions are the content's anchored position; normalized positions run 0..1 (0 is the
// left or bottom end of the content).
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/events/PointerEvents.h"

namespace Engine {
class RectTransform;
}

namespace Engine::UI {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    [[nodiscard]] RectTransform* content() const { return m_Content.Get(); }
    void SetContent(RectTransform* c) { m_Content = c; }
    // The visible area; its own rect when unset.
    [[nodiscard]] RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { m_Viewport = v; }
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back; about 0.1
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second, 0..1

    [[nodiscard]] Vector2 velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 v) { m_Velocity = v; }
    [[nodiscard]] Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p) {
        SetNormalizedPosition(p.x, 0);
        SetNormalizedPosition(p.y, 1);
    }
    [[nodiscard]] float horizontalNormalizedPosition() const;
    [[nodiscard]] float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void StopMovement() { m_Velocity = {}; }

    Event<Vector2> onValueChanged;  // normalized position after a move

    void OnInitializePotentialDrag(PointerEventData& e) override {
        (void)e;
        m_Velocity = {};
    }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override {
        (void)e;
        m_Dragging = false;
    }
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        [[nodiscard]] Vector2 size() const { return max - min; }
    };
    [[nodiscard]] Bounds ViewBounds() const;
    [[nodiscard]] Bounds ContentBounds() const;
    [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalizedPosition(float value, int axis);

    Ref<RectTransform> m_Content, m_Viewport;
    Vector2 m_Velocity{};
    bool m_Dragging = false;
    Vector2 m_PointerStart{}, m_ContentStart{}, m_PrevPosition{};
    bool m_HasPrev = false;
};

}  // namespace Engine::UI
