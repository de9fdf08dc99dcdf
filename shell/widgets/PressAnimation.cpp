/*
 * Pointer events flip m_Pressed, Update moves m_Amount linearly towards 1 or 0, and Show turns the
 * amount into scale and tint. A release midway therefore runs back from the amount reached,
 * without a jump.
 */
#include "shell/widgets/PressAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

void PressAnimation::Awake() { m_RestScale = transform()->localScale(); }

void PressAnimation::Update() {
    const float target = m_Pressed ? 1.0f : 0.0f;
    if (m_Amount == target) return;
    // A duration of zero or less covers the whole way in one frame.
    const float step = duration > 0 ? Engine::Time::unscaledDeltaTime() / duration : 1.0f;
    m_Amount = m_Amount < target ? std::min(target, m_Amount + step) : std::max(target, m_Amount - step);
    Show();
}

void PressAnimation::OnDisable() {
    m_Pressed = false;
    m_Amount = 0;
    Show();
}

void PressAnimation::OnPointerDown(Engine::UI::PointerEventData&) {
    if (auto* s = GetComponent<Engine::UI::Selectable>(); s && !s->IsInteractable()) return;
    // Read only at rest: a press during the easing back would otherwise store a partly shrunken
    // scale as the resting one.
    if (m_Amount == 0) m_RestScale = transform()->localScale();  // a builder or a tween may have set it since
    m_Pressed = true;
}

void PressAnimation::OnPointerUp(Engine::UI::PointerEventData&) { m_Pressed = false; }

void PressAnimation::OnPointerExit(Engine::UI::PointerEventData&) { m_Pressed = false; }

void PressAnimation::Show() {
    // Ease out on the way in, so the press is felt at once.
    const float t = 1 - (1 - m_Amount) * (1 - m_Amount);
    // With the default settings an amount of 0.5 gives t = 0.75, so a scale of 0.94 and a shade of
    // 0.925.
    const float scale = 1 + (pressedScale - 1) * t;
    transform()->SetLocalScale({m_RestScale.x * scale, m_RestScale.y * scale, m_RestScale.z});
    const float shade = 1 - pressedShade * t;
    for (auto* g : gameObject()->GetComponentsInChildren<Engine::UI::Graphic>(true)) g->SetTintColor({shade, shade, shade, 1});
}
