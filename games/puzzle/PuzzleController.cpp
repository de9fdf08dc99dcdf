/*
 * Builds the scene side of the jigsaw from the arrays PieceCutting produces. InitPuzzle sets up
 * the board, draws the edges once for the whole grid, then makes, places and textures one piece at
 * a time. It ends by handing the list to the game and starting it, so a call from the game returns
 * only after the first pieces are dealt. ShowFinalPicture uses the board again once play is over.
 */
#include "games/puzzle/PuzzleController.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "games/puzzle/GrayscaleSprite.h"
#include "games/puzzle/PuzzleGameCore.h"
#include "games/puzzle/PuzzlePart.h"

namespace {

PuzzlePart* MakePiece(const PuzzlePart* prefab, Engine::Transform* parent) {
    if (!prefab) return nullptr;
    Engine::GameObject* go = Engine::Instantiate(prefab->gameObject(), parent);
    if (!go) return nullptr;
    // The template is kept inactive, so its copy has to be switched on.
    go->SetActive(true);
    return go->GetComponent<PuzzlePart>();
}

}  // namespace

void PuzzleController::InitPuzzle(int partsCountX, int partsCountY, std::shared_ptr<Engine::Texture2D> texture) {
    // Checked before anything in the scene changes, so a refused call leaves the earlier board and
    // pieces as they were.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        Engine::Log::Error("Puzzle: no picture to cut");
        return;
    }
    if (partsCountX <= 0 || partsCountY <= 0) {
        Engine::Log::Error(fmt::format("Puzzle: cannot cut a picture into {}x{} pieces", partsCountX, partsCountY));
        return;
    }
    m_mainPicture = texture;
    auto* board = m_mainPictureSP.Get();
    if (board) {
        const Engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        auto sprite = Engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, m_PixelsPerUnit);
        sprite->name = "Board";
        board->SetSprite(sprite);
        // Applies the grey to the new sprite now and not at the next LateUpdate.
        if (auto* grey = board->GetComponent<GrayscaleSprite>()) grey->Refresh();
    }
    // Without a knob picture the knob is empty and the pieces come out as plain rectangles.
    const PuzzleCutting::Knob knob = m_subElement ? PuzzleCutting::MakeKnob(m_subElement->image()) : PuzzleCutting::Knob{};

    // The board in this component's units: its sprite size times its scale.
    const Engine::Vector3 boardScale = board ? board->transform()->localScale() : Engine::Vector3{1, 1, 1};
    // A picture 1000 pixels wide at 100 pixels per unit and a board scale of 0.6 gives W = 6.
    // m_PixelsPerUnit must not be 0.
    const float W = static_cast<float>(texture->width()) / m_PixelsPerUnit * boardScale.x;
    const float H = static_cast<float>(texture->height()) / m_PixelsPerUnit * boardScale.y;
    const int cols = partsCountX, rows = partsCountY;
    // Drawn for the whole grid before any piece exists, since an edge must be the opposite of its
    // neighbour's.
    const auto edges = PuzzleCutting::DrawEdges(cols, rows);
    const Engine::Image& picture = texture->image();

    for (auto& old : m_puzzleParts)
        if (old) Engine::Destroy(old->gameObject());
    m_puzzleParts.clear();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const int k = i * cols + j;
            PuzzlePart* piece = MakePiece(m_puzzlePartPrefab.Get(), transform());
            if (!piece) {
                Engine::Log::Error("Puzzle: no piece template");
                // Leaves before the hand-over at the end, so the game is not started.
                return;
            }
            piece->gameObject()->SetName(fmt::format("PuzzlePart {}", k));
            auto* helperObject = Engine::GameObject::Create("PuzzlePartHelper", transform());
            auto* helper = helperObject->AddComponent<Engine::SpriteRenderer>();
            helper->sortingOrder = HELPER_SORTING_ORDER;
            // Alpha 0: the silhouette is there but cannot be seen at first.
            helper->color = {1, 1, 1, 0};
            piece->Helper = helper;
            helperObject->transform()->SetLocalScale(piece->transform()->localScale());

            // The board is centred on the origin, with y going up while rows go down. For W = 6, H
            // = 4 and a 3 x 2 cut, the piece at j = 1, i = 1 has its corner at (-1, 0).
            const Engine::Vector3 corner{-W / 2 + static_cast<float>(j) * W / static_cast<float>(cols),
                                         H / 2 - static_cast<float>(i) * H / static_cast<float>(rows), 0};
            piece->transform()->SetLocalPosition(corner);
            helperObject->transform()->SetLocalPosition(corner);
            piece->SetPuzzleRightPosition();

            const PuzzleCutting::Edges& e = edges[static_cast<size_t>(k)];
            // Edges and knob go in before ExtractFromImage, which reads the piece's mask.
            piece->InitPuzzlePart(e.top, e.bottom, e.left, e.right, knob);
            piece->PixelsPerUnit = m_PixelsPerUnit;
            std::shared_ptr<Engine::Texture2D> silhouette;
            // This call also sets PictureRect and Pivot, which the collider below is computed
            // from, so it must stay ahead of that.
            piece->SetPieceTexture(ExtractFromImage(picture, *piece, j, i, cols, rows, silhouette));
            piece->SetTexture(nullptr, false);
            piece->SetTexture(silhouette, true);

            // The collider covers the sprite: its size about the pivot, in the piece's own units.
            const Engine::RectInt block = piece->PictureRect;
            auto* box = piece->gameObject()->AddComponent<Engine::BoxCollider2D>();
            const Engine::Vector2 size{static_cast<float>(block.width) / m_PixelsPerUnit,
                                       static_cast<float>(block.height) / m_PixelsPerUnit};
            box->size = size;
            // A piece without knobs has its pivot at (0, 1), so the box centre lies half a width
            // to the right of the corner and half a height below it.
            box->offset = {(0.5f - piece->Pivot.x) * size.x, (0.5f - piece->Pivot.y) * size.y};
            piece->transform()->SetLocalPosition(corner);
            m_puzzleParts.emplace_back(piece);
        }

    // Every piece measures its drag offset from one piece without side knobs, so all ride alike.
    for (auto& ref : m_puzzleParts)
        if (ref && ref->Left() <= 0 && ref->Right() <= 0) {
            // Every row has such a piece: going right, a knob on one piece's right edge is a hole
            // in the next one's left, and the last piece's right edge is flat.
            for (auto& other : m_puzzleParts)
                if (other) other->SetDefaultPartSize(ref.Get());
            break;
        }
    if (auto* game = m_PuzzleGameCore.Get()) {
        // The list must be filled first, because StartGame shuffles it and deals from it.
        game->AddPuzzlePartsToList(m_puzzleParts);
        game->StartGame();
    }
}

