#pragma once
// Makes a plain scene object an ordered view: it registers on top when enabled and leaves the
// stack when disabled by its scene. Hidden by the manager, it deactivates its object without
// leaving the stack; shown again, it reactivates without registering twice.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/views/IOrderedView.h"

namespace Zelq {

class OrderedGameObject : public Engine::Component, public IOrderedView {
public:
    // False only while the manager itself switches the object, so that switch is not taken for
    // the scene's own enabling or disabling.
    bool naturalChange = true;
    Engine::Event<> OnShown;  // scene-configured
    Engine::Event<> OnHide;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnVisibilityChanged(bool visible) override;
};

}  // namespace Zelq
