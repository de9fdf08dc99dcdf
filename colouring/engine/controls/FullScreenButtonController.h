#pragma once
// A button that takes the window into full screen or out of it, keeping its size. It works
// through the window hooks the application installs for the full-screen fixer; without them a
// press does nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Chromyx::UI {

class FullScreenButtonController : public Engine::Component {
public:
    void Press();
    void Start() override;
    void OnDestroy() override { m_Click = {}; }

private:
    Engine::Subscription m_Click;
};

}  // namespace Chromyx::UI
