/*
 * Checks how a stroke's points are spaced, measured, pooled and coloured, and how finished
 * gestures are undone. The stroke tests work on a BrushContext built by hand: FilterBody prepares
 * the points, the test marks dabs as drawn in place of a renderer, and FilterFinalizer cuts the
 * list down for the next sample. The undo tests paint squares straight into a texture, and their
 * Gesture helper keeps the order of snapshot, paint, snapshot and history entry that undoing
 * depends on. It also records the pixels after each gesture, which is what the canvas is compared
 * with after an undo or redo.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "colouring/engine/tools/filters/Interpolators.h"
#include "colouring/engine/tools/filters/RenderSwatch.h"
#include "colouring/engine/undo/UndoManager.h"
#include "engine/core/GameObject.h"
#include "engine/raster/Rasterizer.h"
#include "support/EngineTest.h"

namespace {
using namespace Chromix;
using namespace Chromix::Tools;

class Strokes : public ZelqTest::EngineTest {};

TEST_F(Strokes, LinearInterpolatorSpacesFromTheLastAppliedPoint) {
    BrushContext ctx(nullptr, nullptr, nullptr);
    // The anchor stands for the last dab of an earlier segment: already on the canvas and not a
    // base point, so spacing is measured from it.
    PointIt anchor = BrushContext::GetPointNode(ctx.Points);
    anchor->Position = {0, 0};
    anchor->Status = PointStatus::CopiedToCanvas;
    PointIt base = BrushContext::GetPointNode(ctx.Points);
    base->Position = {23, 0};
    base->IsBasePoint = true;
    base->basePointId = 1;
    Filters::Interpolators::LinearInterpolator interp;
    interp.Spacing.Value = 5;
    ASSERT_TRUE(interp.FilterBody(ctx));
    std::vector<float> xs;
    for (const auto& p : ctx.Points) xs.push_back(p.Position.x);
    ASSERT_EQ(xs.size(), 6u);
    // Dabs fall every 5 from the anchor, and the base point at 23 stays last without being moved
    // onto the grid.
    const float expected[] = {0, 5, 10, 15, 20, 23};
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-4f) << i;
    // After the chain, the finalizer keeps the newest applied clone and the base point.
    for (auto& p : ctx.Points)
        if (!p.IsBasePoint) p.Status = PointStatus::CopiedToCanvas;
    // The dab at 20 has to survive because the next segment is spaced from it: its first dab
    // belongs at 25, not at 28 as it would if counting began again at the base point.
    interp.FilterFinalizer(ctx);
    ASSERT_EQ(ctx.Points.size(), 2u);
    EXPECT_NEAR(ctx.Points.front().Position.x, 20, 1e-4f);
    EXPECT_TRUE(ctx.Points.back().IsBasePoint);
}

TEST_F(Strokes, LinearInterpolatorKeepsItsSpacingAlongAVeryLongSegment) {
    constexpr float LENGTH = 100000;
    BrushContext ctx(nullptr, nullptr, nullptr);
    PointIt anchor = BrushContext::GetPointNode(ctx.Points);
    anchor->Status = PointStatus::CopiedToCanvas;
    PointIt base = BrushContext::GetPointNode(ctx.Points);
    base->Position = {LENGTH, 0};
    base->IsBasePoint = true;
    base->basePointId = 1;
    Filters::Interpolators::LinearInterpolator interp;
    interp.Spacing.Value = 1;
    ASSERT_TRUE(interp.FilterBody(ctx));
    // The last swatch falls on 100000, the same place as the base point, and both stay in the
    // list, which makes 100002.
    ASSERT_EQ(ctx.Points.size(), static_cast<size_t>(LENGTH) + 2);  // anchor, one swatch per unit, base
    int i = 1, off = 0;                                             // the first swatch lies one spacing past the anchor
    // Floats near 100000 are 1/128 apart, so 0.02 leaves room for a couple of rounding steps but
    // not for an error that grows with the distance.
    for (auto it = std::next(ctx.Points.begin()); std::next(it) != ctx.Points.end(); ++it, ++i)
        off += std::fabs(it->Position.x - static_cast<float>(i)) > 0.02f;
    EXPECT_EQ(off, 0) << "swatches drifted from their spacing";
}

TEST_F(Strokes, SpacingOfZeroIsRefusedWithAnError) {
    BrushContext ctx(nullptr, nullptr, nullptr);
    // A base point is present, so the refusal comes from the spacing and not from an empty list.
    BrushContext::GetPointNode(ctx.Points)->IsBasePoint = true;
    Filters::Interpolators::LinearInterpolator interp;
    interp.Spacing.Value = 0;
    EXPECT_FALSE(interp.FilterBody(ctx));
    EXPECT_TRUE(Logs().Contains("Spacing must be greater than 0 (setup on canvas)"));
}

TEST_F(Strokes, VelocityUsesTheShorterOfTheStepAndAFiftiethAndNeverDividesByZero) {
    BrushContext ctx(nullptr, nullptr, nullptr);
    ctx.ResetBrushContext();
    ctx.AddPoint({0, 0}, {0, 0});
    EXPECT_EQ(ctx.Points.back().Velocity, 0);  // the first point
    StepFrames(1, 0.2f);
    ctx.AddPoint({10, 0}, {10, 0});
    // 200 is what 10 units over 0.05 s come to; dividing by the 0.2 s of the frame would give 50.
    EXPECT_NEAR(ctx.Points.back().Velocity, 200, 1e-3f);
    // No frame is stepped before this point, so no time has passed since the last one; a plain
    // division would give infinity here and NaN for the unmoved point below.
    ctx.AddPoint({20, 0}, {20, 0});  // same instant
    EXPECT_TRUE(std::isfinite(ctx.Points.back().Velocity));
    EXPECT_NEAR(ctx.Points.back().Velocity, 200, 1e-3f);
    ctx.AddPoint({20, 0}, {20, 0});  // same instant, same place
    EXPECT_EQ(ctx.Points.back().Velocity, 0);
}

TEST_F(Strokes, PoolReusesNodes) {
    {
        // The inner scope matters: the context has to be destroyed so that its ten nodes go back
        // to the pool. While it lived, the second context would need new ones.
        BrushContext ctx(nullptr, nullptr, nullptr);
        for (int i = 0; i < 10; ++i) ctx.AddPoint({static_cast<float>(i), 0}, {});
    }
    const size_t made = BrushContext::PointsMade();
    BrushContext again(nullptr, nullptr, nullptr);
    for (int i = 0; i < 10; ++i) again.AddPoint({static_cast<float>(i), 0}, {});
    EXPECT_EQ(BrushContext::PointsMade(), made);
}

TEST_F(Strokes, BucketPointSharesTheToolColour) {
    auto* obj = Engine::GameObject::Create("Tool");
    auto* tool = obj->AddComponent<LineConfig>();
    BrushContext ctx(nullptr, tool, nullptr);
    Filters::FloodFillFilter fill;
    ctx.AddPoint({1, 1}, {});
    ctx.IsLastPointInLine = false;
    // Before the last point of the line the filter declines and also empties the list, so a bucket
    // drag leaves nothing to paint until the finger lifts.
    EXPECT_FALSE(fill.FilterBody(ctx));
    EXPECT_TRUE(ctx.Points.empty());
    ctx.AddPoint({1, 1}, {});
    ctx.IsLastPointInLine = true;
    EXPECT_TRUE(fill.FilterBody(ctx));
    ASSERT_EQ(ctx.Points.size(), 1u);
    // Compares the colour objects themselves, not their values: the point refers to the tool's own
    // colour.
    EXPECT_EQ(ctx.Points.front().Color, tool->Color());
    EXPECT_EQ(ctx.Points.front().Status, PointStatus::ReadyToApply);
    ctx.Reset();  // releasing the point must not change the tool's colour
    EXPECT_EQ(tool->Color()->Color(), Engine::Color::white());
}

TEST_F(Strokes, MaterialCacheKeepsFiveAndKeysDoNotCollide) {
    std::vector<Engine::Raster::MaterialPtr> materials;
    for (int i = 0; i < 6; ++i) materials.push_back(std::make_shared<Engine::Raster::Material>());
    auto* obj = Engine::GameObject::Create("Tool");
    auto* tool = obj->AddComponent<LineConfig>();
    BrushContext ctx(nullptr, tool, nullptr);
    auto first = Utils::MaterialCache::GetCachedMaterial(ctx, *materials[0], nullptr);
    std::weak_ptr<Engine::Raster::Material> firstWeak = first;
    EXPECT_EQ(Utils::MaterialCache::GetCachedMaterial(ctx, *materials[0], nullptr), first);
    // The test's own reference has to go, or the weak pointer could not show that the cache has
    // let go of the copy.
    first.reset();
    // Five more sources after the first make six, one over the limit, so the oldest entry is
    // pushed out.
    for (int i = 1; i < 6; ++i) (void)Utils::MaterialCache::GetCachedMaterial(ctx, *materials[static_cast<size_t>(i)], nullptr);
    EXPECT_EQ(Utils::MaterialCache::Count(), 5u);
    EXPECT_TRUE(firstWeak.expired());  // the evicted copy is freed
    // A source whose copy was evicted can still be asked for again and gets a material.
    EXPECT_NE(Utils::MaterialCache::GetCachedMaterial(ctx, *materials[0], nullptr).get(), nullptr);
}

// --- the undo ring --------------------------------------------------------------------------------
class UndoRing : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = std::make_shared<Engine::Raster::Texture>(256, 128, Engine::Color32{0, 0, 0, 255});
        pool = Engine::GameObject::Create("Pool")->AddComponent<Canvas::SnapshotPool>();
        pool->Init(10, canvas);
        undo = std::make_unique<Canvas::UndoManager>(pool);
    }
    // One gesture: a square of a grey level `n` at a place of its own.
    void Gesture(int n) {
        auto cmd = std::make_shared<Canvas::SnapshotCommand>(undo.get());
        // The snapshot is only asked for here; the next line copies it. That copy has to come
        // before the paint, or the state to go back to would already contain the new square.
        cmd->BeforeCommand();
        pool->CopyPendingSnapshots();
        // Places repeat after eight: gesture 8 is at x 0 and gesture 9 is back at x 30, over
        // gesture 1 but in another level. The furthest, 7, ends at x 230 of 256. The level n * 20
        // fits a byte up to n = 12.
        const Engine::RectInt r{(n % 8) * 30, 10, 20, 20};
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) canvas->pixels().At(x, y) = {static_cast<uint8_t>(n * 20), 0, 0, 255};
        canvas->MarkChanged(r);
        cmd->AfterCommand();
        undo->AddNewCommandToHistory(cmd);
        // The state after the gesture is copied now, before anything else can paint on the canvas.
        pool->CopyPendingSnapshots();
        states.push_back(canvas->image().pixels);
    }
    std::shared_ptr<Engine::Raster::Texture> canvas;
    Canvas::SnapshotPool* pool = nullptr;
    std::unique_ptr<Canvas::UndoManager> undo;
    // The pixels after each gesture in the order they were made, so gesture 1 is at index 0.
    std::vector<std::vector<Engine::Color32>> states;
};

TEST_F(UndoRing, UndoWithNothingDoneWarnsAndChangesNothing) {
    EXPECT_FALSE(undo->HasUndo());
    EXPECT_FALSE(undo->HasRedo());
    undo->Undo();
    EXPECT_TRUE(Logs().Contains("don't have undo"));
}

TEST_F(UndoRing, TenSlotsHoldNineUndoableGestures) {
    const auto blank = canvas->image().pixels;
    for (int g = 1; g <= 10; ++g) Gesture(g);
    // Ten gestures pass through eleven states counting the blank one, but ten slots hold only the
    // newest ten: those after gestures 1 to 10, with nine steps between them.
    EXPECT_EQ(undo->CommandCount(), 9u);
    int undone = 0;
    while (undo->HasUndo()) {
        undo->Undo();
        ++undone;
        // After k undos the canvas shows the state after gesture 10 - k.
        EXPECT_EQ(canvas->image().pixels, states[static_cast<size_t>(9 - undone)]) << undone;
    }
    EXPECT_EQ(undone, 9);
    EXPECT_NE(canvas->image().pixels, blank);  // gesture 1 fell out of the ring
    EXPECT_FALSE(Logs().Contains("wrong snapshot data here"));
}

TEST_F(UndoRing, TableOfOperations) {
    Gesture(1);
    Gesture(2);
    Gesture(3);
    struct Step {
        char op;         // u undo, r redo, g gesture
        int showsState;  // index into states after the step; -1 blank
        bool hasUndo, hasRedo;
    };
    // Built by hand because three squares are already on the canvas by now.
    const auto blank = std::vector<Engine::Color32>(canvas->image().pixels.size(), Engine::Color32{0, 0, 0, 255});
    // The rows form one continuous history, so each depends on those before it. The gesture in the
    // sixth row is made while index 1 shows; it becomes index 3, and the undo after it goes back
    // to 1, never to the dropped index 2.
    const Step steps[] = {
        {'u', 1, true, true}, {'u', 0, true, true},  {'r', 1, true, true},   {'r', 2, true, false},
        {'u', 1, true, true}, {'g', 3, true, false},  // a new gesture drops the redo tail
        {'u', 1, true, true}, {'u', 0, true, true},  {'u', -1, false, true}, {'r', 0, true, true},
    };
    for (const auto& s : steps) {
        if (s.op == 'u') undo->Undo();
        else if (s.op == 'r') undo->Redo();
        else Gesture(4);
        const auto& expected = s.showsState < 0 ? blank : states[static_cast<size_t>(s.showsState)];
        EXPECT_EQ(canvas->image().pixels, expected) << s.op << " -> " << s.showsState;
        EXPECT_EQ(undo->HasUndo(), s.hasUndo);
        EXPECT_EQ(undo->HasRedo(), s.hasRedo);
    }
    EXPECT_FALSE(Logs().Contains("wrong snapshot data here"));
}

TEST_F(UndoRing, GestureWhileAllUndoneClearsTheHistory) {
    Gesture(1);
    Gesture(2);
    undo->Undo();
    undo->Undo();
    Gesture(3);
    // One and not three: both undone commands are removed when the new one is added.
    EXPECT_EQ(undo->CommandCount(), 1u);
    EXPECT_FALSE(undo->HasRedo());
}

TEST_F(UndoRing, NineSmallStrokesCostLittleMemory) {
    for (int g = 1; g <= 9; ++g) Gesture(g);
    const size_t full = canvas->image().pixels.size() * sizeof(Engine::Color32);
    // A full copy is 256 * 128 * 4 = 131072 bytes, so ten would take 1310720. The limit is a
    // quarter of that, 327680, which can only be met if the snapshots share or leave out what a 20
    // by 20 square did not touch.
    EXPECT_LT(pool->MemoryBytes(), full * 10 / 4);
}
}  // namespace
