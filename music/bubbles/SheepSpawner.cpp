/*
 * Keeps a small pool of clouds and sends them over the sky, using a cloud's active state as the
 * only mark of being in use. Send activates a free one and hands it to a path tween, whose
 * completion deactivates it and so frees it. Waves runs without end beside the first sheep and
 * draws from the same pool.
 */
#include "music/bubbles/SheepSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tween.h"
#include "framework/utils/Utils.h"

namespace MusicBubbleGame {

void SheepCloud::Awake() {
    m_StartScale = transform()->localScale();
    m_Remembered = true;
}

void SheepCloud::OnEnable() {
    // The start scale must be known before it is used, even if enabling comes first. Scaling from
    // it rather than from the current size keeps the random factors from piling up over repeated
    // flights.
    if (!m_Remembered) Awake();
    transform()->SetLocalScale(m_StartScale * Engine::Random::Range(0.75f, 1.25f));
}

void SheepCloud::FlipX(bool flag) {
    if (flag) return;
    if (auto* root = m_Root.Get()) {
        auto s = root->localScale();
        root->SetLocalScale({-s.x, s.y, s.z});
    }
}

void SheepSpawner::Awake() {
    for (int i = 0; i < m_CountSheepsInPool; ++i) {
        auto* go = Engine::Resources::Instantiate(m_SheepPrefab, transform());
        auto* sheep = go ? go->GetComponent<SheepCloud>() : nullptr;
        // The first failure ends the filling, as the same template would fail again. An object
        // without a SheepCloud is destroyed so that it does not remain in the scene.
        if (!sheep) {
            Engine::Log::Warning("Music bubbles: no sheep template; the sky stays empty");
            if (go) Engine::Destroy(go);
            return;
        }
        // Inactive means free; a sheep left active would never be chosen by Send.
        go->SetActive(false);
        m_SheepsPool.emplace_back(sheep);
    }
}

void SheepSpawner::OnEnable() {
    Engine::StartRoutine(this, Waves(this));
    Send(m_FirstPath, FIRST_SHEEP_TIME);
}

bool SheepSpawner::Send(const SheepPath& path, float seconds) {
    std::vector<Engine::Vector3> points;
    for (const auto& ref : path.m_Path)
        if (auto* t = ref.Get()) points.push_back(t->position());
    // A path needs a start and at least one point to move to. Missing waypoints are not counted,
    // and false is returned here too.
    if (points.size() < 2) return false;
    SheepCloud* sheep = nullptr;
    for (auto& ref : m_SheepsPool)
        if (auto* s = ref.Get(); s && !s->gameObject()->activeInHierarchy()) {
            sheep = s;
            break;
        }
    if (!sheep) return false;
    sheep->gameObject()->SetActive(true);
    sheep->transform()->SetPosition(points.front());
    sheep->FlipX(path.m_RightLeft);
    // The sheep already stands on the first point, so the tween gets just the rest: four waypoints
    // leave three to travel.
    points.erase(points.begin());
    // The callback runs many seconds later, so it holds a Ref and tests it instead of keeping a
    // bare pointer.
    const Engine::Ref<SheepCloud> ref = sheep;
    Engine::Tween::Path(sheep->transform(), {.waypoints = std::move(points),
                                             .duration = seconds,
                                             .type = Engine::PathType::CatmullRom,
                                             .resolution = PATH_RESOLUTION,
                                             .ease = Engine::Ease::Linear})
        .OnComplete([ref] {
            if (auto* s = ref.Get()) s->gameObject()->SetActive(false);
        });
    return true;
}

void SheepSpawner::SendNext() {
    if (m_Paths.empty()) return;
    Zelq::Utils::ShuffleThis(m_Paths);
    Send(m_Paths.front(), Engine::Random::Range(20.0f, 25.0f));
}

Engine::Routine SheepSpawner::Waves(SheepSpawner* self) {
    for (;;) {
        // The limit is drawn anew on each test from 1, 2 or 3. The first sheep always passes, the
        // second with 2/3, the third with 1/3, and a fourth never does as 3 > 3 is false.
        for (int i = 0; Engine::Random::Range(1, 4) > i; ++i) {
            if (i > 0) co_await Engine::Wait(2);
            self->SendNext();
        }
        // The integer Range excludes 20; the cast comes after the draw so that whole seconds
        // result. This wait also keeps the endless loop from running without a pause.
        co_await Engine::Wait(static_cast<float>(Engine::Random::Range(10, 20)));
    }
}

}  // namespace MusicBubbleGame
