#pragma once
// A button that switches to its scene through the program's scene loader, 0.01 s after the press.
#include "engine/core/Component.h"
#include "framework/scenes/Scenes.h"

namespace Chromix::Demo::ColoringBook {
class LoadSceenButton : public Engine::Component {
public:
    Zelq::Scenes Scene = Zelq::Scenes::None;
    void Start() override;
};
}  // namespace Chromix::Demo::ColoringBook
