#pragma once
// Small components that scene events call: fade some sprites, move to a marker, scale, each after
// a delay of scaled time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace ConnectPoints {

class DoFade : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _spriteRenderer;
    float _aplha = 1;     // the alpha to reach, 0..1
    float _delay = 0;     // seconds
    float _duration = 1;  // seconds
    void Fade();
};

class DoMove : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> _target;
    float _delay = 0;
    float _duration = 1;
    Engine::Ease _ease = Engine::Ease::Linear;
    void Move();
};

class DoScale : public Engine::Component {
public:
    Engine::Vector3 _target{1, 1, 1};
    float _delay = 0;
    float _duration = 1;
    void Scale();
};

}  // namespace ConnectPoints
