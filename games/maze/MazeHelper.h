#pragma once
// The maze's finger hint: a finger that traces the corridor again and again until stopped.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Zelq_Tutorials {
class FingerTutorial;
}

namespace Maze {

class MazeHelper : public Engine::Component {
public:
    std::shared_ptr<Zelq_Tutorials::FingerTutorial> m_FingerTutorial;

    // Starts the hint along `path` at `speed` units per second, unless one is playing.
    void Enable(const std::vector<Engine::Vector3>& path, float speed);
    void Disable();
    [[nodiscard]] bool IsPlaying() const;

    void OnDisable() override { Disable(); }
};

}  // namespace Maze
