/*
 * ChangeState flips the state and slides the panel from wherever it is to the other place; Hide
 * uses it only when the panel is shown. Awake takes the current position as the hidden one.
 */
#include "shell/widgets/UniversalMovingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace {
void AllowTouches(UniversalMovingPanel& panel) {
    if (auto* group = panel.m_TouchWhileShown.Get()) group->interactable = group->blocksRaycasts = panel.m_IsShowed;
}
}  // namespace

void UniversalMovingPanel::Awake() {
    if (!m_RectTransform) m_RectTransform = gameObject()->rectTransform();
    if (auto* rt = m_RectTransform.Get()) m_HidePosition = rt->anchoredPosition();
    AllowTouches(*this);
}

void UniversalMovingPanel::ChangeState() {
    auto* rt = m_RectTransform.Get();
    if (!rt) return;
    // A tween still running would go on pulling the same rectangle to the old target.
    if (m_MoveTween.IsActive()) m_MoveTween.Kill();
    Engine::Vector2 to = m_IsShowed ? m_HidePosition : m_ShowPosition;
    m_IsShowed = !m_IsShowed;
    // Has to follow the flip, because it reads m_IsShowed.
    AllowTouches(*this);
    // The callback runs later, when the panel may be gone, so it holds a checked Ref instead of
    // this.
    Engine::Ref<UniversalMovingPanel> self(this);
    m_MoveTween = Engine::Tween::AnchorMove(rt, {.to = to, .duration = MOVE_DURATION}).OnComplete([self] {
        if (self) self->m_MoveTween = {};
    });
}

void UniversalMovingPanel::Hide() {
    if (m_IsShowed) ChangeState();
}

void UniversalMovingPanel::OnDisable() {
    if (auto* rt = m_RectTransform.Get()) rt->SetAnchoredPosition(m_HidePosition);
}