std::shared_ptr<Engine::Texture2D> PuzzleController::ExtractFromImage(const Engine::Image& image, PuzzlePart& piece, int x, int y,
                                                                      int cols, int rows,
                                                                      std::shared_ptr<Engine::Texture2D>& silhouetteTexture) {
    PuzzleCutting::CutPiece cut = PuzzleCutting::Cut(image, piece.Mask(), x, y, cols, rows);
    piece.PictureRect = cut.block.rect;
    // At least 1, so an empty block does not divide by zero.
    const float w = static_cast<float>(std::max(1, cut.block.rect.width));
    const float h = static_cast<float>(std::max(1, cut.block.rect.height));
    // The pivot is the cell's corner as a fraction of the block, which puts the cell and not the
    // knob at the piece's position. A corner at (25, 100) in a block of 125 x 100 gives (0.2, 1).
    piece.Pivot = {cut.block.cellCorner.x / w, cut.block.cellCorner.y / h};
    silhouetteTexture = Engine::Texture2D::Create(std::move(cut.silhouette));
    return Engine::Texture2D::Create(std::move(cut.piece));
}

Engine::Sequence PuzzleController::ShowFinalPicture(std::function<void()> onComplete) {
    auto* board = m_mainPictureSP.Get();
    auto sequence = Engine::Sequence::Create();
    if (!board) {
        // The callback runs even without a board, so a caller waiting for it is not left hanging.
        sequence.AppendCallback([onComplete] {
            if (onComplete) onComplete();
        });
        return sequence;
    }
    board->sortingOrder = FINAL_SORTING_ORDER;
    if (auto* grey = board->GetComponent<GrayscaleSprite>()) {
        // The amount goes to 0 before Refresh, which then puts the colour picture back.
        grey->material.SetFloat(GrayscaleSprite::GRAYSCALE_AMOUNT, 0.0f);
        grey->Refresh();
    }
    // Read before the tween starts, so the bounce ends at the scale it began with: 0.5 grows to
    // 0.56 and returns to 0.5. The x scale is used for all three axes.
    const float s = board->transform()->localScale().x;
    sequence.Append(Engine::Tween::Scale(board->transform(), {.to = {1.12f * s, 1.12f * s, 1.12f * s}, .duration = 0.35f}))
        .Append(Engine::Tween::Scale(board->transform(), {.to = {s, s, s}, .duration = 0.35f}))
        .AppendCallback([onComplete] {
            if (onComplete) onComplete();
        });
    return sequence;
}
