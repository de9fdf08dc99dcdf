/*
 * Draws a card's turn and its shrinking by polling two animator bools each frame. Update counts a
 * turn down, swaps the visible side through ShowSide at the halfway mark and moves m_Hidden
 * towards its goal; Apply then turns both values into one scale on m_Flip. OnEnable skips the
 * motion and takes the state as it is.
 */
#include "games/matchtwo/MatchTwoCardView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace MathTwoGames {

void MatchTwoCardView::OnEnable() {
    // A card that comes back shows what its animator says at once.
    if (auto* animator = m_Animator.Get()) {
        m_ShowsFace = m_TurnTo = animator->GetBool("Active");
        m_Hidden = animator->GetBool("Hide") ? 1.0f : 0.0f;
    }
    m_TurnLeft = 0;
    ShowSide();
    Apply(1);
}

void MatchTwoCardView::Update() {
    auto* animator = m_Animator.Get();
    if (!animator) return;
    const float dt = Engine::Time::deltaTime();
    const bool face = animator->GetBool("Active");
    // A change during a turn waits until that turn has ended, so the side swaps at most once a
    // turn.
    if (m_TurnLeft <= 0 && face != m_ShowsFace) {
        m_TurnTo = face;
        m_TurnLeft = FLIP_SECONDS;
    }
    float turn = 1;  // 0 .. 1 through a turn; the card is edge-on at 0.5
    if (m_TurnLeft > 0) {
        m_TurnLeft = std::max(0.0f, m_TurnLeft - dt);
        turn = 1 - m_TurnLeft / FLIP_SECONDS;
        if (turn >= 0.5f && m_ShowsFace != m_TurnTo) {
            m_ShowsFace = m_TurnTo;
            ShowSide();
        }
    }
    const float goal = animator->GetBool("Hide") ? 1.0f : 0.0f;
    const float step = dt / HIDE_SECONDS;
    m_Hidden = goal > m_Hidden ? std::min(goal, m_Hidden + step) : std::max(goal, m_Hidden - step);
    Apply(turn);
}

void MatchTwoCardView::ShowSide() {
    if (auto* r = m_Back.Get()) r->SetEnabled(!m_ShowsFace);
    if (auto* r = m_Face.Get()) r->SetEnabled(m_ShowsFace);
    if (auto* r = m_Picture.Get()) r->SetEnabled(m_ShowsFace);
}

void MatchTwoCardView::Apply(float turn) {
    auto* flip = m_Flip.Get();
    if (!flip) return;
    const float width = std::abs(std::cos(turn * std::numbers::pi_v<float>));
    // A found pair swells a little before it shrinks away.
    const float h = m_Hidden;
    // Both pieces meet at 1.15 when h is 0.3, so the size doesn't jump; at h 0.65 it is 1.15 * 0.5
    // = 0.575, and at 1 it is 0.
    const float size = h < 0.3f ? 1 + 0.5f * h : std::max(0.0f, 1.15f * (1 - (h - 0.3f) / 0.7f));
    flip->SetLocalScale({width * size, size, 1});
}

}  // namespace MathTwoGames
