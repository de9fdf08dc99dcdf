/*
 * Recycles bubbles through a pool in which the active flag is the whole hand-over. The emitter's
 * routine takes an inactive copy, places it and activates it; that runs the bubble's OnEnable,
 * which draws a new look and starts its lifetime. Popping and timing out both end in SwitchOff,
 * and with no release call, an inactive object is what makes the copy available again.
 */
#include "shell/congratulation/Bubbles.h"

#include "audio/core/AudioControllerBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "framework/settings/AudioGroupSettings.h"
#include "shell/congratulation/UIParticleSystem.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace WellDone {

// ---- InteractiveBubble ------------------------------------------------------------------------

Engine::Vector2 InteractiveBubble::Position() const {
    auto* rt = _Transform.Get();
    return rt ? rt->anchoredPosition() : Engine::Vector2{};
}

void InteractiveBubble::SetPosition(Engine::Vector2 position) {
    if (auto* rt = _Transform.Get()) rt->SetAnchoredPosition(position);
}

void InteractiveBubble::OnEnable() {
    auto* image = _Image.Get();
    // The size goes in as the upper bound, so the index relies on the integer Range leaving that
    // bound out. An empty list keeps the image's present colour.
    if (image && !_ColorForBubbles.empty())
        image->SetColor(
            _ColorForBubbles[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(_ColorForBubbles.size())))]);
    _HorizontalMoveDirection = Engine::Random::Range(-1.0f, 1.0f);
    m_CanClick = true;
    const float s = Engine::Random::Range(MIN_SCALE, MAX_SCALE);
    transform()->SetLocalScale({s, s, s});
    // Undoes the pop, which turned touches off on this same reused image.
    if (image) image->raycastTarget = true;
    // Dies with the bubble's own switch-off, so a popped or pooled bubble never gets a stale call.
    CoroutineExtensions::DelayedCall(this, LIFETIME, [this] { SwitchOff(); });
}

void InteractiveBubble::FixedUpdate() {
    const float step = Engine::Time::fixedDeltaTime();
    // Both speeds are scaled by the fixed step: at 100 units per second and a step of 0.02 s, a
    // bubble rises 2 units each call.
    SetPosition(Position() + Engine::Vector2{_HorizontalMoveDirection * _HorizontalMoveSpeed * step, _VerticalMoveSpeed * step});
}

void InteractiveBubble::Explosion() {
    if (!m_CanClick) return;
    // Only the picture is hidden here. The object has to stay active, because the delayed
    // switch-off below runs on this component.
    if (auto* image = _Image.Get()) {
        image->raycastTarget = false;
        image->SetColor({0, 0, 0, 0});
    }
    if (auto* burst = _Explosion.Get()) burst->gameObject()->SetActive(true);
    m_CanClick = false;
    if (!_ClickSound.empty()) {
        const std::string& name =
            _ClickSound[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(_ClickSound.size())))];
        Zelq::Audio::AudioControllerBase::Play(name).Group(Zelq::Audio::AudioGroupSettings::FX).Volume(1.0f).Loop(false).Start();
    }
    CoroutineExtensions::DelayedCall(this, POPPED_LIFETIME, [this] { SwitchOff(); });
}

void InteractiveBubble::SwitchOff() { gameObject()->SetActive(false); }

// A bubble also goes off when the overlay hides, so every copy is free for the next Show.
void InteractiveBubble::OnDisable() {
    // The burst must be off before the bubble is reused: switching it on replays the effect only
    // if it was inactive.
    if (auto* burst = _Explosion.Get()) burst->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

// ---- BubbleEmitter ----------------------------------------------------------------------------

void BubbleEmitter::Awake() {
    Engine::Transform* parent = transform();
    // Copies are switched off before they are parented, so none of them starts its lifetime under
    // an active emitter.
    m_Bubbles.InstantiateObjects(_BubbleTemplate.Get(), POOL_SIZE, [parent](InteractiveBubble* bubble) {
        bubble->gameObject()->SetActive(false);
        bubble->transform()->SetParent(parent, false);
    });
    m_Bubbles.SetAutoCreation(true);
    // Half the width, because x is drawn on both sides of zero: a rect 800 wide gives −400 to 400.
    if (auto* rt = _Transform.Get()) m_Width = rt->rect().width / 2.0f;
}

void BubbleEmitter::OnEnable() { m_Emission = Engine::StartRoutine(this, Emit(this)); }

void BubbleEmitter::OnDisable() { Engine::StopRoutine(m_Emission); }

Engine::Routine BubbleEmitter::Emit(BubbleEmitter* self) {
    for (;;) {
        // With one bubble a second and ten seconds of life at most, about ten copies are in use at
        // once, far below POOL_SIZE.
        if (InteractiveBubble* bubble = self->m_Bubbles.GetObject(PlayIC::PoolObjecState::NotActive)) {
            const float y = self->_Transform ? self->_Transform->anchoredPosition().y : 0.0f;
            bubble->SetPosition({Engine::Random::Range(-self->m_Width, self->m_Width), y});
            bubble->gameObject()->SetActive(true);
        }
        co_await Engine::Wait(EMIT_INTERVAL);
    }
}

}  // namespace WellDone
