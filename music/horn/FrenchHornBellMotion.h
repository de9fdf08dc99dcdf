#pragma once
// How the bell looks while its animator plays: in the "Play" state it swells and throbs; back in
// "Idle" it settles back to m_RestScale of its own scale. Scales the object it is on.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
}

namespace MusicalInstruments {

class FrenchHornBellMotion : public Engine::Component {
public:
    static constexpr const char* PLAY_STATE = "Play";

    Engine::Ref<Engine::Animator> m_Animator;
    float m_Swell = 0.08f;  // fraction of its scale the bell grows while playing
    float m_Rate = 7;       // throbs per second
    float m_RestScale = 1;  // fraction of its scale the bell shows at rest; 0 hides it until it plays

    void Start() override;
    void Update() override;

private:
    Engine::Vector3 m_Scale{1, 1, 1};
    float m_Amount = 0;  // 0..1, eases toward 1 while playing and 0 when not
    float m_Clock = 0;
};

}  // namespace MusicalInstruments
