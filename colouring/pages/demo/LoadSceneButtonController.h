#pragma once
// Demo: a button that opens the page list.
#include "engine/core/Component.h"

namespace Chromix::Demo::ColoringBook {
class LoadSceneButtonController : public Engine::Component {
public:
    void Start() override;
};
}  // namespace Chromix::Demo::ColoringBook
