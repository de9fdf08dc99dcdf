/*
 * Keeps a fixed pool of bubbles circulating. SpawnRoutine calls Release in one-second steps,
 * Release sends off the first free bubble, and a pop or an exit from the trigger area brings it
 * back through ReturnTo. A pop also plays an effect from the pool filled in Awake and reports the
 * bubble's power to the listeners. Initialize has to run before anything spawns; EndGame stops the
 * spawning and leaves the bubbles in the air to drift out.
 */
#include "music/bubbles/MusicBubbleEmitter.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "music/bubbles/MusicBubble.h"

namespace MusicBubbleGame {

void MusicBubbleEmitter::Awake() {
    if (m_ParticlePrefab.empty()) return;
    for (int i = 0; i < PARTICLES_IN_POOL; ++i) {
        auto* go = Engine::Resources::Instantiate(m_ParticlePrefab, transform());
        auto* particles = go ? go->GetComponent<Engine::ParticleSystem>() : nullptr;
        if (!particles) {
            Engine::Log::Warning(fmt::format("Music bubbles: no pop effect {}; bubbles pop without one", m_ParticlePrefab));
            if (go) Engine::Destroy(go);
            return;
        }
        m_ParticlePool.emplace_back(particles);
    }
}

void MusicBubbleEmitter::Initialize(const std::string& bubblePrefab, std::vector<Engine::Ref<Engine::Transform>> spawnPositions) {
    m_MusicBubbleSpawnPositions = std::move(spawnPositions);
    m_PoolMusicBubbles = MusicBubble::MakePool(bubblePrefab, m_CountMusicBubblesInPool, transform());
    for (auto& ref : m_PoolMusicBubbles)
        ref.Get()->AddOnClick(MusicBubble::ClickHandler::Bind(this, &MusicBubbleEmitter::OnBubbleClick));
    // Stopping the old routine first keeps a repeated Initialize from running two spawn loops at
    // once.
    Engine::StopRoutine(m_Spawn);
    m_Spawn = Engine::StartRoutine(this, SpawnRoutine(this));
}

Engine::Routine MusicBubbleEmitter::SpawnRoutine(MusicBubbleEmitter* self) {
    while (!self->m_Ended) {
        co_await Engine::Wait(1);
        // The wait comes first, so the first batch appears a second after the start, and a batch
        // is released in one go. m_Ended is tested again here because the game may end during the
        // wait.
        for (int i = 0; i < self->m_CountSpawnPerSeconds && !self->m_Ended; ++i) self->Release();
    }
}

void MusicBubbleEmitter::Release() {
    MusicBubble* bubble = nullptr;
    // IsActive stands for "out of the pool" only until EndGame, which clears it on drifting
    // bubbles too; a release after that could grab one in mid-air.
    for (auto& ref : m_PoolMusicBubbles)
        if (auto* b = ref.Get(); b && !b->IsActive()) {
            bubble = b;
            break;
        }
    if (!bubble) {
        // Warns once per shortage; the next successful release clears the flag.
        if (!m_ToldPoolIsEmpty)
            Engine::Log::Warning(
                fmt::format("Music bubbles: all {} bubbles are out; releases wait for a free one", m_PoolMusicBubbles.size()));
        m_ToldPoolIsEmpty = true;
        return;
    }
    m_ToldPoolIsEmpty = false;
    Engine::Transform* spawn = nullptr;
    if (!m_MusicBubbleSpawnPositions.empty())
        spawn = m_MusicBubbleSpawnPositions[static_cast<size_t>(
                                                Engine::Random::Range(0, static_cast<int>(m_MusicBubbleSpawnPositions.size())))]
                    .Get();
    bubble->gameObject()->SetActive(true);
    bubble->transform()->SetParent(spawn ? spawn : transform(), false);
    // Must come before Move, which computes the grow-in's target height from the current local y.
    bubble->transform()->SetLocalPosition({0, 0, 0});
    const float x = Engine::Random::Range(-1.0f, 1.0f);
    const float y = Engine::Random::Range(1.0f, 2.0f);
    // If m_CountMusicInstuments exceeds the bubble's m_MaxPower, SetPower leaves the earlier power
    // and size in place.
    bubble->SetDirection({x, y}).SetMoveSpeed(Engine::Random::Range(2.0f, 5.0f)).SetPower(m_CountMusicInstuments);
    bubble->Move(true);
    bubble->SetOrderInLayer(m_CurrentOrder);
    // Layers use offsets 1 to 3: a bubble at order 0 takes 1 to 3 and the next, at 3, takes 4 to
    // 6, so overlapping bubbles do not interleave.
    m_CurrentOrder += 3;
}

void MusicBubbleEmitter::OnBubbleClick(MusicBubble* bubble) {
    // Turns away taps on bubbles that still drift after EndGame.
    if (!bubble->IsActive()) return;
    // Position and power are read before ReturnTo reparents the bubble and frees it for reuse.
    const Engine::Vector3 at = bubble->transform()->position();
    const int power = bubble->Power();
    bubble->ReturnTo(transform());
    // Takes the first idle effect; when all are playing, this pop goes without one.
    for (auto& ref : m_ParticlePool)
        if (auto* particles = ref.Get(); particles && !particles->isPlaying()) {
            particles->transform()->SetPosition(at + Engine::Vector3{0, POP_EFFECT_HEIGHT, 0});
            particles->Play();
            break;
        }
    m_OnClick.Invoke(power);
}

void MusicBubbleEmitter::OnTriggerExit2D(Engine::Collider2D* other) {
    if (auto* bubble = MusicBubble::LeftArea(GetComponent<Engine::Collider2D>(), other)) bubble->ReturnTo(transform());
}

void MusicBubbleEmitter::EndGame() {
    m_Ended = true;
    Engine::StopRoutine(m_Spawn);
    // Bubbles keep m_IsMove, so they go on drifting and come back through OnTriggerExit2D.
    for (auto& ref : m_PoolMusicBubbles)
        if (auto* b = ref.Get()) b->Deativate();
}

void MusicBubbleEmitter::OnDisable() {
    // Binds the same object and method as Initialize did, which is how the handler to remove is
    // identified.
    for (auto& ref : m_PoolMusicBubbles)
        if (auto* b = ref.Get()) b->RemoveOnClick(MusicBubble::ClickHandler::Bind(this, &MusicBubbleEmitter::OnBubbleClick));
}

}  // namespace MusicBubbleGame
