#pragma once
// Coordinates the scene's creators: the fuse hiss plays from a launch until no fuse burns any
// more, and a launching creator hands its touch index to a free creator, so a new finger at that
// index can draw at once while the fuse burns.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Fireworks {

class FireworkCreator;

class FireworksController : public Engine::Component {
public:
    std::vector<Engine::Ref<FireworkCreator>> m_FireworkCreators;

    void OnEnable() override;
    void OnDisable() override;

private:
    void LaunchStart(FireworkCreator* creator);
    void WickComplete(FireworkCreator* creator);
};

}  // namespace Fireworks
