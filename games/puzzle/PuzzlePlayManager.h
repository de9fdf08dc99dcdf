#pragma once
// What the jigsaw menu hands to the jigsaw scene: the picture to cut, its voice and the grid size.
// Class-wide only; nothing is handed over until the menu first does.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace Engine {
class Texture2D;
}

class PuzzlePlayManager {
public:
    PuzzlePlayManager() = delete;  // class-wide fields only

    // The picture to cut; none at program start (the scene then cuts its own picture).
    static std::shared_ptr<Engine::Texture2D>& ImageForPuzzles();
    // x columns, y rows; (2, 2) at program start.
    static Engine::Vector2Int& Size();
    // The picture's voice name; empty at program start.
    static std::string& Voice();
};
