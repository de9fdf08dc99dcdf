#pragma once
// The blocks' pop-in: the maze's posts grow in one after another from the one nearest m_From, each
// with its little burst, lower rows drawn in front; then OnAnimationComplete.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace Maze {

class CellsController;

class MazeView : public Engine::Component {
public:
    Engine::Ref<CellsController> m_CellsController;
    Engine::Ref<Engine::Transform> m_From;
    float m_FallDownDuration = 0.3f;      // seconds shared by all the blocks' growth
    float m_TimeForNextBlockFall = 1.0f;  // spacing factor between blocks
    Engine::Event<> OnAnimationComplete;

    Engine::Sequence PlayBlocksAnimation();
};

}  // namespace Maze
