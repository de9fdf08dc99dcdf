#pragma once
// What a maze character does before it walks (a start act) or after it has walked the corridor (a
// finishing act). Every act raises OnActionComplete when it is over; the finishing acts first say
// one of m_VoiceComplete.
//
//   EagleCompleteAction    flies along its path, turning to 55 degrees, and rests 2 s
//   PenguinCompleteAction  waddles along its path, then a light and a puff of smoke for 2 s
//   RocketCompleteAction   stands 2 s, then its act and after 3 s its dust; turns to 90 degrees
//                          and flies off along its path
//   RocketStartAction      lifts off with its dust along its path to the maze (no voice)
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine
class ParticleEffect;

namespace Maze {

inline constexpr const char* WALK_TOP_VIEW = "WalkTopView";

class CharacterAction : public Engine::Component {
public:
    std::vector<std::string> m_VoiceComplete{"vn_qiv-10", "vn_qiv-46"};
    Engine::Event<> OnActionComplete;

    // The base says one voice of m_VoiceComplete, picked at random.
    virtual void Play();
    void ActionComplete() { OnActionComplete.Invoke(); }

    void OnDisable() override;

protected:
    // The world positions of `path`, skipping missing markers.
    [[nodiscard]] static std::vector<Engine::Vector3> Points(const std::vector<Engine::Ref<Engine::Transform>>& path);
    static void SetWalk(const Engine::Ref<Engine::Animator>& animator, bool on);
    // A speed-based Catmull-Rom tween of this object through `path` at `speed` units a second,
    // linear unless the caller sets its own ease.
    [[nodiscard]] Engine::Tween MoveAlong(const std::vector<Engine::Ref<Engine::Transform>>& path, float speed);
    Engine::Tween m_Move;
    Engine::Tween m_Turn;
};

class EagleCompleteAction : public CharacterAction {
public:
    std::vector<Engine::Ref<Engine::Transform>> m_Path;
    float m_MoveSpeed = 3;  // units per second
    Engine::Ref<Engine::Animator> m_Animator;
    void Play() override;

private:
    static Engine::Routine Rest(EagleCompleteAction* self);
};

class PenguinCompleteAction : public CharacterAction {
public:
    std::vector<Engine::Ref<Engine::Transform>> m_Path;
    float m_MoveSpeed = 3;
    Engine::Ref<Engine::GameObject> m_Light;
    Engine::Ref<ParticleEffect> m_SmokeParticle;
    Engine::Ref<Engine::Animator> m_Animator;
    void Play() override;

private:
    static Engine::Routine Glow(PenguinCompleteAction* self);
};

class RocketCompleteAction : public CharacterAction {
public:
    static constexpr const char* TRIGGER = "CompleteAction";
    std::vector<Engine::Ref<Engine::Transform>> m_Path;
    float m_MoveSpeed = 3;
    Engine::AnimationCurve m_AnimationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<ParticleEffect> m_DustParticle;
    void Play() override;

private:
    static Engine::Routine Launch(RocketCompleteAction* self);
};

class RocketStartAction : public CharacterAction {
public:
    static constexpr const char* TRIGGER = "StartAction";
    std::vector<Engine::Ref<Engine::Transform>> m_Path;
    float m_MoveSpeed = 3;
    Engine::AnimationCurve m_AnimationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<ParticleEffect> m_DustParticle;
    void Play() override;
};

}  // namespace Maze
