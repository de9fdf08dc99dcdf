// The jigsaw's pixel work: edges that interlock, the knob's quarter turn, mask sizes and fills,
// and the strongest check: the pieces of a cut, put back in picture space, cover every pixel of
// the picture exactly once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "games/puzzle/PieceCutting.h"
#include "support/EngineTest.h"

using namespace PuzzleCutting;
using Engine::Color32;

namespace {

// A knob like the game's: a neck and a round head, with soft (fractional) edges so any misplaced
// pixel shows in the sums.
Engine::Image SoftKnob(int kw = 100, int kh = 70) {
    Engine::Image img(kw, kh);
    // Off-centre, so a knob mirrored the wrong way shows too.
    const float cx = kw * 0.56f, cy = kh * 0.6f, r = kh * 0.38f;
    for (int y = 0; y < kh; ++y)
        for (int x = 0; x < kw; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float head = std::hypot(px - cx, py - cy) - r;
            const float neck = std::max(std::abs(px - cx) - kw * 0.18f, py - cy);
            const float d = std::min(head, neck);
            const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            img.At(x, y) = {200, 100, 50, static_cast<uint8_t>(std::lround(a * 255))};
        }
    return img;
}

class Cutting : public ZelqTest::EngineTest {};

}  // namespace

TEST_F(Cutting, InnerEdgesInterlockAndTheBorderIsFlatForEverySize) {
    for (int cols = 1; cols <= 6; ++cols)
        for (int rows = 1; rows <= 6; ++rows)
            for (uint32_t seed = 1; seed <= 20; ++seed) {
                Engine::Random::InitState(seed);
                const auto e = DrawEdges(cols, rows);
                ASSERT_EQ(e.size(), static_cast<size_t>(cols * rows));
                const std::string where = std::to_string(cols) + "x" + std::to_string(rows) + " seed " + std::to_string(seed);
                for (int i = 0; i < rows; ++i)
                    for (int j = 0; j < cols; ++j) {
                        const Edges& p = e[static_cast<size_t>(i * cols + j)];
                        EXPECT_EQ(p.top == 0, i == 0) << where;
                        EXPECT_EQ(p.bottom == 0, i == rows - 1) << where;
                        EXPECT_EQ(p.left == 0, j == 0) << where;
                        EXPECT_EQ(p.right == 0, j == cols - 1) << where;
                        for (int k : {p.top, p.bottom, p.left, p.right}) EXPECT_TRUE(k == -1 || k == 0 || k == 1) << where;
                        if (i > 0) {
                            EXPECT_EQ(p.top, -e[static_cast<size_t>((i - 1) * cols + j)].bottom) << where;
                        }
                        if (j > 0) {
                            EXPECT_EQ(p.left, -e[static_cast<size_t>(i * cols + j - 1)].right) << where;
                        }
                        // No outer edge carries a knob or a margin.
                        const Margins m = MarginsOf(p, 70);
                        if (i == 0) {
                            EXPECT_EQ(m.top, 0);
                        }
                        if (j == 0) {
                            EXPECT_EQ(m.left, 0);
                        }
                    }
            }
}

TEST_F(Cutting, InnerEdgesGoBothWaysWithTwoDrawsForEachInnerEdge) {
    Engine::Random::InitState(7);
    int knobs = 0, holes = 0;
    for (int n = 0; n < 200; ++n) {
        const auto e = DrawEdges(2, 2);
        knobs += e[0].right == 1, holes += e[0].right == -1;
    }
    EXPECT_GT(knobs, 60);
    EXPECT_GT(holes, 60);
    Engine::Random::InitState(7);
    (void)DrawEdges(4, 3);
    // Every piece draws its bottom unless in the last row and its right unless in the last column.
    EXPECT_EQ(Engine::Random::DrawCount(), static_cast<uint64_t>(4 * 2 + 3 * 3));
}

