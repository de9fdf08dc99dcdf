/*
 * Carries one jigsaw piece from its cutting to its placement. The cutting calls give it mask,
 * sprites and home; a press then eases the drag's offset, while the wired drag events grow the
 * piece and raise its order. CheckRightPosition judges the release: a hit sets m_CurrentPosition,
 * which OnDragEnded needs before it hides the piece, and a miss shrinks it again. Scale, shake and
 * drag offset each have one running animation, so a new one first stops the old.
 */
#include "games/puzzle/PuzzlePart.h"

#include <algorithm>

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "framework/utils/Utils.h"
#include "shell/playkit/drag/DragNDrop2D.h"

void PuzzlePart::Awake() {
    if (!m_spriteRenderer) m_spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    if (!m_dragNDrop2D) m_dragNDrop2D = GetComponent<PlayIC::DragNDrop2D>();
    // Full size is taken from x alone and must be read before SetStartScale changes the scale.
    // Until that call both sizes are equal, so UnScaling goes to full size.
    m_normalScale = transform()->localScale().x;
    m_startScale = m_normalScale;
    if (auto* r = m_spriteRenderer.Get()) m_defaultSortingOrder = m_sortingLayer = r->sortingOrder;
}

void PuzzlePart::OnDestroy() {
    // The shake loops without end, and both tweens drive this piece's transform, so neither may
    // outlive it.
    KillShakeTween();
    m_ScaleTween.Kill();
}

// ---- Edges and mask ------------------------------------------------------------------------------

void PuzzlePart::InitPuzzlePart(int top, int bottom, int left, int right, const PuzzleCutting::Knob& knob) {
    // The mask is built from the edges just stored; PixelsOffset and the mask sizes describe this
    // piece only after this call.
    m_edges = {.top = top, .bottom = bottom, .left = left, .right = right};
    m_mask = PuzzleCutting::BuildMask(m_edges, knob);
}

Engine::RectInt PuzzlePart::PixelsOffset() const {
    const auto& m = m_mask.margins;
    return {m.left, m.top, m.right, m.bottom};
}

// ---- Sprites -------------------------------------------------------------------------------------

std::shared_ptr<Engine::Sprite> PuzzlePart::SetTexture(std::shared_ptr<Engine::Texture2D> texture, bool forSilhouette) {
    // With neither a given nor an own texture nothing changes and the caller gets null. Pivot and
    // PixelsPerUnit go into the sprite here, so they must be set before.
    if (!texture) texture = m_texture;
    if (!texture) return nullptr;
    const Engine::Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    auto sprite = Engine::Sprite::Create(texture, rect, Pivot, PixelsPerUnit);
    if (!forSilhouette) {
        sprite->name = gameObject()->name();
        if (auto* r = m_spriteRenderer.Get()) r->SetSprite(sprite);
        return sprite;
    }
    sprite->name = gameObject()->name() + " silhouette";
    if (auto* h = Helper.Get()) h->SetSprite(sprite);
    // OnDragEnded is hooked up only here, so a piece that never got a silhouette sprite is not
    // hidden after it snaps.
    if (auto* drag = m_dragNDrop2D.Get()) m_EndDrag = drag->OnEndDrag.Subscribe([this](PlayIC::DragNDrop2D*) { OnDragEnded(); });
    return sprite;
}

void PuzzlePart::OnDragEnded() {
    if (!m_CurrentPosition) return;
    if (auto* h = Helper.Get()) h->color = {1, 1, 1, 0};
    gameObject()->SetActive(false);
}

// ---- Play ----------------------------------------------------------------------------------------

void PuzzlePart::SetStartScale(float scale) {
    m_startScale = scale;
    transform()->SetLocalScale({scale, scale, scale});
}

void PuzzlePart::SetSortingOrderOfPart(int order) {
    m_sortingLayer = order;
    if (auto* r = m_spriteRenderer.Get()) r->sortingOrder = order;
}

void PuzzlePart::SetDefaultSortingOrder() { SetSortingOrderOfPart(m_defaultSortingOrder); }

void PuzzlePart::ChangeLayer() {
    // SetDefaultSortingOrder has to run between two calls, or the second would save 100 as the
    // order to go back to.
    m_defaultSortingOrder = m_sortingLayer;
    if (auto* h = Helper.Get()) h->color = HELPER_GREEN;
    SetSortingOrderOfPart(100);
}

void PuzzlePart::Scaling() {
    // A release can come before the growth has ended; without the kill, Scaling and UnScaling
    // would pull at the scale together.
    m_ScaleTween.Kill();
    m_ScaleTween =
        Engine::Tween::Scale(transform(), {.to = {m_normalScale, m_normalScale, m_normalScale}, .duration = SCALE_TIME});
}

void PuzzlePart::UnScaling() {
    m_ScaleTween.Kill();
    m_ScaleTween = Engine::Tween::Scale(transform(), {.to = {m_startScale, m_startScale, m_startScale}, .duration = SCALE_TIME});
}

