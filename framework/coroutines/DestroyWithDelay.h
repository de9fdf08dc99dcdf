#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Zelq::Utility {

// Scene data binds OnStart (to an animation or interface event) to remove the object later.
class DestroyWithDelay : public Engine::Component {
public:
    float seconds = 3;  // scaled seconds

    void OnStart() { Engine::Destroy(gameObject(), seconds); }
};

}  // namespace Zelq::Utility
