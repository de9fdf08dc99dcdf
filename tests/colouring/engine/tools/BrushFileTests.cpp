// Brushes from their files: every tool's brush file reads without a fault, paints inside the region
// its stroke began in, and paints differently from every other; a broken file is logged and the
// tool still has a brush.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "../CanvasRig.h"
#include "colouring/engine/tools/BrushFile.h"
#include "colouring/engine/tools/BrushTips.h"
#include "colouring/engine/tools/filters/Interpolators.h"
#include "colouring/engine/tools/filters/RenderSwatch.h"
#include "colouring/tools/ToolBrushes.h"
#include "engine/core/Random.h"
#include "support/EngineTest.h"

namespace {
using namespace ColouringTest;
using Engine::Color32;
using Tool = ToolController::Tool;

class BrushFiles : public ZelqTest::EngineTest {
protected:
    // The rig has no means of advancing frames itself, so the fixture hands it StepFrames as a
    // callback. With 0 steps and equal ends the stroke is a single tap, which is how the bucket is
    // used below.
    void Stroke(CanvasRig& rig, Engine::Vector2 from, Engine::Vector2 to, int steps = 10) {
        rig.Stroke(from, to, steps, [this](int frames) { StepFrames(frames); });
    }
    // A 256 by 128 page split at x = 128, paper white, one screen pixel per page pixel.
    std::unique_ptr<CanvasRig> Page(const std::string& id) {
        auto rig = std::make_unique<CanvasRig>(256, 128, id);  // a page of its own: no paint saved before
        // White is set before the first frames run, because the pixel count later takes exactly
        // this white for unpainted paper.
        rig->canvas->DefaultBGColor = Engine::Color::white();
        StepFrames(2);
        rig->FitScreenOneToOne();
        return rig;
    }
};

TEST_F(BrushFiles, EveryToolsBrushReadsCleanlyAndPaintsItsOwnWayInsideItsRegion) {
    auto* holder = Engine::GameObject::Create("Brushes")->AddComponent<ToolBrushes>();
    holder->Load();
    EXPECT_FALSE(Logs().Contains("Brush ")) << "no brush file has a fault";
    // The stamp is opaque and not white, so the pixels it leaves count as painted.
    auto stamp = std::make_shared<Engine::Raster::Texture>(40, 40, Color32{200, 100, 250, 255});
    std::map<std::string, Engine::Image> pictures;
    for (int i = 0; i < ToolController::TOOL_COUNT; ++i) {
        const auto tool = static_cast<Tool>(i);
        SCOPED_TRACE(ToolName(tool));
        Chromix::Tools::Brush* brush = holder->Get(tool);
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(brush->name, ToolName(tool));
        auto rig = Page(ToolName(tool));
        // Every tool starts from the same random seed, so brushes that scatter are repeatable and
        // two pictures cannot differ merely by the luck of the draw.
        Engine::Random::InitState(5);
        rig->tool->Color()->SetColor({0.9f, 0.2f, 0.2f, 1});
        if (tool == Tool::Eraser) {  // something to erase: the left half painted first
            rig->tool->Brush = holder->Get(Tool::Bucket);
            Stroke(*rig, {40, 64}, {40, 64}, 0);
        }
        // The two stamp tools need a picture to print. Filters are held through their base type,
        // so the cast picks out the RenderSwatch ones, and both materials get the texture.
        if (tool == Tool::Stamp || tool == Tool::ColorStamp)
            for (auto& f : brush->Filters)
                if (auto* r = dynamic_cast<Chromix::Tools::Filters::MaterialFilter::RenderSwatch*>(f.get())) {
                    r->NormalMaterial->SetMainTexture(stamp);
                    r->RegionMaterial->SetMainTexture(stamp);
                }
        rig->tool->Brush = brush;
        Stroke(*rig, {20, 64}, {100, 64});
        // This is a reference into the rig's own paint, and the rig goes away at the end of each
        // turn of the loop. The assignment into the map makes the copy that outlives it.
        const Engine::Image& paint = rig->Paint().image();
        int changedLeft = 0, changedRight = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 256; ++x) {
                const bool paper = paint.At(x, y) == Color32{255, 255, 255, 255};
                // Columns 126 to 129, around the split at 128, are left out of both counts. Adding
                // the negated flag adds 1 for each pixel that is not paper.
                if (x < 126) changedLeft += !paper;
                if (x > 129) changedRight += !paper;
            }
        if (tool == Tool::Eraser) {
            // The bucket first covers the left side, which is 126 * 128 = 16128 counted pixels.
            // Fewer than 15928 may still be painted, so the eraser must have given back more than
            // 200.
            EXPECT_LT(changedLeft, 126 * 128 - 200) << "the eraser gives paper back";
        } else {
            EXPECT_GT(changedLeft, 40) << "it paints";
        }
        EXPECT_EQ(changedRight, 0) << "nothing beyond the region where the stroke began";
        pictures[ToolName(tool)] = paint;
    }
    // Comparing names with a < b takes each pair once and never sets a picture against itself.
    for (const auto& [a, pa] : pictures)
        for (const auto& [b, pb] : pictures)
            if (a < b) {
                EXPECT_FALSE(pa.pixels == pb.pixels) << a << " and " << b << " paint the same picture";
            }
}

