#pragma once
// How a bee moves in each state of its animator: Idle hovers gently, Active bounces and swells
// to call the child, FlyUp rises and loops back down, Dance sways and hops (each bee in its own
// phase, from the animator's "DanceOffset"). Moves the object it is on, about where it started,
// and shows its glow only while the bee calls the child to its key.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
class SpriteRenderer;
}  // namespace Engine

namespace MusicalInstruments {

class BeeMotion : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Engine::SpriteRenderer> m_Glow;  // may be absent
    float m_Height = 1;                          // world units the bee rises when it flies up

    void Start() override;
    void Update() override;

private:
    Engine::Vector3 m_Home{};
    Engine::Vector3 m_Scale{1, 1, 1};
    float m_Clock = 0;
};

}  // namespace MusicalInstruments
