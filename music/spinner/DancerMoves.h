#pragma once
// The dancer's moves: while its animator is in the state "Dance" the body hops and sways; else it
// settles back to where it stood.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
}

namespace MusicSpinnerGame {

class DancerMoves : public Engine::Component {
public:
    static constexpr const char* DANCE_STATE = "Dance";

    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Engine::Transform> m_Body;  // what moves; its place when the scene starts is the rest
    float m_Hop = 0.25f;                    // units of a hop
    float m_Sway = 10;                      // degrees either way

    void Start() override;
    void Update() override;

private:
    Engine::Vector3 m_Rest{};
    float m_Time = 0;
};

}  // namespace MusicSpinnerGame