TEST_F(Cutting, Rotate90TurnsTheTopKnobIntoTheLeftKnob) {
    // P is 3 wide and 2 high; each pixel's red is its index.
    std::vector<Color32> p;
    for (uint8_t i = 0; i < 6; ++i) p.push_back({i, 0, 0, 255});
    const auto r = Rotate90(p, 3, 2);
    ASSERT_EQ(r.size(), 6u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(r[static_cast<size_t>(y * 2 + x)], p[static_cast<size_t>((2 - 1 - x) * 3 + y)]);
    // The top row of P (its tip) becomes the left column of R.
    EXPECT_EQ(r[0].r, 3);
    EXPECT_TRUE(Rotate90(p, 4, 2).empty()) << "a wrong pixel count gives nothing";
}

TEST_F(Cutting, MasksGrowByTheKnobHeightOnEachKnobEdge) {
    const Knob knob = MakeKnob(SoftKnob(100, 70));
    ASSERT_FALSE(knob.IsEmpty());
    struct Case {
        Edges e;
        int w, h;
        Margins m;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 264, 264, {0, 0, 0, 0}},     {{1, 0, 0, 0}, 264, 334, {0, 70, 0, 0}},
        {{0, 1, 0, 0}, 264, 334, {0, 0, 0, 70}},    {{0, 0, 1, 0}, 334, 264, {70, 0, 0, 0}},
        {{0, 0, 0, 1}, 334, 264, {0, 0, 70, 0}},    {{-1, -1, -1, -1}, 264, 264, {0, 0, 0, 0}},
        {{1, 1, 1, 1}, 404, 404, {70, 70, 70, 70}}, {{-1, 1, 1, -1}, 334, 334, {70, 0, 0, 70}},
    };
    for (const Case& c : cases) {
        const Mask m = BuildMask(c.e, knob);
        EXPECT_EQ(m.width, c.w);
        EXPECT_EQ(m.height, c.h);
        EXPECT_EQ(m.margins.left, c.m.left);
        EXPECT_EQ(m.margins.top, c.m.top);
        EXPECT_EQ(m.margins.right, c.m.right);
        EXPECT_EQ(m.margins.bottom, c.m.bottom);
        EXPECT_EQ(m.values.size(), static_cast<size_t>(c.w * c.h));
    }
}

TEST_F(Cutting, FillMaskWalksTheFillForwardOrBackAndSetsOrCuts) {
    // A 4 x 2 mask; the fill is 2 x 2 with alphas 0, 85, 170, 255 (0, 1/3, 2/3, 1).
    const std::vector<Color32> fill{{0, 0, 0, 0}, {0, 0, 0, 85}, {0, 0, 0, 170}, {0, 0, 0, 255}};
    std::vector<float> mask(8, 0.5f);
    FillMask(1, 0, 3, 2, 4, mask, fill, 1, 1);  // forward, set
    EXPECT_FLOAT_EQ(mask[1], 0.0f);
    EXPECT_FLOAT_EQ(mask[2], 1.0f / 3);
    EXPECT_FLOAT_EQ(mask[5], 2.0f / 3);
    EXPECT_FLOAT_EQ(mask[6], 1.0f);
    EXPECT_FLOAT_EQ(mask[0], 0.5f) << "outside the region";
    std::vector<float> cut(8, 1.0f);
    FillMask(1, 0, 3, 2, 4, cut, fill, -1, -1);  // backward, multiply by 1 - alpha
    EXPECT_FLOAT_EQ(cut[1], 0.0f);
    EXPECT_FLOAT_EQ(cut[2], 1.0f - 2.0f / 3);
    EXPECT_FLOAT_EQ(cut[5], 1.0f - 1.0f / 3);
    EXPECT_FLOAT_EQ(cut[6], 1.0f);
    // Indices outside the mask are skipped without using up fill pixels; a fill that runs out stops.
    std::vector<float> edge(8, 0.0f);
    FillMask(2, -1, 4, 1, 4, edge, fill, 1, 1);
    EXPECT_FLOAT_EQ(edge[2], 0.0f);
    EXPECT_FLOAT_EQ(edge[3], 1.0f / 3);
    std::vector<float> small(8, 0.0f);
    FillMask(0, 0, 4, 2, 4, small, fill, 1, 1);  // eight places, four fill pixels
    EXPECT_FLOAT_EQ(small[3], 1.0f);
    EXPECT_FLOAT_EQ(small[4], 0.0f);
}

TEST_F(Cutting, AKnobThatCannotInterlockIsRefusedAndPiecesAreCutStraight) {
    EXPECT_TRUE(MakeKnob(SoftKnob(300, 10)).IsEmpty()) << "wider than a cell";
    EXPECT_TRUE(MakeKnob(SoftKnob(200, 40)).IsEmpty()) << "two holes would meet in a corner";
    EXPECT_TRUE(Logs().Contains("Puzzle: a knob of 200x40 does not fit a cell of 264; pieces are cut straight"));
    EXPECT_TRUE(MakeKnob(Engine::Image{}).IsEmpty());
    const Mask m = BuildMask({1, -1, 1, -1}, Knob{});
    EXPECT_EQ(m.width, CELL);
    EXPECT_EQ(m.height, CELL);
    for (float v : m.values) ASSERT_EQ(v, 1.0f);
}

