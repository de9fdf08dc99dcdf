/*
 * Drives a vehicle along a list of points with one path tween and keeps its view, sound and
 * particles in step with it. MovePath replaces any earlier drive, the tween's waypoint callback
 * turns the vehicle, and Arrive stops it and runs the waiting actions. Move is the one switch for
 * the animator's bool, the particles and the engine loop. Call MovePath before OnComplete, because
 * a new drive discards the actions added so far.
 */
#include "games/repair/Transport.h"

#include <cmath>

#include "audio/game/AudioController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/extensions/Extensions.h"

void Transport::Awake() {
    // The controller the animator starts with serves as the side view's, so the scene data names
    // only the front and back ones.
    if (auto* animator = m_Animator.Get()) m_SideAnimator = animator->runtimeAnimatorController();
    const Engine::Vector3 p = transform()->position();
    m_StartPosition = {p.x, p.y};
}

void Transport::OnEnable() { transform()->SetPosition({m_StartPosition.x, m_StartPosition.y, 0}); }

void Transport::OnDisable() {
    Move(false);
    TweenUtils::KillIfValid(m_MoveTween);
    m_MoveTween = {};
}

void Transport::Move(bool moving) {
    m_IsMove = moving;
    if (auto* animator = m_Animator.Get(); animator && animator->HasParameter(MOVE_KEY)) animator->SetBool(MOVE_KEY, moving);
    for (auto& ref : m_VFX)
        if (auto* vfx = ref.Get()) moving ? vfx->Play() : vfx->Stop();
    if (moving) {
        // ShowView calls Move(true) again in mid-drive; this check keeps a second loop from
        // starting over the first.
        if (!m_PlayingSound && !m_Sound.empty())
            m_PlayingSound = Zelq::AudioController::PlaySound(m_Sound, Zelq::StreamGroup::FX, 1.0f, true);
    } else if (m_PlayingSound) {
        m_PlayingSound.Stop();
        m_PlayingSound = {};
    }
}

void Transport::ShowView(View view, const std::shared_ptr<Engine::AnimatorController>& controller,
                         const std::shared_ptr<Engine::Sprite>& sprite) {
    m_View = view;
    // A view without a controller or sprite keeps the one already shown.
    if (auto* animator = m_Animator.Get(); animator && controller) animator->SetController(controller);
    if (auto* renderer = m_ViewRenderer.Get(); renderer && sprite) renderer->SetSprite(sprite);
    // The controller may have just changed, so the moving state is written to it again.
    Move(m_IsMove);
}

void Transport::Front() { ShowView(View::Front, m_FrontAnimator, m_FrontSprite); }
void Transport::Back() { ShowView(View::Back, m_BackAnimator, m_BackSprite); }
void Transport::Side() { ShowView(View::Side, m_SideAnimator, m_SideSprite); }

void Transport::FlipX(bool flip) {
    const Engine::Vector3 s = transform()->localScale();
    // The x scale is set outright to 1 or -1 rather than negated, so repeated calls give the same
    // result.
    transform()->SetLocalScale({flip ? -1.0f : 1.0f, s.y, s.z});
}

// Points (0,0), (3,4), (3,6) give 5 + 2 = 7, which takes about 4.7 s at speed 1.5. Fewer than two
// points give 0.
float Transport::CalculateLenghtPath(const std::vector<Engine::Vector3>& points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    return length;
}

// From (5,0) to (2,0) the direction is (-1,0), so Side mirrored; from (0,0) to (1,1) it is about
// (0.71,0.71), which fits no axis. Points that coincide give a zero vector and so no heading
// either.
std::optional<Transport::Heading> Transport::ViewFor(Engine::Vector3 from, Engine::Vector3 to) {
    Engine::Vector3 d{to.x - from.x, to.y - from.y, to.z - from.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    d = length > 1e-5f ? Engine::Vector3{d.x / length, d.y / length, d.z / length} : Engine::Vector3{};
    // Only exact axis headings count: the squared difference must be below 1e-10.
    const auto is = [&](float x, float y) { return (d.x - x) * (d.x - x) + (d.y - y) * (d.y - y) < 1e-10f; };
    if (is(0, 1)) return Heading{View::Back, false};
    if (is(0, -1)) return Heading{View::Front, false};
    if (is(1, 0)) return Heading{View::Side, false};
    if (is(-1, 0)) return Heading{View::Side, true};
    return std::nullopt;
}

Transport* Transport::MovePath(const std::vector<Engine::Vector3>& points) {
    TweenUtils::KillIfValid(m_MoveTween);
    const float length = CalculateLenghtPath(points);
    m_OnComplete.clear();
    // This runs before the new tween exists, so an override cannot act on the new drive straight
    // away.
    AfterStartMove();
    Move(true);
    m_MoveTween = Engine::Tween::Path(transform(), {.waypoints = points,
                                                    .duration = CalculateMoveTime(length),
                                                    .type = Engine::PathType::Linear,
                                                    .resolution = 10,
                                                    .ease = Engine::Ease::Linear});
    // The callback holds its own copy of the points, as the caller's list may be a temporary one.
    m_MoveTween
        .OnWaypointChange([this, points](int i) {
            // Index i stands for the stretch from point i-1 to point i, so 0 has none.
            if (i <= 0 || i >= static_cast<int>(points.size())) return;
            const auto heading = ViewFor(points[static_cast<size_t>(i - 1)], points[static_cast<size_t>(i)]);
            if (!heading) return;
            switch (heading->view) {
                case View::Front: Front(); break;
                case View::Back: Back(); break;
                case View::Side: Side(); break;
            }
            FlipX(heading->flip);
        })
        .OnComplete([this] { Arrive(); });
    return this;
}

Transport* Transport::OnComplete(std::function<void()> action) {
    if (action) m_OnComplete.push_back(std::move(action));
    return this;
}

void Transport::Arrive() {
    Move(false);
    m_MoveTween = {};
    // The list is moved out first because an action may start a new drive, and MovePath would
    // clear the list while it was being walked.
    auto actions = std::move(m_OnComplete);
    m_OnComplete.clear();
    for (auto& action : actions) action();
}
