/*
 * Clones the chunk templates into a pool, lays two chunks at the start, then adds one each time a
 * chunk reports the target's entry. The report goes through one list shared by all chunks, so a
 * chunk needs no link to a spawner. A placement that finds no free chunk is counted in m_Pending
 * and retried from Update. Initialization must have filled the pool before a placement can
 * succeed; with m_SelfInitialization off, Start leaves that call to other code.
 */
#include "shell/playkit/level/LevelSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"

namespace LevelGenerator {

namespace {
Engine::Event<>& TargetEntered() {
    static Engine::ClassWide<Engine::Event<>> e([](auto& e) { e.RemoveAllListeners(); });
    return *e;
}
}  // namespace

// ---- PatternLevelBase --------------------------------------------------------------------------

void PatternLevelBase::Activate(Engine::Vector2 position) {
    transform()->SetPosition({position.x, position.y, 0});
    gameObject()->SetActive(true);
}

void PatternLevelBase::Deactivate() { gameObject()->SetActive(false); }

void PatternLevelBase::AddOnTargetEnterPattern(const Engine::Action& action) { TargetEntered().AddListener(action); }
void PatternLevelBase::RemoveOnTargetEnterPattern(const Engine::Action& action) { TargetEntered().RemoveListener(action); }

void PatternLevelBase::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (other && m_Target && other->gameObject() == m_Target.Get()) TargetEnterPattern();
}

void PatternLevelBase::TargetEnterPattern() { TargetEntered().Invoke(); }

// ---- LevelSpawner ------------------------------------------------------------------------------

void LevelSpawner::OnEnable() {
    PatternLevelBase::AddOnTargetEnterPattern(Engine::Action::Bind(this, &LevelSpawner::OnTargetEnter));
}

void LevelSpawner::OnDisable() {
    // Binds the same object and method as OnEnable, so that the listener added there is the one
    // removed.
    PatternLevelBase::RemoveOnTargetEnterPattern(Engine::Action::Bind(this, &LevelSpawner::OnTargetEnter));
}

void LevelSpawner::Start() {
    if (m_SelfInitialization) Initialization();
}

void LevelSpawner::Initialization() {
    std::vector<PatternLevelBase*> sources;
    for (auto& p : m_Patterns)
        if (p) sources.push_back(p.Get());
    Engine::Ref<Engine::GameObject> target = m_Target;
    // Each template gets m_InstantiationNumber clones: two templates and 3 give six, the first
    // template's three being searched first. Setup runs after the pool has copied the source's
    // active state, so switching off here wins and every clone starts free.
    m_PatternPool.InstantiateObjects(sources, m_InstantiationNumber, [target](PatternLevelBase* clone) {
        clone->gameObject()->SetActive(false);
        clone->SetTarget(target.Get());
    });
    Engine::Ref<LevelSpawner> self(this);
    // Replaces the pool's default test, so a chunk that is still active can be free. With
    // m_Distance 10 and the target at x 25, a chunk at 15 is free (10 < 10 fails) and one at 16 is
    // in use. m_Target is read at each search, while the clones keep the target they were given at
    // creation.
    m_PatternPool.SetActiveObjectCondition([self](PatternLevelBase* chunk) {
        LevelSpawner* s = self.Get();
        Engine::GameObject* t = s ? s->m_Target.Get() : nullptr;
        if (!chunk->gameObject()->activeSelf()) return false;
        // Without a target no distance can be measured, so an active chunk stays in use.
        if (!t) return true;
        return t->transform()->position().x - chunk->transform()->position().x < s->m_Distance;
    });
    SpawnPattern();
    SpawnPattern();
}

void LevelSpawner::OnTargetEnter() { SpawnPattern(); }

void LevelSpawner::SpawnPattern() {
    // While earlier placements wait, a new one joins the count without searching the pool.
    if (m_Pending > 0 || !TryPlace()) {
        ++m_Pending;
        if (!m_Warned) {
            m_Warned = true;
            Engine::Log::Warning("LevelSpawner: no free pattern to place; waiting until one is free");
        }
    }
}

bool LevelSpawner::TryPlace() {
    PatternLevelBase* chunk = m_PatternPool.GetObject(PlayIC::PoolObjecState::NotActive);
    if (!chunk) return false;
    PatternLevelBase* current = m_CurrentPattern.Get();
    // With no usable current chunk to attach to, the level starts again at the origin.
    if (!current || current->IsDestroying()) {
        m_CurrentPattern = chunk;
        chunk->Activate({0, 0});
    } else {
        // Adding the end's local offset to its world position leaves room for the new chunk's own
        // half when the root is at the chunk's centre: root at 10 and end at local 5 give 15 + 5 =
        // 20, so the new chunk begins at 15.
        Engine::Vector2 pos{};
        if (Engine::Transform* end = current->EndPattern()) {
            Engine::Vector3 w = end->position();
            Engine::Vector3 l = end->localPosition();
            pos = {w.x + l.x, w.y + l.y};
        }
        chunk->Activate(pos);
        m_CurrentPattern = chunk;
    }
    OnPatternSpawn.Invoke(m_CurrentPattern.Get());
    return true;
}

void LevelSpawner::Update() {
    while (m_Pending > 0 && TryPlace()) --m_Pending;
    // Re-arms the warning, so a later shortage is logged again.
    if (m_Pending == 0) m_Warned = false;
}

}  // namespace LevelGenerator
