#pragma once
// A hidden reward: the lava splashes on the hundredth tap, once; later taps count on quietly.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ParticleEffect;

namespace Bramwix {

class Volcano : public Engine::Component {
public:
    int _NeedClick = 100;
    int _CurrentClick = 0;
    Engine::Ref<ParticleEffect> _LavaSplash;

    void OnClick();  // bound to a tap on the volcano
};

}  // namespace Bramwix
