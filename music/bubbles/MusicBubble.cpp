/*
 * Runs a bubble's flight with two flags and a tween. Move(true) marks it active and starts the
 * grow-in; the tween's completion sets m_IsMove, and from then on Update drifts the bubble and
 * OnClick passes taps on. Move(false), also used by ReturnTo, clears both flags and kills the
 * tween. Power and start position must be set before Move(true), because the grow-in is built from
 * them. MakePool and LeftArea serve whoever owns a pool of bubbles.
 */
#include "music/bubbles/MusicBubble.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace MusicBubbleGame {
namespace {

template <class T>
const T* Pick(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    // Relies on the integer Range leaving out its upper bound, as size() is one past the last
    // index.
    return &list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

void SetOrder(const Engine::Ref<Engine::SpriteRenderer>& renderer, int order) {
    if (auto* r = renderer.Get()) r->sortingOrder = order;
}

}  // namespace

MusicBubble& MusicBubble::SetPower(int power) {
    if (power > m_MaxPower) return *this;
    m_Power = power;
    // Power 2 gives 1 + 0.33 * 2 = 1.66 times the base size.
    const float s = 1 + SCALE_PER_POWER * static_cast<float>(power);
    m_Scale = {s, s, s};
    return *this;
}

MusicBubble& MusicBubble::SetDirection(Engine::Vector2 direction) {
    m_MoveDirection = {direction.x, direction.y, 0};
    return *this;
}

MusicBubble& MusicBubble::SetMoveSpeed(float speed) {
    m_MoveSpeed = speed;
    return *this;
}

MusicBubble& MusicBubble::SetOrderInLayer(int order) {
    SetOrder(m_NoteSpriteRenderer, order + 1);
    SetOrder(m_BubbleSpriteRenderer, order + 2);
    SetOrder(m_LightInSpriteRenderer, order + 2);
    SetOrder(m_LightOutSpriteRenderer, order + 3);
    return *this;
}

void MusicBubble::TakeNewLook() {
    // Each draw is independent, so note picture, note colour and bubble colour mix freely. An empty
    // list leaves that part as it is.
    if (auto* note = m_NoteSpriteRenderer.Get()) {
        if (const auto* sprite = Pick(m_NotesSprite)) note->SetSprite(*sprite);
        if (const auto* colour = Pick(m_NoteColors)) note->color = *colour;
    }
    if (auto* bubble = m_BubbleSpriteRenderer.Get())
        if (const auto* colour = Pick(m_BubbleColors)) bubble->color = *colour;
}

void MusicBubble::Move(bool move) {
    if (!move) {
        m_IsActive = false;
        m_IsMove = false;
        m_Tween.Kill();
        return;
    }
    m_IsActive = true;
    m_IsMove = false;
    TakeNewLook();
    auto* t = transform();
    t->SetLocalScale({0, 0, 0});
    SpawnRandomObjects();
    // A tween left from an earlier flight would compete for the scale, and its completion could
    // make the bubble tappable too early.
    m_Tween.Kill();
    // The callback holds a Ref instead of a bare this, so it can check that the bubble still
    // exists when the tween completes.
    const Engine::Ref<MusicBubble> self = this;
    m_Tween = Engine::Sequence::Create();
    m_Tween.Append(Engine::Tween::Scale(t, {.to = m_Scale, .duration = GROW_TIME, .ease = Engine::Ease::InCubic}))
        .Join(Engine::Tween::MoveY(
            t, {.to = t->localPosition().y + 0.01f, .duration = GROW_TIME, .ease = Engine::Ease::InCubic, .local = true}))
        .SetTarget(gameObject())
        .OnComplete([self] {
            if (auto* b = self.Get()) b->m_IsMove = true;
        });
}

void MusicBubble::ReturnTo(Engine::Transform* owner) {
    transform()->SetParent(owner, true);
    Move(false);
    gameObject()->SetActive(false);
}

std::vector<Engine::Ref<MusicBubble>> MusicBubble::MakePool(const std::string& prefab, int count, Engine::Transform* parent) {
    std::vector<Engine::Ref<MusicBubble>> pool;
    for (int i = 0; i < count; ++i) {
        auto* go = Engine::Resources::Instantiate(prefab, parent);
        auto* bubble = go ? go->GetComponent<MusicBubble>() : nullptr;
        if (!bubble) {
            Engine::Log::Error(fmt::format("Music bubbles: no bubble template {}", prefab));
            if (go) Engine::Destroy(go);
            // The same template would fail for the remaining bubbles too, so the loop ends; the
            // pool may come back shorter than count.
            break;
        }
        go->SetActive(false);
        pool.emplace_back(bubble);
    }
    return pool;
}

MusicBubble* MusicBubble::LeftArea(const Engine::Collider2D* area, Engine::Collider2D* other) {
    auto* bubble = other ? other->GetComponent<MusicBubble>() : nullptr;
    if (!bubble || !bubble->gameObject()->activeSelf()) return nullptr;
    if (area && area->Overlaps(*other)) return nullptr;
    return bubble;
}

void MusicBubble::OnClick() {
    // Tests m_IsMove only. A bubble after Deativate still reports taps, so handlers have to check
    // IsActive themselves.
    if (m_IsMove) m_OnClick.Invoke(this);
}

void MusicBubble::Update() {
    if (!m_IsMove) return;
    const float dt = Engine::Time::deltaTime();
    auto* t = transform();
    t->SetLocalPosition(t->localPosition() + m_MoveDirection * (m_MoveSpeed * dt));
    // Covers a share of the excess each frame: at speed 5, limit 1 and dt 0.02 the share is 0.1,
    // so the speed drops to 4.6. The cap at 1 makes a long frame land on the limit instead of
    // overshooting it.
    if (m_MoveSpeed > m_MaxMoveSpeed) m_MoveSpeed += (m_MaxMoveSpeed - m_MoveSpeed) * std::min(1.0f, 5 * dt);
    // The target keeps the sign of the current drift, so a bubble never turns round: -1 eases
    // towards -m_MaxDirX. A drift of exactly 0 counts as rightward.
    const float targetX = m_MoveDirection.x < 0 ? -m_MaxDirX : m_MaxDirX;
    m_MoveDirection.x += (targetX - m_MoveDirection.x) * std::min(1.0f, dt);
}

// Keeps a grow-in from completing on a disabled bubble and setting m_IsMove there.
void MusicBubble::OnDisable() { m_Tween.Kill(); }

}  // namespace MusicBubbleGame
