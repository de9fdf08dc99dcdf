/*
 * Turns beats into flying bubbles and pops into loudness, with m_CurrentVolume as the link: it
 * scales both the number and the speed of the next beat's bubbles. A bubble leaves the front of
 * the free list on a beat and comes back at its end through Free, either popped or out of the
 * area. m_AllBubbles keeps the full set so that listeners can be added and removed wherever a
 * bubble is. Awake must have made the pool before OnEnable subscribes to it.
 */
#include "music/bubbles/MusicBubbleSpawner.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "music/bubbles/MusicBubble.h"

namespace MusicBubbleGame {
namespace {
using Handler = MusicBubble::ClickHandler;
}

void MusicBubbleSpawner::Awake() {
    m_AllBubbles = MusicBubble::MakePool(m_MusicBubblePrefab, m_CountMusicBubblesInPool, transform());
    m_PoolMusicBubbles = m_AllBubbles;
}

void MusicBubbleSpawner::OnEnable() {
    for (auto& ref : m_AllBubbles)
        if (auto* b = ref.Get()) b->AddOnClick(Handler::Bind(this, &MusicBubbleSpawner::OnBubbleClick));
    // The source's own volume is the starting level; SetVolume then derives the pitch from it.
    if (auto* source = m_AudioSource.Get()) {
        m_CurrentVolume = source->volume();
        m_CurrentPitch = source->pitch();
    }
    SetVolume(m_CurrentVolume);
    RestartDecrease();
}

void MusicBubbleSpawner::OnDisable() {
    for (auto& ref : m_AllBubbles)
        if (auto* b = ref.Get()) b->RemoveOnClick(Handler::Bind(this, &MusicBubbleSpawner::OnBubbleClick));
}

void MusicBubbleSpawner::SetVolume(float volume) {
    auto* source = m_AudioSource.Get();
    if (!source) return;
    source->SetVolume(volume);
    // Percentage above the minimum volume. With the defaults a volume of 0.75 gives 50, so the
    // pitch is 0.9 + 0.001 * 50 = 0.95. A minimum of 0 would divide by zero, so 100 is used and
    // the pitch is 1.
    const float above = m_MinVolume > 0 ? (m_CurrentVolume - m_MinVolume) * 100 / m_MinVolume : 100;
    source->SetPitch(m_MinPitch + (1 - m_MinPitch) / 100 * above);
}

// Stopping the old routine keeps two of them from lowering the volume together, and the new one
// begins with its full wait again.
void MusicBubbleSpawner::RestartDecrease() {
    Engine::StopRoutine(m_Decrease);
    m_Decrease = Engine::StartRoutine(this, DecreaseVolume(this));
}

Engine::Routine MusicBubbleSpawner::DecreaseVolume(MusicBubbleSpawner* self) {
    co_await Engine::Wait(1.5f);
    // From 1 down to 0.5 takes about 500 steps, so at least five seconds of waiting.
    while (self->m_CurrentVolume > self->m_MinVolume) {
        co_await Engine::Wait(0.01f);
        self->m_CurrentVolume -= 0.001f;
        self->SetVolume(self->m_CurrentVolume);
    }
}

void MusicBubbleSpawner::BeatDetected(float beatPower) {
    const float p = 10 * beatPower;
    // The number is per beat. A beat of 0.5 at volume 0.5 gives 5 * 0.5 + 1 = 3.5, cut to 3
    // bubbles, while their speed below stays 3.5.
    m_CountSpawnPerSeconds = static_cast<int>(p * m_CurrentVolume + static_cast<float>(m_StartCountSpawnPerSeconds));
    for (int i = 0; i < m_CountSpawnPerSeconds; ++i) {
        if (m_PoolMusicBubbles.empty()) {
            if (!m_ToldPoolIsEmpty) Engine::Log::Warning("Music bubbles: every beat bubble is out; the beat releases no more");
            m_ToldPoolIsEmpty = true;
            return;
        }
        m_ToldPoolIsEmpty = false;
        MusicBubble* bubble = m_PoolMusicBubbles.front().Get();
        // Taken out before the null test, so a bubble that no longer exists leaves the list for
        // good; it still uses up one of this beat's releases.
        m_PoolMusicBubbles.erase(m_PoolMusicBubbles.begin());
        if (!bubble) continue;
        bubble->gameObject()->SetActive(true);
        if (!m_MusicBubbleSpawnPositions.empty()) {
            auto* spawn = m_MusicBubbleSpawnPositions[static_cast<size_t>(Engine::Random::Range(
                                                          0, static_cast<int>(m_MusicBubbleSpawnPositions.size())))]
                              .Get();
            if (spawn) {
                bubble->transform()->SetParent(spawn, false);
                bubble->transform()->SetPosition(spawn->position());
            }
        }
        const float x = Engine::Random::Range(-1.0f, 1.0f);
        // y is at least 1 and x at most 1 either way, so a bubble rises at 45 degrees or steeper.
        const float y = Engine::Random::Range(1.0f, 2.0f);
        bubble->SetDirection({x, y}).SetMoveSpeed(p * m_CurrentVolume + 1);
        bubble->Move(true);
    }
}

void MusicBubbleSpawner::Free(MusicBubble* bubble) {
    bubble->ReturnTo(transform());
    // A bubble can be reported both as popped and as having left the area. Listed twice, it could
    // be released again while still flying.
    for (auto& ref : m_PoolMusicBubbles)
        if (ref.Get() == bubble) return;
    m_PoolMusicBubbles.emplace_back(bubble);
}

void MusicBubbleSpawner::OnBubbleClick(MusicBubble* bubble) {
    Free(bubble);
    m_CurrentVolume = std::clamp(m_CurrentVolume + 0.1f, 0.0f, 1.0f);
    SetVolume(m_CurrentVolume);
    RestartDecrease();
}

// A bubble that drifts out is freed without raising the volume or restarting the decrease.
void MusicBubbleSpawner::OnTriggerExit2D(Engine::Collider2D* other) {
    if (auto* bubble = MusicBubble::LeftArea(GetComponent<Engine::Collider2D>(), other)) Free(bubble);
}

}  // namespace MusicBubbleGame
