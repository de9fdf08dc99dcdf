/*
 * Turns a grid size, a knob picture and a photo into piece images. DrawEdges settles which side of
 * each seam has the knob, BuildMask turns one piece's edges into an alpha mask in grid pixels, and
 * Cut maps that mask onto picture pixels through PieceBlockOf and ApplyMask. Neighbours are cut
 * separately and share no state, so they fit only because both follow the same rules for fill
 * order, knob position and rounding. A change to one side of such a rule needs the same change on
 * the other.
 */
#include "games/puzzle/PieceCutting.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace PuzzleCutting {

namespace {

constexpr float INV_255 = 1.0f / 255.0f;

// ceil(a / b) for b > 0 and any sign of a.
int64_t CeilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// One axis of a cut: `length` picture pixels share `cells` cells of CELL grid pixels. Picture pixel
// p shows grid pixel floor((p + 0.5) * grid / length), so every pixel has exactly one.
struct Axis {
    int64_t length, grid;
    // The half pixel is doubled away to stay in integers. With 100 pixels over 528 grid pixels,
    // pixel 49 shows 261 and pixel 50 shows 266.
    [[nodiscard]] int GridOf(int p) const { return static_cast<int>(((2 * static_cast<int64_t>(p) + 1) * grid) / (2 * length)); }
    // The first picture pixel whose grid pixel is at least g, within 0..length.
    [[nodiscard]] int FirstPixelOf(int64_t g) const {
        // GridOf solved for p: the smallest p with (2p + 1) * grid >= 2 * g * length. For g = 264,
        // length 100 and grid 528 that is 49.5 rounded up, so 50, the first pixel of the second
        // cell.
        const int64_t p = CeilDiv(2 * g * length - grid, 2 * grid);
        return static_cast<int>(std::clamp<int64_t>(p, 0, length));
    }
};

}  // namespace

std::vector<Edges> DrawEdges(int cols, int rows) {
    if (cols <= 0 || rows <= 0) return {};
    std::vector<Edges> edges(static_cast<size_t>(cols) * static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            Edges& e = edges[static_cast<size_t>(i * cols + j)];
            // Row-major order means the pieces above and to the left are already drawn, so their
            // edges are copied with the sign turned and not drawn again.
            e.top = i == 0 ? 0 : -edges[static_cast<size_t>((i - 1) * cols + j)].bottom;
            e.left = j == 0 ? 0 : -edges[static_cast<size_t>(i * cols + j - 1)].right;
            // A draw of -1 gives -1 and a draw of 0 gives 1, so an inner edge is never flat.
            e.bottom = i == rows - 1 ? 0 : Engine::Random::Range(-1, 1) * 2 + 1;
            e.right = j == cols - 1 ? 0 : Engine::Random::Range(-1, 1) * 2 + 1;
        }
    return edges;
}

std::vector<Engine::Color32> Rotate90(const std::vector<Engine::Color32>& pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return {};
    // R is `height` wide and `width` high.
    std::vector<Engine::Color32> rotated(pixels.size());
    // For a 3 x 2 picture, R(0, 0) is read from index 3, the start of P's upper row: the knob's
    // far end becomes the left column.
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < height; ++x)
            rotated[static_cast<size_t>(y * height + x)] = pixels[static_cast<size_t>((height - 1 - x) * width + y)];
    return rotated;
}

Knob MakeKnob(const Engine::Image& picture) {
    if (!picture.IsValid()) return {};
    // A knob 80 wide leaves (264 - 80) / 2 = 92 grid pixels on either side, so it may be at most
    // 92 high.
    if (picture.width > CELL || picture.height > (CELL - picture.width) / 2) {
        Engine::Log::Warning(fmt::format("Puzzle: a knob of {}x{} does not fit a cell of {}; pieces are cut straight",
                                         picture.width, picture.height, CELL));
        return {};
    }
    Knob knob{.width = picture.width, .height = picture.height, .pixels = picture.pixels, .rotated = {}};
    knob.rotated = Rotate90(knob.pixels, knob.width, knob.height);
    return knob;
}

