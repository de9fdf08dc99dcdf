/*
 * Records a finger's track and replays it as a burning fuse, stepped by Update. Began starts the
 * track with one point, TouchMoved adds points and their times, and Launch hands over to m_Run,
 * which moves the spark; CutLine trims the line at each point reached, and Burst clears the track
 * and starts the flash. m_IsLaunch blocks touch reading until the flash is over, while
 * m_IsWickBurning ends earlier, at the burst. A track of n points has n - 1 durations.
 */
#include "games/fireworks/FireworkCreator.h"

#include <algorithm>
#include <cmath>

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "games/fireworks/Firework.h"
#include "games/fireworks/FireworkParticles.h"
#include "games/fireworks/LineRendererController.h"
#include "shell/extensions/Extensions.h"

namespace Fireworks {

namespace {
// The reset keeps a reference to the event, so the event must live as long as the program; the
// callers pass function statics.
Engine::Event<FireworkCreator*>& ResetWith(Engine::Event<FireworkCreator*>& event) {
    Engine::RegisterReset([&event] { event.RemoveAllListeners(); });
    return event;
}
Engine::Vector3 At(Engine::Vector2 p) { return {p.x, p.y, 0}; }
}  // namespace

Engine::Event<FireworkCreator*>& FireworkCreator::OnLaunchStart() {
    static Engine::Event<FireworkCreator*> event;
    // Being a static initialiser, this registers the reset once, however often the accessor is
    // called.
    static auto& registered = ResetWith(event);
    return registered;
}
Engine::Event<FireworkCreator*>& FireworkCreator::OnLaunchComplete() {
    static Engine::Event<FireworkCreator*> event;
    static auto& registered = ResetWith(event);
    return registered;
}
Engine::Event<FireworkCreator*>& FireworkCreator::OnWickComplete() {
    static Engine::Event<FireworkCreator*> event;
    static auto& registered = ResetWith(event);
    return registered;
}

Zelq::Audio::PlayingSound& FireworkCreator::WickSound() {
    static Engine::ClassWide<Zelq::Audio::PlayingSound> sound;
    return *sound;
}

void FireworkCreator::SetWickSoundPause(bool pause) { WickSound().Pause(pause); }

void FireworkCreator::Start() {
    // The first creator to start makes the shared loop and leaves it paused; later ones find it
    // live and do not start a second.
    if (!WickSound().IsLive()) {
        WickSound() = Zelq::AudioController::PlaySound(WICK_SOUND, Zelq::StreamGroup::FX, 1.0f, true);
        WickSound().Pause(true);
    }
}

// The steps of the spark's run hold a bare `this`, so the run must not go on once the component is
// disabled. During a burst m_Run is the flash's sequence.
void FireworkCreator::OnDisable() { TweenUtils::KillIfValid(m_Run); }

Engine::Vector2 FireworkCreator::WorldPoint(Engine::Vector2 screen) const {
    auto* camera = m_Camera ? m_Camera.Get() : Engine::Camera::main();
    if (!camera) return screen;
    const Engine::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

void FireworkCreator::Update() {
    if (m_IsLaunch) {
        // The fuse burns up to the spark as it runs.
        auto* line = m_LineRendererController.Get();
        auto* spark = m_TrailParticle.Get();
        if (m_IsWickBurning && line && spark && line->PositionCount() > 0) line->SetPosition(0, spark->transform()->position());
        return;
    }
    // The UI blocks only the start of a track; once a point exists the finger may cross it.
    if (m_TouchPositions.empty() && Utils::IsPointerOverUI()) return;
    // Counts from the last recorded point, so time spent on moves too short to record goes into
    // the next duration.
    if (m_IsTouched) m_CurrentDuration += Engine::Time::deltaTime();
    const auto& touches = Engine::Input::touches();
    if (TouchIndex >= static_cast<int>(touches.size()) && m_FingerID == -1) {
        Launch();
        return;
    }
    const Engine::Touch* touch = nullptr;
    if (m_FingerID == -1) {
        if (TouchIndex >= 0) touch = &touches[static_cast<size_t>(TouchIndex)];
    } else {
        for (const auto& t : touches)
            if (t.fingerId == m_FingerID) touch = &t;
    }
    if (!touch) {
        // The owned finger is gone without an end (or the index is below the list): it lifted.
        Launch();
        return;
    }
    m_Touch = *touch;
    switch (touch->phase) {
        case Engine::PointerPhase::Ended:
        case Engine::PointerPhase::Canceled: Launch(); break;
        case Engine::PointerPhase::Moved: TouchMoved(WorldPoint(touch->position)); break;
        case Engine::PointerPhase::Began: Began(*touch); break;
        case Engine::PointerPhase::Stationary: break;
    }
}

void FireworkCreator::Began(const Engine::Touch& touch) {
    m_FingerID = touch.fingerId;
    m_IsTouched = true;
    m_CurrentDuration = 0;
    const Engine::Vector2 point = WorldPoint(touch.position);
    m_TouchPositions.assign(1, point);
    m_Durations.clear();
    if (auto* line = m_LineRendererController.Get()) {
        line->SetRandomGradient();
        line->SetPositionCount(1);
        line->SetPosition(0, At(point));
    }
}

void FireworkCreator::TouchMoved(Engine::Vector2 point) {
    // A finger that was already down when this creator took over its index gave no Began here, so
    // its moves are dropped.
    if (m_TouchPositions.empty()) return;
    const Engine::Vector2 last = m_TouchPositions.back();
    const float d = std::hypot(point.x - last.x, point.y - last.y);
    // Distance is measured from the last recorded point, so small moves add up: with the 0.1
    // default, 0.06 is skipped, and another 0.06 the same way makes 0.12 and is recorded.
    if (!(m_DistanceBetweenPoints < d && d < m_MaxDistanceBetweenPoints)) return;
    // A pause is cut short: 0.4 s between two points is stored as 0.25 s with the default limit.
    m_Durations.push_back(std::min(std::max(m_CurrentDuration, 0.0f), m_MaxDuration));
    m_CurrentDuration = 0;
    m_TouchPositions.push_back(point);
    if (auto* line = m_LineRendererController.Get()) {
        const int count = line->PositionCount();
        line->SetPositionCount(count + 1);
        line->SetPosition(count, At(point));
    }
}

void FireworkCreator::Launch() {
    // The finger is let go before the empty check, so a call without a track still frees the
    // creator.
    m_FingerID = -1;
    m_IsTouched = false;
    if (m_TouchPositions.empty()) return;
    // Both flags are set before the event, so listeners already see this creator as busy.
    m_IsLaunch = m_IsWickBurning = true;
    OnLaunchStart().Invoke(this);
    auto* spark = m_TrailParticle.Get();
    if (spark) {
        spark->gameObject()->SetActive(true);
        spark->transform()->SetPosition(At(m_TouchPositions.front()));
        spark->Play();
    }
    if (m_TouchPositions.size() == 1 || !spark) {
        Burst();  // a tap: the firework goes up at once
        return;
    }
    m_Run = Engine::Sequence::Create();
    m_Run.SetTarget(gameObject());
    for (size_t i = 1; i < m_TouchPositions.size(); ++i) {
        // Duration i - 1 is the time from point i - 1 to point i: with three points, the first
        // move uses entry 0 and the second entry 1.
        const float duration = i - 1 < m_Durations.size() ? m_Durations[i - 1] : (m_Durations.empty() ? 0 : m_Durations.back());
        m_Run.Append(Engine::Tween::Move(spark->transform(),
                                         {.to = At(m_TouchPositions[i]), .duration = duration, .ease = Engine::Ease::Linear}));
        m_Run.AppendCallback([this, i] { CutLine(i); });
    }
    m_Run.OnComplete([this] { Burst(); });
}

// Keeps the points from `from` on: with four points, 2 leaves points 2 and 3. Point 2 becomes
// position 0, which Update then ties to the spark.
void FireworkCreator::CutLine(size_t from) {
    auto* line = m_LineRendererController.Get();
    if (!line || line->PositionCount() == 0) return;
    std::vector<Engine::Vector3> rest;
    for (size_t i = from; i < m_TouchPositions.size(); ++i) rest.push_back(At(m_TouchPositions[i]));
    line->SetPositions(rest);
}

void FireworkCreator::Burst() {
    // Cleared before the event, because the controller's handler looks for creators still burning
    // and would count this one.
    m_IsWickBurning = false;
    OnWickComplete().Invoke(this);
    // Copied before the track is cleared; Launch lets only a track with at least one point get
    // here.
    const Engine::Vector3 last = At(m_TouchPositions.back());
    m_TouchPositions.clear();
    m_Durations.clear();
    if (auto* line = m_LineRendererController.Get()) line->SetPositionCount(0);
    if (auto* spark = m_TrailParticle.Get()) spark->Stop();  // its last sparks fly on
    Zelq::AudioController::PlaySound(EXPLOSION_SOUND, Zelq::StreamGroup::FX, 1.0f, false);
    if (auto* particles = m_FireworkParticles.Get()) particles->Play(last);
    Engine::Ref<FireworkCreator> self = this;
    const auto done = [self] {
        if (auto* creator = self.Get()) {
            creator->m_IsLaunch = false;
            OnLaunchComplete().Invoke(creator);
        }
    };
    if (auto* flash = m_Firework.Get()) {
        // The callback goes after the flash's own steps, so the creator reads touches again only
        // when the flash is over.
        m_Run = flash->Play(last);
        m_Run.AppendCallback(done);
    } else {
        done();
    }
}

}  // namespace Fireworks
