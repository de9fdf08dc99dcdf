/*
 * Takes one dot from waiting to claimed. A press reaches PointInput, which passes it on only while
 * the collider is enabled; Point, subscribed from OnEnable to OnDisable, then records the claim,
 * switches collider and looks together, and raises the class-wide event. The collider's flag is
 * the only gate, so a dot accepts a press whenever it is on, whatever state it shows.
 */
#include "games/connectpoints/Points.h"

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/extensions/Extensions.h"

namespace ConnectPoints::Points {

namespace {
constexpr const char* CLICK = "Button - Click";
}

// ---- PointInput ---------------------------------------------------------------------------------

bool PointInput::IsAllowed() const {
    auto* c = m_Collider2D.Get();
    return c && c->enabled();
}

void PointInput::SetAllowed(bool allowed) {
    if (auto* c = m_Collider2D.Get()) c->SetEnabled(allowed);
}

void PointInput::Input() {
    if (IsAllowed()) OnSucceededInput.Invoke();
}

// ---- PointState ---------------------------------------------------------------------------------

void PointState::PointStateContainer::SetState(Engine::SpriteRenderer* spriteRenderer, Engine::Transform* transform,
                                               State state) {
    switch (state) {
        case State::NotActive:
            // The pulse loops without end, so it has to be killed before the scale is set, or it
            // would go on overwriting it.
            TweenUtils::KillIfValid(m_ActiveTween);
            if (spriteRenderer) spriteRenderer->SetSprite(NotActiveSprite);
            if (transform) transform->SetLocalScale(StartScale);
            break;
        case State::ReadyForClaim:
            if (spriteRenderer) {
                spriteRenderer->SetSprite(ActiveSprite);
                spriteRenderer->color = Engine::Color{1, 1, 1, 1};
            }
            if (transform) {
                // The pulse swings between StartScale and TargetScale: with the defaults, 1 to 1.5
                // in 0.75 s and back in another 0.75 s.
                transform->SetLocalScale(StartScale);
                // An earlier pulse is left running, as the dot never asks twice while pulsing.
                m_ActiveTween = Engine::Tween::Scale(transform, {.to = TargetScale, .duration = AnimationDuration})
                                    .SetEase(Engine::Ease::InOutSine)
                                    .SetLoops(-1, Engine::LoopType::Yoyo);
            }
            break;
        case State::Claimed:
            TweenUtils::KillIfValid(m_ActiveTween);
            if (spriteRenderer) spriteRenderer->SetSprite(NotActiveSprite);
            if (transform) transform->SetLocalScale(ClaimedScale);
            break;
    }
}

void PointState::SetState(State state) { m_PointStateContainer.SetState(m_PointSpriteRenderer.Get(), transform(), state); }

// ---- Point --------------------------------------------------------------------------------------

Engine::Event<Point*>& Point::OnCollect() {
    static Engine::ClassWide<Engine::Event<Point*>> e([](Engine::Event<Point*>& ev) { ev.RemoveAllListeners(); });
    return *e;
}

// False shows Claimed, not NotActive, even on a dot that was not collected; m_IsCollected is left
// alone either way.
void Point::SetReadyToCollect(bool value) {
    if (auto* input = m_PointInput.Get()) input->SetAllowed(value);
    if (auto* state = m_PointState.Get()) state->SetState(value ? PointState::State::ReadyForClaim : PointState::State::Claimed);
}

void Point::OnEnable() {
    if (auto* input = m_PointInput.Get())
        m_Input = input->OnSucceededInput.Subscribe(Engine::Action::Bind(this, &Point::OnInput));
}

void Point::OnDisable() { m_Input.Reset(); }

void Point::OnInput() {
    // The flag is set and the collider turned off before the event goes out, so listeners find the
    // dot collected and a further press during their work is refused.
    m_IsCollected = true;
    SetReadyToCollect(false);
    Zelq::AudioController::PlaySound(CLICK, Zelq::StreamGroup::FX, 1.0f, false);
    OnCollect().Invoke(this);
}

}  // namespace ConnectPoints::Points