Margins MarginsOf(const Edges& edges, int knobHeight) {
    // Holes lie inside the cell, so only a knob widens the mask.
    auto m = [knobHeight](int kind) { return kind == 1 ? knobHeight : 0; };
    return {.left = m(edges.left), .top = m(edges.top), .right = m(edges.right), .bottom = m(edges.bottom)};
}

void FillMask(int x0, int y0, int x1, int y1, int rowWidth, std::vector<float>& mask, const std::vector<Engine::Color32>& fill,
              int invertion, int negative) {
    const auto size = static_cast<int64_t>(mask.size());
    const auto count = static_cast<int64_t>(fill.size());
    int64_t a = invertion > 0 ? 0 : count - 1;
    const int64_t step = invertion > 0 ? 1 : -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int64_t index = static_cast<int64_t>(y) * rowWidth + x;
            // The test is on the flat index alone, so an x outside the row would land in a
            // neighbouring row; callers keep x within rowWidth.
            if (index < 0 || index >= size) continue;
            if (a < 0 || a >= count) return;
            const float alpha = static_cast<float>(fill[static_cast<size_t>(a)].a) * INV_255;
            float& v = mask[static_cast<size_t>(index)];
            // Where the knob's alpha is 0.25 the knob side gets 0.25 and the hole side 1 * (1 -
            // 0.25) = 0.75.
            v = negative < 0 ? v * (1.0f - alpha) : alpha;
            a += step;
        }
}

Mask BuildMask(const Edges& edges, const Knob& knob) {
    Mask mask;
    const int kw = knob.IsEmpty() ? 0 : knob.width, kh = knob.IsEmpty() ? 0 : knob.height;
    // Without a knob every edge is straight, whatever its kind.
    const Edges e = knob.IsEmpty() ? Edges{} : edges;
    mask.margins = MarginsOf(e, kh);
    const Margins& m = mask.margins;
    mask.width = CELL + m.left + m.right;
    mask.height = CELL + m.top + m.bottom;
    const int w = mask.width, h = mask.height;
    mask.values.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
    // The cell must be at 1 before the holes are cut, because a hole multiplies what is already
    // there.
    for (int y = m.bottom; y < m.bottom + CELL; ++y)
        std::fill_n(mask.values.begin() + static_cast<ptrdiff_t>(y) * w + m.left, CELL, 1.0f);
    if (knob.IsEmpty()) return mask;

    // Measured from the cell and not from the mask, so two neighbours with different margins still
    // put knob and hole at the same place on their seam.
    const int alongX = m.left + (CELL - kw) / 2;    // where a top or bottom knob starts along its edge
    const int alongY = m.bottom + (CELL - kw) / 2;  // where a left or right knob starts along its edge
    // With a hole there is no margin on that side, so the same rectangle falls inside the cell.
    if (e.top != 0) FillMask(alongX, h - kh, alongX + kw, h, w, mask.values, knob.pixels, e.top, e.top);
    // The sign is turned because a bottom edge is the other side of a top edge. A bottom knob (1)
    // is read backward, which turns it to point down, and the hole below it (top = -1) is read
    // backward too.
    if (e.bottom != 0) FillMask(alongX, 0, alongX + kw, kh, w, mask.values, knob.pixels, -e.bottom, e.bottom);
    if (e.left != 0) FillMask(0, alongY, kh, alongY + kw, w, mask.values, knob.rotated, e.left, e.left);
    if (e.right != 0) FillMask(w - kh, alongY, w, alongY + kw, w, mask.values, knob.rotated, -e.right, e.right);
    return mask;
}

