#pragma once
// A value between minValue and maxValue set by dragging along a direction. The fill rect and the
// handle rect follow the value through their anchors.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace Engine {
class RectTransform;
}

namespace Engine::UI {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    [[nodiscard]] float minValue() const { return m_Min; }
    [[nodiscard]] float maxValue() const { return m_Max; }
    // Changing a bound re-clamps the value (listeners hear a change).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    [[nodiscard]] bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool v);

    [[nodiscard]] float value() const { return m_Value; }
    // Clamps to min..max (rounded with wholeNumbers); true when the value changed; then onValueChanged runs.
    bool SetValue(float v) { return Set(v, true); }
    bool SetValueWithoutNotify(float v) { return Set(v, false); }
    // 0..1 along min..max.
    [[nodiscard]] float normalizedValue() const;
    bool SetNormalizedValue(float n);

    [[nodiscard]] Direction direction() const { return m_Direction; }
    void SetDirection(Direction d) {
        m_Direction = d;
        UpdateVisuals();
    }
    [[nodiscard]] RectTransform* fillRect() const { return m_Fill.Get(); }
    [[nodiscard]] RectTransform* handleRect() const { return m_Handle.Get(); }
    void SetFillRect(RectTransform* r) {
        m_Fill = r;
        UpdateVisuals();
    }
    void SetHandleRect(RectTransform* r) {
        m_Handle = r;
        UpdateVisuals();
    }

    Event<float> onValueChanged;

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    bool Set(float v, bool notify);
    [[nodiscard]] float ClampValue(float v) const;
    [[nodiscard]] int Axis() const {
        return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1;
    }
    [[nodiscard]] bool Reversed() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);

    float m_Min = 0, m_Max = 1, m_Value = 0;
    bool m_WholeNumbers = false;
    Direction m_Direction = Direction::LeftToRight;
    Ref<RectTransform> m_Fill, m_Handle;
    Vector2 m_Offset{};
};

}  // namespace Engine::UI
