/*
 * Drives a visit by waiting for events: a stage starts some work and returns, and the handler of
 * the next event carries on. Start spawns the first location; a done figure leads through the
 * particles to ActivateQuestItems, and a done location leads through the walk and the camera move
 * to BeginCurrentLocation, which closes the loop. Where the particles, the character's movement or
 * the camera is missing, the next stage is called directly, so the chain does not stall. The
 * spawner's Index() is one past the template last spawned, and several steps rely on that.
 */
#include "games/connectpoints/GameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "framework/scenes/SceneLoader.h"
#include "games/connectpoints/Character.h"
#include "games/connectpoints/Location.h"
#include "games/connectpoints/LocationSpawner.h"
#include "shell/congratulation/Congratulation.h"

namespace ConnectPoints {

// ---- CameraController ---------------------------------------------------------------------------

Engine::Tween CameraController::DoMove(Engine::Vector2 target) {
    const float z = transform()->position().z;
    return Engine::Tween::Move(transform(), {.to = {target.x, target.y, z}, .duration = m_MovementDuration});
}

// ---- MagicParticles -----------------------------------------------------------------------------

void MagicParticles::Start() {
    // Runs both from Activate and as the component's own Start, so the flag keeps the second call
    // from adding another POOL_SIZE particles.
    if (m_PoolFilled) return;
    m_PoolFilled = true;
    m_Pool.InstantiateObjects(m_Prefab.Get(), POOL_SIZE, [](Engine::ParticleSystem* p) {
        p->transform()->SetPosition({0, 0, 0});
    });
    m_Pool.SetAutoCreation(true);
}

void MagicParticles::Activate(Engine::Vector3 spawnPosition, const std::vector<Engine::Vector3>& positions) {
    Start();  // a call before the first frame still finds the pool filled
    if (positions.empty()) {
        // Nothing to fly to: the effect is over at once, so the game goes on.
        OnMovementComplete.Invoke();
        return;
    }
    m_Sound = Zelq::AudioController::PlaySound(MAGIC, Zelq::StreamGroup::FX, 1.0f, true);
    // The tweens can outlast this component or a particle, so the callbacks hold Refs and look
    // them up again on arrival.
    Engine::Ref<MagicParticles> self = this;
    for (size_t i = 0; i < positions.size(); ++i) {
        Engine::ParticleSystem* particle = m_Pool.GetObject(PlayIC::PoolObjecState::NotActive);
        if (!particle) {
            // Only index 0 can end the effect, so if it gets no particle its arrival is reported
            // now; otherwise the quest items would go on waiting. A later position without a
            // particle is just skipped.
            if (i == 0) Arrived(nullptr, true);
            continue;
        }
        particle->transform()->SetPosition(spawnPosition);
        particle->gameObject()->SetActive(true);
        Engine::Ref<Engine::ParticleSystem> ref = particle;
        const bool first = i == 0;
        Engine::Tween::Move(particle->transform(),
                            {.to = positions[i], .duration = m_ParticleFlyDuration, .ease = Engine::Ease::OutExpo})
            .OnComplete([self, ref, first] {
                if (auto* s = self.Get()) s->Arrived(ref.Get(), first);
            });
    }
}

// An arriving particle is switched off, but the first one alone stops the sound and raises the
// event. With four targets that is four calls and one OnMovementComplete, so the quest items are
// activated once.
void MagicParticles::Arrived(Engine::ParticleSystem* particle, bool first) {
    if (particle) particle->gameObject()->SetActive(false);
    if (!first) return;
    m_Sound.Stop();
    OnMovementComplete.Invoke();
}

// ---- GameController -----------------------------------------------------------------------------

void GameController::OnEnable() {
    if (auto* particles = m_MagicParticles.Get())
        m_Subscriptions.push_back(
            particles->OnMovementComplete.Subscribe(Engine::Action::Bind(this, &GameController::OnParticlesArrived)));
    m_Subscriptions.push_back(
        Location::OnFigureComplete().Subscribe(Engine::Action::Bind(this, &GameController::OnFigureComplete)));
    m_Subscriptions.push_back(
        Location::OnLocationComplete().Subscribe(Engine::Action::Bind(this, &GameController::OnLocationComplete)));
    if (auto* character = m_Character.Get())
        if (auto* movement = character->GetMovement())
            m_Subscriptions.push_back(
                movement->OnMovementComplete.Subscribe(Engine::Action::Bind(this, &GameController::OnCharacterMovementComplete)));
}

// Clearing the list ends the subscriptions, so a later OnEnable does not make a handler run twice
// for one event.
void GameController::OnDisable() { m_Subscriptions.clear(); }

void GameController::Start() {
    auto* spawner = m_LocationSpawner.Get();
    if (!spawner) {
        Engine::Log::Error("ConnectPoints: the scene has no location spawner");
        return;
    }
    spawner->Init();
    m_CurrentLocation = spawner->SpawnLocation();
    if (!m_CurrentLocation && spawner->Index() != 0) {
        // The stored index names no template (fewer templates than before): start from the first.
        Engine::Log::Warning("ConnectPoints: no location " + std::to_string(spawner->Index()) + ", starting from 0");
        spawner->Restart();
        m_CurrentLocation = spawner->SpawnLocation();
    }
    if (!m_CurrentLocation) {
        Engine::Log::Error("ConnectPoints: no location templates");
        return;
    }
    // No walk leads to the first location, so the character is put there directly.
    if (auto* character = m_Character.Get()) character->transform()->SetPosition(m_CurrentLocation->CharacterPosition());
    BeginCurrentLocation();
}

void GameController::BeginCurrentLocation() {
    auto* location = m_CurrentLocation.Get();
    if (!location) return;
    location->Activate();
    // After template 4 is spawned Index() is 5, and the casters need 4, the location's own index.
    if (auto* casters = m_QuestItemCasterController.Get())
        if (auto* spawner = m_LocationSpawner.Get()) casters->SetQuestItems(location, spawner->Index() - 1);
}

void GameController::OnFigureComplete() {
    auto* location = m_CurrentLocation.Get();
    if (!location) return;
    if (auto* particles = m_MagicParticles.Get())
        particles->Activate(location->transform()->position(), location->QuestItemsParticleTargets());
    else OnParticlesArrived();
    if (auto* character = m_Character.Get())
        if (auto* states = character->GetAnimatorStateController()) states->SetState(State::Fun);
}

void GameController::OnParticlesArrived() {
    if (auto* location = m_CurrentLocation.Get()) location->ActivateQuestItems();
}

void GameController::OnLocationComplete() {
    auto* spawner = m_LocationSpawner.Get();
    auto* finished = m_CurrentLocation.Get();
    if (!spawner || !finished) return;
    // Read before SpawnLocation raises Index(). With a count of 3, finishing template 2 gives 3 %
    // 3 == 0 and ends the visit, while finishing template 3 gives 4 and goes on. A count of zero
    // or less turns this check off and avoids a division by zero.
    if (m_OneSessionCount > 0 && spawner->Index() % m_OneSessionCount == 0) m_IsNeedCompleteScene = true;
    m_PrevLocation = finished;
    auto* character = m_Character.Get();
    Movement* movement = character ? character->GetMovement() : nullptr;
    const std::vector<Engine::Vector3> path = finished->Path();
    // The next location is spawned even when the visit is ending, because SaveNextLocationIndex
    // stores the index of the last one spawned.
    m_CurrentLocation = spawner->SpawnLocation();
    if (!m_CurrentLocation && !m_IsNeedCompleteScene) {
        // No template follows in the middle of a visit: the visit ends here instead of walking
        // towards nothing, and the next visit starts from the first location.
        Engine::Log::Warning("ConnectPoints: no location " + std::to_string(spawner->Index()) + "; the visit ends here");
        m_IsNeedCompleteScene = true;
    }
    if (movement) movement->DoMove(path);
    else OnCharacterMovementComplete();
}

void GameController::OnCharacterMovementComplete() {
    if (m_IsNeedCompleteScene) {
        CompleteScene();
        return;
    }
    auto* location = m_CurrentLocation.Get();
    if (!location) return;
    if (auto* character = m_Character.Get()) character->transform()->SetPosition(location->CharacterPosition());
    Engine::Ref<GameController> self = this;
    // The finished location stays until the camera move is complete, and only then does the next
    // one switch on its figure.
    auto finish = [self] {
        auto* s = self.Get();
        if (!s) return;
        if (auto* prev = s->m_PrevLocation.Get()) Engine::Destroy(prev->gameObject());
        s->BeginCurrentLocation();
    };
    const Engine::Vector3 at = location->transform()->position();
    if (auto* camera = m_CameraController.Get()) camera->DoMove({at.x, at.y}).OnComplete(finish);
    else finish();
}

void GameController::CompleteScene() {
    // Saved before the overlay appears: continuing reloads this scene, and its Start reads the
    // index back through Init.
    if (auto* spawner = m_LocationSpawner.Get()) spawner->SaveNextLocationIndex();
    Congratulation::ActivateContinueButton([] { Zelq::SceneLoader::SwitchToScene(Zelq::SceneLoader::GetCurrentScene(), -1.0f); });
    Congratulation::SetSceneOnOKButton(Zelq::Scenes::FunGamesMenu);
    Congratulation::Show();
    m_OnGameComplete.Invoke();
}

}  // namespace ConnectPoints