// All piece masks, put back where their blocks lie in the picture, add up to exactly one at every
// pixel: knob alpha and the neighbour's hole line up, and seams neither overlap nor leave gaps,
// whatever the picture's size.
TEST_F(Cutting, ThePiecesOfACutCoverEveryPixelOfThePictureExactlyOnce) {
    const Knob knob = MakeKnob(SoftKnob());
    ASSERT_FALSE(knob.IsEmpty());
    struct Case {
        int cols, rows, width, height;
    };
    const Case cases[] = {{2, 2, 528, 528}, {3, 3, 792, 792}, {4, 4, 1056, 1056}, {4, 4, 1920, 1080},
                          {2, 2, 960, 720}, {3, 3, 640, 480}, {4, 4, 777, 555},   {3, 2, 301, 199},
                          {4, 4, 40, 30},   {1, 1, 100, 100}, {5, 3, 1234, 987}};
    for (const Case& c : cases) {
        Engine::Random::InitState(static_cast<uint32_t>(c.width * 7 + c.rows));
        Engine::Image picture(c.width, c.height, {10, 200, 30, 255});
        const auto edges = DrawEdges(c.cols, c.rows);
        std::vector<int> sum(static_cast<size_t>(c.width) * static_cast<size_t>(c.height), 0);
        for (int i = 0; i < c.rows; ++i)
            for (int j = 0; j < c.cols; ++j) {
                const Mask mask = BuildMask(edges[static_cast<size_t>(i * c.cols + j)], knob);
                const CutPiece piece = Cut(picture, mask, j, i, c.cols, c.rows);
                const Engine::RectInt r = piece.block.rect;
                ASSERT_GE(r.x, 0);
                ASSERT_GE(r.y, 0);
                ASSERT_LE(r.x + r.width, c.width);
                ASSERT_LE(r.y + r.height, c.height);
                ASSERT_EQ(piece.silhouette.width, r.width);
                ASSERT_EQ(piece.piece.height, r.height);
                for (int y = 0; y < r.height; ++y)
                    for (int x = 0; x < r.width; ++x) {
                        sum[static_cast<size_t>((r.y + y) * c.width + r.x + x)] += piece.silhouette.At(x, y).a;
                        const Color32 p = piece.piece.At(x, y);
                        ASSERT_EQ(p.a, piece.silhouette.At(x, y).a) << "an opaque picture keeps the mask as alpha";
                        if (p.a) {
                            ASSERT_EQ(p.g, 200) << "the piece shows the picture";
                        }
                    }
            }
        int wrong = 0;
        for (int v : sum) wrong += v != 255;
        EXPECT_EQ(wrong, 0) << c.cols << "x" << c.rows << " of " << c.width << "x" << c.height;
    }
}

TEST_F(Cutting, ACellCornerIsWhereTheCellStartsInsideItsBlock) {
    const Knob knob = MakeKnob(SoftKnob());
    // A piece with a left and a top knob in the middle of a 3 x 3 cut of a 792 x 792 picture: one
    // picture pixel per grid pixel.
    const Mask mask = BuildMask({1, -1, 1, -1}, knob);
    const PieceBlock b = PieceBlockOf(mask, 1, 1, 3, 3, 792, 792);
    EXPECT_EQ(b.rect, (Engine::RectInt{264 - 70, 264, 334, 334}));
    EXPECT_FLOAT_EQ(b.cellCorner.x, 70);
    EXPECT_FLOAT_EQ(b.cellCorner.y, 264);
    // Twice the pixels: the block doubles, the corner too.
    const PieceBlock big = PieceBlockOf(mask, 1, 1, 3, 3, 1584, 1584);
    EXPECT_EQ(big.rect, (Engine::RectInt{2 * 194, 2 * 264, 668, 668}));
    EXPECT_FLOAT_EQ(big.cellCorner.x, 140);
    EXPECT_EQ(big.maskColumn[0], 0);
    EXPECT_EQ(big.maskColumn[1], 0);
    EXPECT_EQ(big.maskColumn[667], 333);
}
