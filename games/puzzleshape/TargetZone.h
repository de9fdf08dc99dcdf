#pragma once
// One place of a shape-puzzle picture: a trigger collider on the same object marks where a shape
// of the right form settles.
#include "engine/core/Component.h"

namespace PuzzleShape {

class TargetZone : public Engine::Component {
public:
    bool IsCollected = false;  // a shape sits here (or is on its way here)
};

}  // namespace PuzzleShape