Engine::Tween PuzzlePart::HidePart(float duration) {
    auto* r = m_spriteRenderer.Get();
    if (!r) return {};
    Engine::Ref<Engine::SpriteRenderer> ref = r;
    return Engine::Tween::To<float>([ref] { return ref ? ref->color.a : 0.0f; },
                                    [ref](float a) {
                                        if (ref) ref->color.a = a;
                                    },
                                    0.0f, duration, r);
}

void PuzzlePart::SetInteractable() { SetInteractable(true); }
void PuzzlePart::SetInteractable(bool interactable) {
    if (auto* drag = m_dragNDrop2D.Get()) drag->SetInteractable(interactable);
}

void PuzzlePart::SetDefaultPosition(Engine::Transform* home) {
    if (auto* drag = m_dragNDrop2D.Get()) drag->DefaultPosition = home;
}

void PuzzlePart::SetDragOffset(float x, float y) {
    if (auto* drag = m_dragNDrop2D.Get()) drag->Offset = {x, y};
}

// Call it while the piece stands at its place in the picture; called from a holder, it would make
// the holder the snap target.
void PuzzlePart::SetPuzzleRightPosition() { m_needPosition = transform()->position(); }

// Measures the upright box around the four corners, so a unit square turned by 45 degrees gives
// about 1.41 x 1.41. Without a renderer or sprite the size is zero, which the drag offset code
// takes as not measured yet.
Engine::Vector2 PuzzlePart::BoundsSize(const Engine::SpriteRenderer* renderer) {
    if (!renderer || !renderer->sprite()) return {};
    Engine::Vector3 c[4];
    renderer->GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x1 - x0, y1 - y0};
}

void PuzzlePart::SetDefaultPartSize(const PuzzlePart* reference) {
    if (reference) m_defaultSize = BoundsSize(reference->m_spriteRenderer.Get());
}

void PuzzlePart::CheckRightPosition() {
    auto* drag = m_dragNDrop2D.Get();
    if (drag && drag->TargetPosition) drag->TargetPosition->SetPosition(m_needPosition);
    if (auto* h = Helper.Get()) h->color = {1, 1, 1, 0};
    // The distance counts all three axes: 1 across and 1 up is about 1.41 and snaps, 1.2 and 1.2
    // is about 1.70 and does not. The flag is set before the event, so listeners already see the
    // piece as placed.
    if (Engine::Vector3::Distance(transform()->position(), m_needPosition) <= SNAP_DISTANCE) {
        m_CurrentPosition = true;
        SetDefaultSortingOrder();
        if (drag) {
            drag->MoveToTarget();
            drag->SetInteractable(false);
        }
        OnRightPosition.Invoke(this);
        OnRightPosition.RemoveAllListeners();
        if (!m_SoundsPlace.empty())
            Zelq::AudioController::PlaySound(Zelq::Utils::GetRandomElement(m_SoundsPlace), Zelq::StreamGroup::FX, 1.0f, false);
        return;
    }
    UnScaling();
}

void PuzzlePart::Shake() {
    KillShakeTween();
    const float x = transform()->position().x;
    // A piece at x = 2 swings to 1.85 and back, 0.1 s each way, until KillShakeTween.
    m_ShakeTween = Engine::Tween::MoveX(transform(), {.to = x - 0.15f, .duration = 0.1f, .ease = Engine::Ease::InOutSine})
                       .SetLoops(-1, Engine::LoopType::Yoyo);
}

void PuzzlePart::KillShakeTween() {
    if (m_ShakeTween.IsActive()) m_ShakeTween.Kill();
}

// ---- Picking up ----------------------------------------------------------------------------------

void PuzzlePart::OnPointerDown(Engine::UI::PointerEventData& /*e*/) {
    OnPointerDownEvent.Invoke();
    if (m_partSize == Engine::Vector2{}) m_partSize = BoundsSize(m_spriteRenderer.Get());
    CalculateNewOffset();
    Engine::StopRoutine(m_OffsetRoutine);
    m_OffsetRoutine = Engine::StartRoutine(this, EaseOffset(this));
}

void PuzzlePart::CalculateNewOffset() {
    // Without a reference size the piece's own serves from now on. A width of 3.5 gives the offset
    // (-3.2, 1.75).
    if (m_defaultSize == Engine::Vector2{}) m_defaultSize = m_partSize;
    const float w = m_defaultSize.x;
    // For any positive width the clamp gives -1.6 w / 1.75: the piece rides left of and above
    // the finger, where the finger does not hide it.
    const float x = Engine::Mathf::Clamp(-1.6f * w, -1.6f * w / 1.75f, 0.0f);
    m_DragOffset = {x, 0.5f * w};
}

Engine::Routine PuzzlePart::EaseOffset(PuzzlePart* self) {
    for (;;) {
        auto* drag = self->m_dragNDrop2D.Get();
        if (!drag) co_return;
        const Engine::Vector2 gap = self->m_DragOffset - drag->Offset;
        if (gap.SqrMagnitude() < 1e-10f) co_return;
        // A frame of 0.02 s closes 0.02 x 7.5 = 15 % of what is left. The clamp keeps a frame
        // longer than about 0.13 s from overshooting the goal.
        drag->Offset += gap * Engine::Mathf::Clamp01(Engine::Time::deltaTime() * OFFSET_SPEED);
        co_await Engine::NextFrame();
    }
}
