#pragma once
// The cutter of the jigsaw scene: shows the whole picture as the (grey) board, cuts it into a grid
// of interlocking pieces with their silhouettes, lays each piece and silhouette at its home, and
// hands the pieces to the game. One per scene.
//
// Pieces line up with the board: they are made at the template's scale and the same pixels per
// unit as the board. Each piece's position is the top-left corner of its cell.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "games/puzzle/PieceCutting.h"

namespace Engine {
class SpriteRenderer;
class Texture2D;
struct Image;
}  // namespace Engine

class PuzzleGameCore;
class PuzzlePart;

class PuzzleController : public Engine::Component {
public:
    static constexpr int FINAL_SORTING_ORDER = 110;  // the board over every piece at the end
    static constexpr int HELPER_SORTING_ORDER = -5;  // silhouettes: over the board, under the pieces

    // ---- Scene data ----
    Engine::Ref<Engine::SpriteRenderer> m_mainPictureSP;  // the board; a GrayscaleSprite beside it greys it
    Engine::Ref<PuzzlePart> m_puzzlePartPrefab;           // the piece template (kept inactive)
    std::shared_ptr<Engine::Texture2D> m_subElement;      // the knob of a top edge; only alpha counts
    float m_PixelsPerUnit = 100;                          // of the board and the pieces
    Engine::Ref<::PuzzleGameCore> m_PuzzleGameCore;       // set by the game when it starts

    // ---- State ----
    std::shared_ptr<Engine::Texture2D> m_mainPicture;
    std::vector<Engine::Ref<PuzzlePart>> m_puzzleParts;  // row-major, row 0 at the top

    // Cuts `texture` into partsCountX columns and partsCountY rows, hands the pieces to the game and
    // starts it. A missing picture or an empty grid is logged and cuts nothing.
    void InitPuzzle(int partsCountX, int partsCountY, std::shared_ptr<Engine::Texture2D> texture);
    // The board in full colour over everything, a little bounce, then `onComplete` (when given).
    Engine::Sequence ShowFinalPicture(std::function<void()> onComplete);

    // Cutting steps.
    [[nodiscard]] static std::vector<Engine::Color32> Rotate90(const std::vector<Engine::Color32>& colours, int width,
                                                               int height) {
        return PuzzleCutting::Rotate90(colours, width, height);
    }
    // The piece texture of the piece at (x column, y row) of a cols x rows cut, and its silhouette.
    // The block read from the picture is clamped to it.
    std::shared_ptr<Engine::Texture2D> ExtractFromImage(const Engine::Image& image, PuzzlePart& piece, int x, int y, int cols,
                                                        int rows, std::shared_ptr<Engine::Texture2D>& silhouetteTexture);
};