PieceBlock PieceBlockOf(const Mask& mask, int column, int row, int cols, int rows, int pictureWidth, int pictureHeight) {
    PieceBlock block;
    if (cols <= 0 || rows <= 0 || pictureWidth <= 0 || pictureHeight <= 0 || mask.width <= 0 || mask.height <= 0) return block;
    const Axis ax{pictureWidth, static_cast<int64_t>(cols) * CELL};
    const Axis ay{pictureHeight, static_cast<int64_t>(rows) * CELL};
    // Grid pixels of the mask's lower-left corner, counted from the picture's lower-left corner.
    const int64_t gx0 = static_cast<int64_t>(column) * CELL - mask.margins.left;
    // Rows count from the top but picture pixels from the bottom: row 0 of 3 starts at grid pixel
    // 2 * 264 = 528, less the margin.
    const int64_t gy0 = static_cast<int64_t>(rows - 1 - row) * CELL - mask.margins.bottom;
    // The end is the first pixel past the mask, found with the same rounding as a start, so
    // adjoining ranges neither overlap nor leave a gap.
    const int x0 = ax.FirstPixelOf(gx0), x1 = ax.FirstPixelOf(gx0 + mask.width);
    const int y0 = ay.FirstPixelOf(gy0), y1 = ay.FirstPixelOf(gy0 + mask.height);
    block.rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    block.maskColumn.resize(static_cast<size_t>(block.rect.width));
    for (int c = 0; c < block.rect.width; ++c)
        block.maskColumn[static_cast<size_t>(c)] = std::clamp(static_cast<int>(ax.GridOf(x0 + c) - gx0), 0, mask.width - 1);
    block.maskRow.resize(static_cast<size_t>(block.rect.height));
    for (int r = 0; r < block.rect.height; ++r)
        block.maskRow[static_cast<size_t>(r)] = std::clamp(static_cast<int>(ay.GridOf(y0 + r) - gy0), 0, mask.height - 1);
    // Kept as a fraction: column 1 of 3 in a picture 100 wide starts at 33.33, though the block
    // starts on a whole pixel. Rounding here would shift pieces against the board.
    const double cellLeft = static_cast<double>(column) * pictureWidth / cols;
    const double cellTop = static_cast<double>(rows - row) * pictureHeight / rows;
    block.cellCorner = {static_cast<float>(cellLeft - x0), static_cast<float>(cellTop - y0)};
    return block;
}

void ApplyMask(std::vector<Engine::Color32>& pixels, const PieceBlock& block, const Mask& mask) {
    const int w = block.rect.width, h = block.rect.height;
    // A block that does not match the pixels leaves them unchanged.
    if (pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h) || block.maskRow.size() != static_cast<size_t>(h) ||
        block.maskColumn.size() != static_cast<size_t>(w))
        return;
    for (int r = 0; r < h; ++r) {
        const float* maskRow = mask.values.data() + static_cast<size_t>(block.maskRow[static_cast<size_t>(r)]) * mask.width;
        Engine::Color32* row = pixels.data() + static_cast<size_t>(r) * w;
        const int* columns = block.maskColumn.data();
        // Mask values are 0..1, so the product stays within a byte; +0.5 rounds.
        for (int c = 0; c < w; ++c) row[c].a = static_cast<uint8_t>(static_cast<float>(row[c].a) * maskRow[columns[c]] + 0.5f);
    }
}

CutPiece Cut(const Engine::Image& picture, const Mask& mask, int column, int row, int cols, int rows) {
    CutPiece out;
    if (!picture.IsValid()) return out;
    out.block = PieceBlockOf(mask, column, row, cols, rows, picture.width, picture.height);
    const Engine::RectInt r = out.block.rect;
    // An empty block returns with its rect filled in but both images empty.
    if (r.width <= 0 || r.height <= 0) return out;
    out.piece = Engine::Image(r.width, r.height);
    for (int y = 0; y < r.height; ++y) {
        const auto src = picture.Row(r.y + y).subspan(static_cast<size_t>(r.x), static_cast<size_t>(r.width));
        std::copy(src.begin(), src.end(), out.piece.Row(y).begin());
    }
    ApplyMask(out.piece.pixels, out.block, mask);
    // Opaque white, so after ApplyMask its alpha is the mask alone, while the piece also keeps the
    // picture's own alpha.
    out.silhouette = Engine::Image(r.width, r.height, {255, 255, 255, 255});
    ApplyMask(out.silhouette.pixels, out.block, mask);
    return out;
}

}  // namespace PuzzleCutting
