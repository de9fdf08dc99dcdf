/*
 * Turns a pointer position into a value and shows the value through anchors. A drag becomes a
 * fraction of the track, then a value between the bounds, and ends in Set, the single place where
 * the value is clamped, stored, drawn and announced. m_Offset links press and drag: it is set on
 * pointer down and subtracted during the drag.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine::UI {
namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

float Slider::ClampValue(float v) const {
    // The bounds may be given in either order, so a minimum above the maximum still clamps.
    float lo = std::min(m_Min, m_Max), hi = std::max(m_Min, m_Max);
    float c = Mathf::Clamp(v, lo, hi);
    if (m_WholeNumbers) c = std::nearbyint(c);  // halves to even
    return c;
}

bool Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    // An unchanged value stops here, so a listener that sets the same value again does not loop.
    // The visuals are updated before the listeners run, so they see them current.
    if (nv == m_Value) return false;
    m_Value = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_Value);
    return true;
}

void Slider::SetMinValue(float v) {
    m_Min = v;
    Set(m_Value, true);
    // Needed even if the value stayed the same, since its fraction moves: 5 in 0..10 is 0.5, but
    // in 0..20 it is 0.25.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    m_Max = v;
    Set(m_Value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    m_WholeNumbers = v;
    Set(m_Value, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const { return m_Min == m_Max ? 0.0f : Mathf::InverseLerp(m_Min, m_Max, m_Value); }
bool Slider::SetNormalizedValue(float n) { return SetValue(Mathf::Lerp(m_Min, m_Max, n)); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// The fill spans from the starting end to the value, while the handle's two anchors meet at it.
// For a fraction of 0.25 in a reversed direction, the fill covers 0.75..1 and the handle sits at
// 0.75.
void Slider::UpdateVisuals() {
    int axis = Axis();
    float n = normalizedValue();
    if (RectTransform* fill = m_Fill.Get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        if (Reversed()) At(amin, axis) = 1 - n;
        else At(amax, axis) = n;
        fill->SetAnchorMin(amin);
        fill->SetAnchorMax(amax);
    }
    if (RectTransform* handle = m_Handle.Get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        At(amin, axis) = At(amax, axis) = Reversed() ? 1 - n : n;
        handle->SetAnchorMin(amin);
        handle->SetAnchorMax(amax);
    }
}

// The track is the handle's parent, else the fill's parent, else the slider's own rect, since
// anchors are fractions of the parent.
void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* click = nullptr;
    if (RectTransform* h = m_Handle.Get()) click = h->parent() ? h->parent()->AsRectTransform() : nullptr;
    if (!click)
        if (RectTransform* f = m_Fill.Get()) click = f->parent() ? f->parent()->AsRectTransform() : nullptr;
    if (!click) click = gameObject()->rectTransform();
    int axis = Axis();
    Rect r = click->rect();
    float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    Vector2 local;
    if (!ScreenPointToLocalPoint(click, e.position, local)) return;
    local -= r.min();
    // On a track 200 wide, a pointer at 60 with an offset of 10 gives 50 / 200 = 0.25, or 0.75
    // when reversed.
    float val = Mathf::Clamp01((axis == 0 ? local.x - m_Offset.x : local.y - m_Offset.y) / size);
    SetNormalizedValue(Reversed() ? 1 - val : val);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    // Cleared for each press, so a press beside the handle centres it on the pointer, while a grab
    // leaves the value alone until the drag.
    m_Offset = {};
    RectTransform* h = m_Handle.Get();
    if (h && RectangleContainsScreenPoint(h, e.position)) {
        // Grabbing the handle keeps it under the finger where it was touched.
        Vector2 local;
        if (ScreenPointToLocalPoint(h, e.position, local)) m_Offset = local - h->rect().center();
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace Engine::UI
