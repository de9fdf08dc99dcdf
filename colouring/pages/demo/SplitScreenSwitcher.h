#pragma once
// Shows the single-view objects unless the split screen is chosen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Chromix::Demo::ColoringBook {
class SplitScreenSwitcher : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> SingleViewObjects, SplitScreenObjects;
    bool ShowSplitScreenByDefault = false;
    void Start() override { ShowSpleetScreen(ShowSplitScreenByDefault); }
    void ShowSpleetScreen(bool split);
};
}  // namespace Chromix::Demo::ColoringBook
