/*
 * Runs a level in which picture pieces are dragged onto the dimmed objects they came from.
 * StartLevel pairs pieces with a shuffled list of objects, dims each paired object and gives its
 * piece the picture and the target. CheckUnderObject then looks at what lies under a piece, and a
 * match brightens the object and takes the piece away. m_CurrentChangingEnvironment holds the
 * objects still to be repaired; EndGame follows when the last one leaves it. A piece is scaled to
 * fit its slot and grows to full size while dragged.
 */
#include "games/repair/LevelEnvironment.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/utils/Utils.h"
#include "games/repair/GroundTile.h"
#include "games/repair/Transport.h"

namespace PutRightDetails {

// ---- ChangingEnvironment ----

void ChangingEnvironment::Awake() {
    if (auto* renderer = m_Sprite.Get()) m_DefaultSprite = renderer->sprite();
}

std::shared_ptr<Engine::Sprite> ChangingEnvironment::CurrentSprite() const {
    auto* renderer = m_Sprite.Get();
    return renderer ? renderer->sprite() : nullptr;
}

void ChangingEnvironment::SetTile() {
    m_IsChangedSprite = true;
    // Only the colour changes, so CurrentSprite still returns the picture that StartLevel hands to
    // the piece.
    if (auto* renderer = m_Sprite.Get()) renderer->color = DIM;
}

void ChangingEnvironment::ResetTile() {
    m_IsChangedSprite = false;
    if (auto* renderer = m_Sprite.Get()) renderer->color = Engine::Color::white();
    PlaySplash(this, m_PutDetailSplash.Get());
}

void ChangingEnvironment::OnDisable() {
    if (auto* renderer = m_Sprite.Get()) renderer->SetSprite(m_DefaultSprite);
}

// ---- EnvironmentDragNDrop ----

void EnvironmentDragNDrop::Awake() {
    DragNDrop2D::Awake();
    if (auto* home = DefaultPosition.Get()) m_StartContainerPosition = home->localPosition();
    if (auto* box = m_Collider.Get()) m_StartColliderSize = {box->size.x, box->size.y, 0};
    m_StartScale = transform()->localScale();
}

void EnvironmentDragNDrop::OnEnable() {
    DragNDrop2D::OnEnable();
    OnBeginDragStatic().AddListener(DragEvent::Listener::Bind(this, &EnvironmentDragNDrop::Grow));
    OnEndDragStatic().AddListener(DragEvent::Listener::Bind(this, &EnvironmentDragNDrop::Shrink));
}

void EnvironmentDragNDrop::OnDisable() {
    DragNDrop2D::OnDisable();
    OnBeginDragStatic().RemoveListener(DragEvent::Listener::Bind(this, &EnvironmentDragNDrop::Grow));
    OnEndDragStatic().RemoveListener(DragEvent::Listener::Bind(this, &EnvironmentDragNDrop::Shrink));
}

void EnvironmentDragNDrop::ResetTile() {
    // A grow or shrink still running would undo the fit.
    m_ScaleTween.Kill();
    if (auto* home = DefaultPosition.Get()) {
        home->SetLocalPosition(m_StartContainerPosition);
        home->SetLocalScale({1, 1, 1});
    }
    transform()->SetLocalPosition({0, 0, 0});
    transform()->SetLocalScale({1, 1, 1});
    if (auto* box = m_Collider.Get()) box->size = {m_StartColliderSize.x, m_StartColliderSize.y};
}

void EnvironmentDragNDrop::SetSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    // The steps below add to the home's position and multiply the collider's size, so without this
    // reset a second picture would be fitted on top of the first fit.
    ResetTile();
    if (auto* renderer = m_SpriteRenderer.Get()) renderer->SetSprite(sprite);
    if (!sprite) return;
    // The pivot is kept as a part of the picture: moving the home by its distance from the middle
    // centres the picture on its slot.
    if (auto* home = DefaultPosition.Get()) {
        const Engine::Vector2 pivot = sprite->pivot();
        home->SetLocalPosition(home->localPosition() + Engine::Vector3{pivot.x - 0.5f, pivot.y - 0.5f, 0});
    }
    const Engine::Vector2 bounds = sprite->size();
    // The longer side sets the scale. With a 1 by 1 collider and a 4 by 2 picture, m is 4, the
    // scale is 0.25 and the picture shows as 1 by 0.5; the box becomes 4 by 4, which covers 1 by 1
    // at that scale. A picture of size 0 returns before the division.
    const float m = std::max(bounds.x, bounds.y);
    auto* box = m_Collider.Get();
    if (!box || m <= 0) return;
    const Engine::Vector2 c = box->size;
    transform()->SetLocalScale({c.x / m, c.y / m, 0});
    box->size = {m * c.x, m * c.y};
}

