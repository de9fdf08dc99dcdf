#pragma once
// A pooled object knows the pool it came from and can go back to it: it moves under the pool's
// object and switches itself off, ready to be handed out again.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Transform;
}

class PooledObject : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> pool;  // the pool's object; none keeps the object where it is

    void ReturnToPool();
};
