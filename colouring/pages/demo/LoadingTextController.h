#pragma once
// "Loading" with 0 to 3 dots, one more every half second.
#include "engine/core/Component.h"

namespace Engine::UI {
class Text;
}

namespace Chromix::Demo::ColoringBook {
class LoadingTextController : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> text;
    double startTime = 0;  // real seconds since start-up
    void Start() override;
    void Update() override;
};
}  // namespace Chromix::Demo::ColoringBook
