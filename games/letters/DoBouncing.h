#pragma once
// A decoration that breathes: from its first frame its object's scale runs to `_bounceScale` and
// back, endlessly.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace LearnEnglishLettersAndNumbers {

class DoBouncing : public Engine::Component {
public:
    Engine::Vector3 _bounceScale{1.08f, 1.08f, 1};
    float _bounceTime = 0.8f;  // seconds one way

    void Start() override;
    void OnDestroy() override { m_Bounce.Kill(); }

private:
    Engine::Tween m_Bounce;
};

}  // namespace LearnEnglishLettersAndNumbers
