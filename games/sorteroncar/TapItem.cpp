/*
 * Counts taps on an item and hands each to OnTap as the number still needed, with leaves as the
 * visible count. To use an item again, reset the counter, set the tap count, allow clicks and then
 * activate it. Activation and removal are scale tweens that share one handle, so starting either
 * ends the other.
 */
#include "games/sorteroncar/TapItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/extensions/Extensions.h"

void FruitLeaf::Awake() {
    if (!m_SpriteRenderer) m_SpriteRenderer = gameObject()->GetComponent<Engine::SpriteRenderer>();
}

void FruitLeaf::SetActive(bool active) { gameObject()->SetActive(active); }

TapItem* TapItem::SetTapCount(int count) {
    m_TapCount = count;
    for (auto& ref : m_Leafs)
        if (auto* leaf = ref.Get()) leaf->SetActive(false);
    // A count of 3 shows leaves 0 and 1; a count of 1 shows none.
    for (int i = 0; i <= count - 2 && i < static_cast<int>(m_Leafs.size()); ++i)
        if (auto* leaf = m_Leafs[static_cast<size_t>(i)].Get()) leaf->SetActive(true);
    return this;
}

TapItem* TapItem::SetClick(bool clickAllowed) {
    m_ClickAllowed = clickAllowed;
    return this;
}

int TapItem::VisibleLeaves() const {
    int n = 0;
    for (auto& ref : m_Leafs)
        if (auto* leaf = ref.Get(); leaf && leaf->gameObject()->activeSelf()) ++n;
    return n;
}

void TapItem::SetActive(bool active) {
    TweenUtils::KillIfValid(m_ScaleTween);
    if (active) {
        gameObject()->SetActive(true);
        // Starts from nothing each time, since a reused item may have been left at any scale.
        transform()->SetLocalScale({0, 0, 0});
        m_ScaleTween = Engine::Tween::Scale(transform(), {.to = {1, 1, 1}, .duration = POP_TIME, .ease = Engine::Ease::OutBack});
        return;
    }
    m_ScaleTween = Engine::Tween::Scale(transform(), {.to = {0, 0, 0}, .duration = POP_TIME, .ease = Engine::Ease::InBack})
                       .OnComplete([this] {
                           gameObject()->SetActive(false);
                           transform()->SetParent(nullptr);
                       });
}

// The local position is cleared because the item may come from another place, and it should sit
// exactly on the new parent.
void TapItem::SetParent(Engine::Transform* parent) {
    transform()->SetParent(parent);
    transform()->SetLocalPosition({0, 0, 0});
}

void TapItem::OnPointerClick(Engine::UI::PointerEventData&) { Tap(); }

void TapItem::Tap() {
    if (!m_ClickAllowed) return;
    // The old count is kept because the counter may be reset below. With 3 taps needed, OnTap gets
    // 3 - 0 - 1 = 2, then 1, then 0.
    const int old = m_TapCounter++;
    if (m_TapCounter >= m_TapCount) {
        // Locked before OnTap runs, so an item that has done its work ignores taps until SetClick
        // allows them again.
        m_ClickAllowed = false;
        m_TapCounter = 0;
    }
    OnTap(m_TapCount - old - 1);
}

void TapItem::OnDisable() { TweenUtils::KillIfValid(m_ScaleTween); }
