#pragma once
// An endless 2D level of pooled pattern chunks. When the target enters a chunk's trigger, every
// enabled spawner places the next chunk after the current one; a chunk is reused once the target
// is m_Distance or more past it (along x).
//
// When no chunk is free at a placement, the spawner logs a warning once and waits: the placement
// is retried every frame until a chunk is free, so the level never gets an empty chunk.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"
#include "shell/pool/Pool.h"

namespace LevelGenerator {

class PatternLevelBase : public Engine::Component, public Engine::ITriggerEnter2D {
public:
    Engine::Ref<Engine::Transform> m_StartPattern;
    Engine::Ref<Engine::Transform> m_EndPattern;  // decides where the next chunk goes
    Engine::Ref<Engine::GameObject> m_Target;

    [[nodiscard]] Engine::Transform* StartPattern() const { return m_StartPattern.Get(); }
    [[nodiscard]] Engine::Transform* EndPattern() const { return m_EndPattern.Get(); }
    // Moves the root to (x, y, 0) and activates it.
    void Activate(Engine::Vector2 position);
    void Deactivate();
    void SetTarget(Engine::GameObject* target) { m_Target = target; }

    static void AddOnTargetEnterPattern(const Engine::Action& action);
    static void RemoveOnTargetEnterPattern(const Engine::Action& action);

    void OnTriggerEnter2D(Engine::Collider2D* other) override;

protected:
    // Raises the class-wide target-entry list.
    virtual void TargetEnterPattern();
};

class LevelSpawner : public Engine::Component {
public:
    bool m_SelfInitialization = true;
    Engine::Ref<Engine::GameObject> m_Target;
    std::vector<Engine::Ref<PatternLevelBase>> m_Patterns;  // templates (objects made from templates)
    int m_InstantiationNumber = 3;
    float m_Distance = 10;  // world units along x

    [[nodiscard]] PatternLevelBase* CurrentPattern() const { return m_CurrentPattern.Get(); }
    Engine::Event<PatternLevelBase*> OnPatternSpawn;
    [[nodiscard]] PlayIC::Pool<PatternLevelBase>& PatternPool() { return m_PatternPool; }
    [[nodiscard]] int PendingPlacements() const { return m_Pending; }

    // Builds the pool and places the first two chunks.
    void Initialization();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void OnTargetEnter();
    void SpawnPattern();
    bool TryPlace();

    PlayIC::Pool<PatternLevelBase> m_PatternPool;
    Engine::Ref<PatternLevelBase> m_CurrentPattern;
    int m_Pending = 0;
    bool m_Warned = false;
};

}  // namespace LevelGenerator
