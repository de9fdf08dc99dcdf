#pragma once
// The character of a maze location. Given the corridor's points it plays its start act (if any),
// walks the points at m_MoveSpeed facing the way it goes (its x axis along the motion, so a
// rotation of 90 degrees faces up), plays its finishing act (if any), and then raises the
// class-wide OnMovementComplete.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Animator;
}

namespace Maze {

class CharacterAction;

class Character : public Engine::Component {
public:
    struct DefaultState {
        Engine::Ref<Engine::Transform> DefaultPosition;  // its world position is the start point
        Engine::Vector3 LocalEulerRotation{};
    };

    DefaultState m_DefaultState;
    Engine::Ref<Engine::Animator> m_Animator;
    std::string m_WalkTopViewBool = "WalkTopView";
    float m_MoveSpeed = 5;  // units per second
    Engine::Ref<CharacterAction> m_StartAction;
    Engine::Ref<CharacterAction> m_CompleteAction;
    std::vector<Engine::Vector3> m_Path;

    static Engine::Event<>& OnMovementComplete();

    // Keeps the points, then the start act and the walk (the walk at once without a start act).
    void Play(std::vector<Engine::Vector3> points);
    // Back to the start point and rotation.
    void SetDefaultState();
    // The walk along m_Path.
    void MoveByPath();
    [[nodiscard]] bool IsWalking() const { return m_Walk.IsActive(); }

    void OnEnable() override;
    void OnDisable() override;

    // While its state plays, the animator's first child bobs up and down (a walk).
    class WalkBounce : public Engine::StateMachineBehaviour {
    public:
        float height = 0.08f;  // local units
        float period = 0.36f;  // seconds of one step
        void OnStateEnter(Engine::Animator& animator, const std::string& stateName) override;
        void OnStateExit(Engine::Animator& animator, const std::string& stateName) override;

    private:
        std::map<uint64_t, Engine::Tween> m_Bobs;  // the bob of each animator playing the state
    };

private:
    void Walked();
    void Finished();
    Engine::Tween m_Walk;
    Engine::Vector3 m_LastPosition{};
    Engine::Subscription m_StartDone, m_CompleteDone;
};

class CharacterController : public Engine::Component {
public:
    Engine::Ref<Character> m_Character;

    // The old character's object goes away; the new one is kept.
    void SetCharacter(Character* character);
    void SetCharacterMovement(std::vector<Engine::Vector3> points);
    void SetCharacterDefaultState();
};

}  // namespace Maze
