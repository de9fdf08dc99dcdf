#pragma once
// The connect-the-dots game: a chain of locations, each with figures to trace. A finished figure
// sends magic particles to the scene's quest items, which come alive; when a location is done the
// character walks on to the next one (already placed further right), the camera follows and the
// finished location goes. After every m_OneSessionCount-th location (counted from template 0) the
// visit ends with the congratulation overlay, and the next visit starts at the following location.
#include <vector>

#include "audio/game/AudioController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "shell/playkit/animation/AnimationKit.h"
#include "shell/pool/Pool.h"

namespace Engine {
class ParticleSystem;
}

namespace ConnectPoints {

class Character;
class Location;
class LocationSpawner;
class QuestItemCasterController;

class CameraController : public Engine::Component {
public:
    float m_MovementDuration = 0.5f;  // seconds
    // Moves the camera's object to (target.x, target.y, its own z).
    Engine::Tween DoMove(Engine::Vector2 target);
};

class MagicParticles : public Engine::Component {
public:
    static constexpr const char* MAGIC = "magic";
    static constexpr int POOL_SIZE = 10;

    Engine::Ref<Engine::ParticleSystem> m_Prefab;
    float m_ParticleFlyDuration = 1;  // seconds
    PlayIC::Pool<Engine::ParticleSystem> m_Pool;
    Engine::Event<> OnMovementComplete;

    // One particle from `spawnPosition` to each position; the first arrival ends the effect.
    void Activate(Engine::Vector3 spawnPosition, const std::vector<Engine::Vector3>& positions);

    void Start() override;

private:
    void Arrived(Engine::ParticleSystem* particle, bool first);
    bool m_PoolFilled = false;
    Zelq::AudioController::PlayingSound m_Sound;
};

class GameController : public Engine::Component {
public:
    Engine::Ref<CameraController> m_CameraController;
    Engine::Ref<MagicParticles> m_MagicParticles;
    Engine::Ref<LocationSpawner> m_LocationSpawner;
    Engine::Ref<Character> m_Character;
    Engine::Ref<QuestItemCasterController> m_QuestItemCasterController;
    int m_OneSessionCount = 3;  // locations a visit
    AnimationStateModule::SerializedEvent<> m_OnGameComplete;

    [[nodiscard]] Location* CurrentLocation() const { return m_CurrentLocation.Get(); }
    [[nodiscard]] Location* PrevLocation() const { return m_PrevLocation.Get(); }
    [[nodiscard]] bool IsNeedCompleteScene() const { return m_IsNeedCompleteScene; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFigureComplete();
    void OnParticlesArrived();
    void OnLocationComplete();
    void OnCharacterMovementComplete();
    void CompleteScene();
    void BeginCurrentLocation();

    Engine::Ref<Location> m_CurrentLocation;
    Engine::Ref<Location> m_PrevLocation;
    bool m_IsNeedCompleteScene = false;
    std::vector<Engine::Subscription> m_Subscriptions;
};

}  // namespace ConnectPoints
