#pragma once
// The pool and the release of the music bubbles: m_CountMusicBubblesInPool bubbles made once from
// the location's template, m_CountSpawnPerSeconds of them released every second from random spawn
// points, popped with a puff of particles, and freed again when popped or when they leave the
// emitter's trigger area (a 2D trigger collider on the emitter's object).
//
// When every bubble is out, a release is skipped (logged once until one is free again); when every
// pop effect still plays, the pop goes without one.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"
#include "engine/routine/Routine.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace MusicBubbleGame {

class MusicBubble;

class MusicBubbleEmitter : public Engine::Component, public Engine::ITriggerExit2D {
public:
    using PowerHandler = Engine::Delegate<int>;
    static constexpr int PARTICLES_IN_POOL = 10;
    static constexpr float POP_EFFECT_HEIGHT = 1.5f;  // units above the bubble

    // ---- Scene data ----
    int m_CountMusicBubblesInPool = 100;
    std::string m_ParticlePrefab;  // template path of the pop effect (a particle system); empty: none
    int m_CountSpawnPerSeconds = 4;

    // ---- State ----
    std::vector<Engine::Ref<Engine::Transform>> m_MusicBubbleSpawnPositions;
    std::vector<Engine::Ref<MusicBubble>> m_PoolMusicBubbles;  // every bubble once; free while not IsActive
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_ParticlePool;
    int m_CountMusicInstuments = 1;  // the power of every newly released bubble
    int m_CurrentOrder = 0;          // sorting order of the next bubble; 3 more each time

    // Makes the pool from the bubble template (a template path) and starts releasing.
    void Initialize(const std::string& bubblePrefab, std::vector<Engine::Ref<Engine::Transform>> spawnPositions);
    void AddOnClick(const PowerHandler& handler) { m_OnClick.AddListener(handler); }
    void RemoveOnClick(const PowerHandler& handler) { m_OnClick.RemoveListener(handler); }
    void SetCountPlayingInstruments(int count) { m_CountMusicInstuments = count; }
    // No more releases; bubbles in flight drift on and can no longer be popped.
    void EndGame();
    [[nodiscard]] bool IsEnded() const { return m_Ended; }

    void Awake() override;
    void OnDisable() override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

private:
    static Engine::Routine SpawnRoutine(MusicBubbleEmitter* self);
    void Release();
    void OnBubbleClick(MusicBubble* bubble);

    Engine::Event<int> m_OnClick;
    Engine::RoutineHandle m_Spawn;
    bool m_Ended = false;
    bool m_ToldPoolIsEmpty = false;
};

}  // namespace MusicBubbleGame