TEST_F(BrushFiles, ABrokenDescriptionIsLoggedAndKeepsWhatItCanRead) {
    // The description parses as JSON but has four faults: text in the size pair, an unknown tip
    // kind, text for the spacing, and an unknown filter type. Each has to produce its own message
    // without stopping the rest from being read.
    const auto d = nlohmann::json::parse(R"({
        "name": "Odd", "baseSize": [12, "x"],
        "tip": { "kind": "blob", "size": 16 },
        "filters": [ { "type": "LinearInterpolator", "spacing": "wide" }, { "type": "Sparkle" }, { "type": "RenderSwatch" } ] })");
    auto brush = Chromix::Tools::BrushFromJson(d, "Odd");
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->Filters.size(), 2u) << "the unknown filter is left out";
    EXPECT_TRUE(Logs().Contains("unknown filter \"Sparkle\""));
    EXPECT_TRUE(Logs().Contains("\"spacing\" is not a number"));
    EXPECT_TRUE(Logs().Contains("\"baseSize\" is not a pair of numbers"));
    EXPECT_TRUE(Logs().Contains("unknown kind \"blob\""));
    // One bad entry spoils the whole pair: the valid 12 is dropped as well, and both sides fall
    // back to 100.
    EXPECT_EQ(brush->BaseSize, (Engine::Vector2{100, 100}));
    // The stroke enters through StartFilter, which is the first filter of the list here. The cast
    // doubles as the check of its type.
    auto* spaced = dynamic_cast<Chromix::Tools::Filters::Interpolators::LinearInterpolator*>(brush->StartFilter);
    ASSERT_NE(spaced, nullptr);
    EXPECT_EQ(spaced->Spacing.Value, 1.0f) << "the default spacing";

    // A brush without a single usable filter is not returned at all, whether the list is absent or
    // holds only unknown types. Callers get null for these as they do for a file that is not
    // there.
    EXPECT_EQ(Chromix::Tools::BrushFromJson(nlohmann::json::parse(R"({"name": "Empty"})"), "Empty"), nullptr);
    EXPECT_EQ(Chromix::Tools::BrushFromJson(nlohmann::json::parse(R"({"filters": [{"type": "Nothing"}]})"), "None"), nullptr);
    EXPECT_EQ(Chromix::Tools::LoadBrush("Brushes/NoSuchBrush"), nullptr);
    EXPECT_TRUE(Logs().Contains("Brush Brushes/NoSuchBrush: no such brush file"));
}

TEST_F(BrushFiles, ATipIsTheSamePictureEveryTimeAndEachKindLooksItsOwn) {
    std::map<std::string, Engine::Image> tips;
    for (const char* kind : {"round", "grain", "bristle", "spray", "star"}) {
        Chromix::Tools::Tips::TipShape shape;
        // Two separate tips are made from one shape, so a kind that drew on changing random state
        // would differ between them.
        shape.kind = kind;
        shape.size = 48;
        auto a = Chromix::Tools::Tips::MakeTip(shape), b = Chromix::Tools::Tips::MakeTip(shape);
        EXPECT_TRUE(a->image().pixels == b->image().pixels) << kind;
        // The colour is white even where nothing is covered, so the shape is carried by alpha
        // alone. The assertion ends the test at the first wrong pixel instead of reporting up to
        // 48 * 48 of them.
        for (const auto& p : a->image().pixels) ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255) << "white: " << kind;
        EXPECT_GT(a->pixels().At(24, 24).a, 0) << "the middle is covered: " << kind;
        EXPECT_EQ(a->pixels().At(0, 0).a, 0) << "the corner is not: " << kind;
        tips[kind] = a->image();
    }
    for (const auto& [a, pa] : tips)
        for (const auto& [b, pb] : tips)
            if (a < b) {
                EXPECT_FALSE(pa.pixels == pb.pixels) << a << " and " << b;
            }
}

}  // namespace
