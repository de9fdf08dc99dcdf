/*
 * Takes one shape from its opening display to its final place. OnEnable puts it on a free zone and
 * queues a sequence that flies it to its waiting position and then calls StartGame, which frees
 * the zones and allows dragging. From then on OnTriggerStay2D claims a fitting zone, and the drag
 * component's callbacks set the draw order and play the place sound. Shapes coordinate through
 * TargetZone::IsCollected; OnDisable gives back the claims and the position, so the next OnEnable
 * starts afresh.
 */
#include "games/puzzleshape/PuzzlePart.h"

#include <algorithm>

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/puzzleshape/TargetZone.h"
#include "shell/playkit/drag/DragNDrop2D.h"

namespace PuzzleShape {

namespace {
using DragListener = Engine::Delegate<PlayIC::DragNDrop2D*>;
}

int& PuzzlePart::CurrentSoundIndex() {
    static Engine::ClassWide<int> index;
    return *index;
}

bool PuzzlePart::Interactable() const {
    auto* drag = m_DragNDrop2D.Get();
    return drag && drag->Interactable();
}

void PuzzlePart::SetInteractable(bool on) {
    if (auto* drag = m_DragNDrop2D.Get()) drag->SetInteractable(on);
}

void PuzzlePart::SetColor(Engine::Color colour) {
    if (auto* look = m_SpriteRenderer.Get()) look->color = colour;
}

void PuzzlePart::SetOrder(int order) {
    if (auto* look = m_SpriteRenderer.Get()) look->sortingOrder = order;
}

// Clears the whole list, including zones claimed by other shapes that share them, so it belongs at
// the start or end of a round and not in the middle of play.
void PuzzlePart::FreePlaces() {
    for (auto& ref : m_TargetZone)
        if (auto* zone = ref.Get()) zone->IsCollected = false;
    m_Place = {};
}

void PuzzlePart::OnEnable() {
    auto* drag = m_DragNDrop2D.Get();
    if (drag) {
        drag->OnBeginDrag.AddListener(DragListener::Bind(this, &PuzzlePart::OnBeginDrag));
        drag->OnMovementToTargetComplete.AddListener(DragListener::Bind(this, &PuzzlePart::OnMoveToTargetComplete));
        drag->OnEndDrag.AddListener(DragListener::Bind(this, &PuzzlePart::OnEndDrag));
    }
    // Saved before the shape moves onto a zone: the opening flight ends here, and OnDisable puts
    // the shape back here.
    m_InitialPosition = transform()->position();
    // A dropped shape glides home to its waiting place.
    if (drag && drag->DefaultPosition) drag->DefaultPosition->SetPosition(m_InitialPosition);
    SetInteractable(false);

    auto free = std::find_if(m_TargetZone.begin(), m_TargetZone.end(), [](auto& ref) {
        auto* zone = ref.Get();
        return zone && !zone->IsCollected;
    });
    if (free != m_TargetZone.end()) {
        TargetZone* zone = free->Get();
        // The claim sends the next shape of the same form elsewhere: with two shared zones, the
        // first shape enabled takes the first zone and the second shape the other.
        zone->IsCollected = true;
        m_Place = zone;
        // Counts as collected while on show, so OnTriggerStay2D returns at once.
        m_IsCollect = true;
        const Engine::Vector3 at = zone->transform()->position();
        transform()->SetPosition({at.x, at.y, m_InitialPosition.z});
    } else {
        // Every place of its form is taken already (or it has none): the shape cannot show in the
        // picture, so it waits at the side from the start rather than stacking on another shape.
        Engine::Log::Warning("PuzzleShape: no free place for " + gameObject()->name() + "; it waits at the side");
        m_IsCollect = false;
    }

    // With the constants as set, the shape rests until 1 s, flies until 2 s and then becomes
    // draggable.
    m_StartGameTween = Engine::Sequence::Create();
    m_StartGameTween.SetTarget(gameObject()).SetUpdate(true);
    m_StartGameTween.AppendInterval(START_DELAY)
        .Append(Engine::Tween::Move(transform(), {.to = m_InitialPosition, .duration = FLY_OUT, .ease = Engine::Ease::OutQuad}))
        .AppendCallback([this] { StartGame(); });
}

void PuzzlePart::OnDisable() {
    // Killed before the reset, or the flight could still move the shape or call StartGame
    // afterwards.
    m_StartGameTween.Kill();
    FreePlaces();
    transform()->SetPosition(m_InitialPosition);
    if (auto* drag = m_DragNDrop2D.Get()) {
        drag->OnBeginDrag.RemoveListener(DragListener::Bind(this, &PuzzlePart::OnBeginDrag));
        drag->OnMovementToTargetComplete.RemoveListener(DragListener::Bind(this, &PuzzlePart::OnMoveToTargetComplete));
        drag->OnEndDrag.RemoveListener(DragListener::Bind(this, &PuzzlePart::OnEndDrag));
    }
}

void PuzzlePart::StartGame() {
    SetInteractable(true);
    m_IsCollect = false;
    FreePlaces();
}

void PuzzlePart::OnTriggerStay2D(Engine::Collider2D* other) {
    if (!other || m_IsCollect) return;
    auto* zone = other->gameObject()->GetComponent<TargetZone>();
    if (!zone || zone->IsCollected) return;
    const bool mine = std::any_of(m_TargetZone.begin(), m_TargetZone.end(), [zone](auto& ref) { return ref.Get() == zone; });
    if (!mine) return;
    auto* drag = m_DragNDrop2D.Get();
    // While the finger holds the shape nothing is claimed; a later call, with the overlap still
    // there, does it.
    if (!drag || drag->IsDragged()) return;

    // Claim and lock come before the glide, so no other shape takes the zone and the child cannot
    // pull this one away.
    zone->IsCollected = true;
    m_Place = zone;
    SetInteractable(false);
    if (drag->TargetPosition) {
        const Engine::Vector3 at = zone->transform()->position();
        drag->TargetPosition->SetPosition({at.x, at.y, transform()->position().z});
    }
    drag->MoveToTarget();
    // Set before the event goes out, because the picture's listener checks this flag on every
    // shape to decide whether it is complete.
    m_IsCollect = true;
    OnPuzzlePlace.Invoke();
}

void PuzzlePart::OnBeginDrag(PlayIC::DragNDrop2D*) { SetOrder(m_SortingOrder + 2); }

void PuzzlePart::OnEndDrag(PlayIC::DragNDrop2D*) { SetOrder(m_SortingOrder); }

void PuzzlePart::OnMoveToTargetComplete(PlayIC::DragNDrop2D*) {
    SetOrder(m_SortingOrder);
    if (m_SoundsPlace.empty()) return;
    int& index = CurrentSoundIndex();
    // The index is shared but each shape has its own list, so it is checked against this list
    // before use: with three sounds it runs 0, 1, 2, and 3 wraps to 0.
    if (index >= static_cast<int>(m_SoundsPlace.size())) index = 0;
    Zelq::AudioController::PlaySound(m_SoundsPlace[static_cast<size_t>(index)], Zelq::StreamGroup::FX, 1.0f, false);
    ++index;
}

}  // namespace PuzzleShape