void EnvironmentDragNDrop::Grow(PlayIC::DragNDrop2D* piece) {
    // The static drag events are raised for other pieces too, so each piece answers only to
    // itself.
    if (piece != this) return;
    m_ScaleTween.Kill();
    // Read at each grab because SetSprite sets the scale after Awake has stored one; Shrink
    // returns to this value.
    m_StartScale = transform()->localScale();
    m_ScaleTween = Engine::Tween::Scale(transform(), {.to = {1, 1, 1}, .duration = GROW_SECONDS});
}

void EnvironmentDragNDrop::Shrink(PlayIC::DragNDrop2D* piece) {
    if (piece != this) return;
    m_ScaleTween.Kill();
    m_ScaleTween = Engine::Tween::Scale(transform(), {.to = m_StartScale, .duration = GROW_SECONDS});
}

// ---- LevelEnvironment ----

void LevelEnvironment::StartLevel() {
    m_CurrentChangingEnvironment.clear();
    Zelq::Utils::ShuffleThis(m_ChangingEnvironment);
    // The shorter list sets the number of pairs: 3 pieces and 5 objects dim 3 objects, and the
    // other 2 stay whole. A pair with a missing side is skipped and not counted as open, so it
    // can't keep the level from ending.
    for (size_t i = 0; i < m_SpriteGroundTileDragElements.size() && i < m_ChangingEnvironment.size(); ++i) {
        auto* piece = m_SpriteGroundTileDragElements[i].Get();
        auto* object = m_ChangingEnvironment[i].Get();
        if (!piece || !object) continue;
        object->SetTile();
        HookDropTest(this, piece);
        piece->SetSprite(object->CurrentSprite());
        piece->TargetPosition = object->transform();
        m_CurrentChangingEnvironment.emplace_back(object);
    }

    ShowMap(m_PanelDragNDrop.Get());
    for (auto& ref : m_Environment)
        if (auto* decoration = ref.Get()) decoration->Activate(0);
    for (auto& ref : m_ChangingEnvironment)
        if (auto* object = ref.Get()) ActivateObject(object->transform());
    for (auto& ref : m_SpriteGroundTileDragElements)
        if (auto* piece = ref.Get())
            if (auto* home = piece->DefaultPosition.Get()) home->gameObject()->SetActive(true);
}

void LevelEnvironment::CheckUnderObject(PlayIC::DragNDrop2D* dragged) {
    auto* piece = dynamic_cast<EnvironmentDragNDrop*>(dragged);
    if (!piece) return;
    for (Engine::Collider2D* hit : CollidersUnder(piece)) {
        auto* object = hit ? hit->GetComponent<ChangingEnvironment>() : nullptr;
        if (!object) continue;
        // The object must still be dimmed and be this piece's own target. Another object, or one
        // already repaired, brings the try-again reply, while a drop on no object at all is
        // silent.
        if (object->IsChangedSprite() && object->transform() == piece->TargetPosition.Get()) {
            object->ResetTile();
            TakePiece(piece, piece->SpriteRenderer());
            std::erase_if(m_CurrentChangingEnvironment,
                          [object](const Engine::Ref<ChangingEnvironment>& r) { return r.Get() == object; });
            if (m_CurrentChangingEnvironment.empty()) EndGame();
        } else {
            SayTryAgain();
        }
    }
}

void LevelEnvironment::EndGame() {
    RunEndSequence(m_PanelDragNDrop.Get(), [this] {
        // Goes through the full list, as StartLevel activated the unpaired objects too.
        for (auto& ref : m_ChangingEnvironment)
            if (auto* object = ref.Get()) DeactivateObject(object->transform(), 0);
    });
}

// Undoes the HookDropTest calls of StartLevel, which makes them anew each time the level is
// started.
void LevelEnvironment::OnDisable() { UnhookDropTest(this, m_SpriteGroundTileDragElements); }

}  // namespace PutRightDetails
