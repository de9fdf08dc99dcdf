#pragma once
// The finger hint of the fireworks: a finger that draws a fuse along the path, again and again.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Transform;
}
namespace Zelq_Tutorials {
class FingerTutorial;
}

namespace Fireworks {

class FireworkCreator;

class FireworksFingerTutorial : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Transform>> m_Path;
    float m_Speed = 4;           // world units per second along the path
    bool m_StopOnLaunch = true;  // the hint goes once the child has sent a firework up

    void EnableTutorial();
    void DisableTutorial();
    [[nodiscard]] bool IsShowing() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { DisableTutorial(); }

private:
    void Launched(FireworkCreator* creator);
    std::shared_ptr<Zelq_Tutorials::FingerTutorial> m_FingerTutorial;
};

}  // namespace Fireworks
