#pragma once
// The pixel work of the jigsaw, on the CPU and without scene objects, so the cutter, its tests and
// its bench share it.
//
// Index: edge kinds | the knob (Rotate90) | masks (FillMask, BuildMask) | cutting a piece out of
// the picture (PieceBlock, ApplyMask, CutPiece).
//
// The cutting grid: every cell of the picture is CELL (264) grid pixels wide and high, whatever its
// size in picture pixels. A piece's mask is its cell plus a margin of the knob's height on each
// edge that carries a knob. Images and masks count rows from the bottom.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Image.h"

namespace PuzzleCutting {

inline constexpr int CELL = 264;  // grid pixels of one cell side

// ---- Edge kinds ---------------------------------------------------------------------------------

// 0 flat (the picture's border), +1 a knob sticking out of this piece, -1 a hole cut into it.
struct Edges {
    int top = 0, bottom = 0, left = 0, right = 0;
    constexpr bool operator==(const Edges&) const = default;
};

// The edges of every piece of a cols x rows grid in row-major order (row 0 at the top): the border
// is flat, and each inner edge is a knob on one side and the matching hole on the other, drawn
// with even chance each way (two draws per inner piece: its bottom, then its right edge).
[[nodiscard]] std::vector<Edges> DrawEdges(int cols, int rows);

// ---- The knob -----------------------------------------------------------------------------------

// The picture turned a quarter: `pixels` is width x height; the result is height wide and width
// high with R(x, y) = P(y, height - 1 - x). The knob of a top edge (pointing up) becomes the knob
// of a left edge (pointing left). Pixels of the wrong count give an empty result.
[[nodiscard]] std::vector<Engine::Color32> Rotate90(const std::vector<Engine::Color32>& pixels, int width, int height);

// The knob as a cutter uses it: its pixels P (kw x kh, row 0 touching the piece, pointing up) and
// their quarter turn R (kh x kw). Only alpha counts.
struct Knob {
    int width = 0;   // kw, along the edge
    int height = 0;  // kh, how far it sticks out
    std::vector<Engine::Color32> pixels;
    std::vector<Engine::Color32> rotated;
    [[nodiscard]] bool IsEmpty() const { return width <= 0 || height <= 0; }
};
// A knob from a picture. A knob wider than a cell, or so tall that two holes of one piece would
// meet in a corner ((CELL - kw) / 2 < kh), cannot interlock: it is refused (empty, every edge is
// then cut straight).
[[nodiscard]] Knob MakeKnob(const Engine::Image& picture);

// ---- Masks --------------------------------------------------------------------------------------

// Margins in grid pixels: kh on each edge with a knob, else 0.
struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
};
[[nodiscard]] Margins MarginsOf(const Edges& edges, int knobHeight);

struct Mask {
    int width = 0, height = 0;  // grid pixels: CELL plus the margins
    Margins margins;
    std::vector<float> values;  // 0..1, index y * width + x, y = 0 at the bottom
};

// Walks y from y0 to y1 - 1 and, in each row, x from x0 to x1 - 1. For each index y * rowWidth + x
// inside the mask it takes the next fill pixel: from the first onward when `invertion` is positive,
// from the last backward otherwise; the pixel index moves only on indices inside the mask. With
// `negative` < 0 the mask value is multiplied by (1 - alpha), else it is set to alpha. Fill pixels
// run out safely: the walk stops when none is left.
void FillMask(int x0, int y0, int x1, int y1, int rowWidth, std::vector<float>& mask, const std::vector<Engine::Color32>& fill,
              int invertion, int negative);

// The mask of a piece with these edges: the cell at 1, knobs copied into the margins from the
// knob's alpha, holes cut into the cell where the neighbour's knob goes, each with the pixel order
// the neighbour used, so knob and hole add up to exactly one.
[[nodiscard]] Mask BuildMask(const Edges& edges, const Knob& knob);

// ---- Cutting ------------------------------------------------------------------------------------

// Where the piece at (column, row) of a cols x rows cut of a picture lies in picture pixels, and
// which grid pixel each of its picture columns and rows shows. Every picture pixel belongs to one
// grid pixel of the whole cut (its centre decides), so the pieces of a cut share the picture's
// pixels between them exactly: no pixel is shown twice or lost at a seam, whatever the picture's
// size. The block is clamped to the picture.
struct PieceBlock {
    Engine::RectInt rect;          // picture pixels, from the bottom left
    std::vector<int> maskColumn;   // for each column of the block, the mask's x
    std::vector<int> maskRow;      // for each row of the block, the mask's y
    Engine::Vector2 cellCorner{};  // the cell's top-left corner inside the block, picture pixels
};
[[nodiscard]] PieceBlock PieceBlockOf(const Mask& mask, int column, int row, int cols, int rows, int pictureWidth,
                                      int pictureHeight);

// Multiplies the alpha of every pixel of the block (`pixels`, block width x height, bottom row
// first) by the mask value its column and row show.
void ApplyMask(std::vector<Engine::Color32>& pixels, const PieceBlock& block, const Mask& mask);

struct CutPiece {
    Engine::Image piece;       // the picture's pixels with alpha times the mask
    Engine::Image silhouette;  // white, alpha = the mask
    PieceBlock block;
};
// Cuts the piece at (column, row) of a cols x rows cut out of `picture` with `mask`.
[[nodiscard]] CutPiece Cut(const Engine::Image& picture, const Mask& mask, int column, int row, int cols, int rows);

}  // namespace PuzzleCutting
