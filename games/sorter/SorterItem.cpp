/*
 * Carries one item between the child's hand, its target and its home. A drag raises the sorting
 * orders of the item's renderers and its end restores them; MoveToTarget takes the item over from
 * the drag, flies it and raises OnSortComplete on landing. Awake has to run first, as it fills the
 * lists those steps work on. Reload ends any flight and makes the item playable again.
 */
#include "games/sorter/SorterItem.h"

#include <algorithm>

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/extensions/Extensions.h"
#include "shell/playkit/drag/DragNDrop2D.h"

namespace Sorter {

using Drag = PlayIC::DragNDrop2D;

void SorterItem::Awake() {
    if (!m_DragNDrop2D) m_DragNDrop2D = gameObject()->GetComponent<Drag>();
    // The engine has no sorting groups: the item's renderers are raised together, keeping their
    // order among themselves.
    for (auto* r : gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
        // Entry i of one list belongs to entry i of the other; the loops that raise and restore
        // the orders rely on both growing together.
        m_Renderers.emplace_back(r);
        m_DefaultOrder.push_back(r->sortingOrder);
    }
    if (auto* drag = m_DragNDrop2D.Get()) {
        drag->OnBeginDrag.AddListener(Drag::DragEvent::Listener::Bind(this, &SorterItem::BeginDrag));
        drag->OnEndDrag.AddListener(Drag::DragEvent::Listener::Bind(this, &SorterItem::EndDrag));
    }
}

void SorterItem::OnDestroy() {
    TweenUtils::KillIfValid(m_ToTargetSequence);
    if (auto* drag = m_DragNDrop2D.Get()) {
        drag->OnBeginDrag.RemoveListener(Drag::DragEvent::Listener::Bind(this, &SorterItem::BeginDrag));
        drag->OnEndDrag.RemoveListener(Drag::DragEvent::Listener::Bind(this, &SorterItem::EndDrag));
    }
}

Engine::Vector3 SorterItem::DefaultPosition() const {
    auto* drag = m_DragNDrop2D.Get();
    auto* marker = drag ? drag->DefaultPosition.Get() : nullptr;
    // With no marker the present position counts as home, so Reload then leaves the item where it
    // is.
    return marker ? marker->position() : transform()->position();
}

void SorterItem::SetDefaultPosition(Engine::Vector3 world) {
    if (auto* drag = m_DragNDrop2D.Get())
        if (auto* marker = drag->DefaultPosition.Get()) marker->SetPosition(world);
}

void SorterItem::BeginDrag(Drag*) {
    // The lowest order becomes m_OrderInDrag and the others keep their distance: 3 and 5 become
    // 200 and 202.
    const int lowest = m_DefaultOrder.empty() ? 0 : *std::min_element(m_DefaultOrder.begin(), m_DefaultOrder.end());
    for (size_t i = 0; i < m_Renderers.size(); ++i)
        if (auto* r = m_Renderers[i].Get()) r->sortingOrder = m_OrderInDrag + m_DefaultOrder[i] - lowest;
}

void SorterItem::EndDrag(Drag*) { RestoreOrder(); }

void SorterItem::RestoreOrder() {
    for (size_t i = 0; i < m_Renderers.size(); ++i)
        if (auto* r = m_Renderers[i].Get()) r->sortingOrder = m_DefaultOrder[i];
}

void SorterItem::MoveToTarget() {
    // A target touched again during the flight (or after landing) must not start it twice.
    if (m_Flying || IsSorted) return;
    // Landing does not clear this flag, Reload does. SorterPattern resets IsSorted once its row is
    // complete, so from then on this flag alone stops a second flight.
    m_Flying = true;
    if (auto* drag = m_DragNDrop2D.Get()) {
        drag->EndDrag();
        drag->SetInteractable(false);
        drag->SetBackToDefaultPosition(false);
    }
    RestoreOrder();
    auto* target = m_Target.Get();
    // Read once, so a target that moves later is not followed. Without a target the item tweens on
    // the spot and still reports its landing.
    const Engine::Vector3 to = target ? target->position() : transform()->position();
    const Engine::Vector3 angles = target ? target->eulerAngles() : transform()->eulerAngles();
    TweenUtils::KillIfValid(m_ToTargetSequence);
    m_ToTargetSequence = Engine::Sequence::Create();
    m_ToTargetSequence.SetTarget(gameObject());
    m_ToTargetSequence.Append(Engine::Tween::Move(transform(), {.to = to, .duration = m_SequenceDuration}))
        .Join(Engine::Tween::Rotate(transform(), {.to = angles, .duration = m_SequenceDuration}));
    m_ToTargetSequence.OnComplete([this] {
        Zelq::AudioController::PlaySound("bell", Zelq::StreamGroup::FX, 1.0f, false);
        // Set before the event, because SorterPattern::ItemSorted reads it; the other way round
        // the last item would still look unsorted and the pattern would not complete.
        IsSorted = true;
        OnSortComplete.Invoke();
    });
}

void SorterItem::Reload() {
    // Ended first, or the flight could pull the item away from the home position set below.
    TweenUtils::KillIfValid(m_ToTargetSequence);
    m_Flying = false;
    if (auto* drag = m_DragNDrop2D.Get()) {
        drag->SetInteractable(true);
        drag->SetBackToDefaultPosition(true);
    }
    gameObject()->SetActive(false);
    IsSorted = false;
    RestoreOrder();
    transform()->SetPosition(DefaultPosition());
}

}  // namespace Sorter
