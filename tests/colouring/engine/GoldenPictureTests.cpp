// Painting on a real page (the cat of the animals album), compared with stored pictures.
// The paint is compared at a quarter of its size within a small tolerance, so rounding changes in
// the rasteriser pass and a stroke that leaves its region does not.
//
// To rewrite the stored pictures after a deliberate change: ZELQ_WRITE_GOLDEN=1, then look at them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CanvasRig.h"
#include "engine/core/Resources.h"
#include "engine/image/ImageFile.h"
#include "engine/raster/JpegEncoder.h"
#include "support/EngineTest.h"

namespace {
using namespace ColouringTest;
using Engine::Color32;

const std::filesystem::path GOLDEN = std::filesystem::path(ZELQ_TEST_SOURCES) / "colouring/engine/golden";

class Golden : public ZelqTest::EngineTest {
protected:
    // The cat page; its region map keeps paint in the area where a stroke began.
    std::unique_ptr<CanvasRig> CatRig() {
        auto page = std::make_shared<Chromix::Canvas::Configs::StreamingColoringPageConfig>();
        page->name = page->UniqueId = "Cat";
        page->OutlinePngPath = "GamePictures/Pages/Animals/Cat/Outline.png";
        page->RegionPngPath = "GamePictures/Pages/Animals/Cat/Regions.png";
        if (!page->OutlineTexture() || !page->RegionTexture()) return nullptr;
        auto rig = std::make_unique<CanvasRig>(page);
        rig->canvas->DefaultBGColor = Engine::Color::white();  // the paper: what the eraser gives back
        rig->brushes->pencil->BaseSize = rig->brushes->eraser->BaseSize = {60, 60};
        StepFrames(2);
        rig->FitScreenOneToOne();
        return rig;
    }
    void Stroke(CanvasRig& rig, Engine::Vector2 from, Engine::Vector2 to, int steps = 12) {
        rig.Stroke(from, to, steps, [this](int frames) { StepFrames(frames); });
    }
    void Tap(CanvasRig& rig, Engine::Vector2 at) { Stroke(rig, at, at, 0); }

    // Compares the paint, at a quarter size, with the stored picture.
    void ExpectLooksLike(const CanvasRig& rig, const std::string& name) {
        Engine::Image small(rig.w / 4, rig.h / 4);
        Engine::Raster::BoxDownscale(rig.Paint().image(), small);
        for (auto& p : small.pixels) p.a = 255;
        const auto path = GOLDEN / (name + ".png");
        if (std::getenv("ZELQ_WRITE_GOLDEN")) {
            std::filesystem::create_directories(GOLDEN);
            ASSERT_TRUE(Engine::SaveImageFile(path, small));
            GTEST_SKIP() << "wrote " << path;
        }
        auto stored = Engine::LoadImageFile(path);
        ASSERT_TRUE(stored) << "no stored picture " << path;
        ASSERT_EQ(stored->width, small.width);
        ASSERT_EQ(stored->height, small.height);
        int off = 0;
        for (size_t i = 0; i < small.pixels.size(); ++i) {
            const Color32 a = small.pixels[i], b = stored->pixels[i];
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            off += d > 12;
        }
        // Up to a thousandth of the pixels may differ more than a little (edges of soft tips).
        EXPECT_LE(off, static_cast<int>(small.pixels.size() / 1000)) << name;
    }
};

TEST_F(Golden, PencilStaysInTheHeadItBeganIn) {
    auto rig = CatRig();
    if (!rig) GTEST_SKIP() << "the test pages are not generated";
    rig->tool->Color()->SetColor({0.9f, 0.3f, 0.2f, 1});
    Stroke(*rig, {1150, 650}, {1650, 650});  // from the head out across its outline
    ExpectLooksLike(*rig, "pencil");
    EXPECT_EQ(rig->At(1600, 650), (Color32{255, 255, 255, 255}));  // beyond the line: untouched paper
    EXPECT_EQ(rig->At(1200, 650), (Color32{230, 77, 51, 255}));
}

TEST_F(Golden, BucketFillsTheBodyOnly) {
    auto rig = CatRig();
    if (!rig) GTEST_SKIP() << "the test pages are not generated";
    rig->tool->Brush = rig->brushes->bucket.get();
    rig->tool->Color()->SetColor({0.2f, 0.5f, 0.9f, 1});
    Tap(*rig, {1024, 200});
    ExpectLooksLike(*rig, "bucket");
    EXPECT_EQ(rig->At(1024, 100), (Color32{51, 128, 230, 255}));
    EXPECT_EQ(rig->At(1024, 800), (Color32{255, 255, 255, 255}));  // the head above it
}

TEST_F(Golden, StampIsCutAtTheEdgeOfTheHead) {
    auto rig = CatRig();
    if (!rig) GTEST_SKIP() << "the test pages are not generated";
    auto picture = std::make_shared<Engine::Raster::Texture>(160, 160, Color32{0, 0, 0, 0});
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 79.5f, static_cast<float>(y) - 79.5f);
            if (d < 78) picture->pixels().At(x, y) = d < 50 ? Color32{250, 170, 20, 255} : Color32{120, 60, 200, 255};
        }
    rig->brushes->SetStampPicture(picture);
    rig->tool->Brush = rig->brushes->stamp.get();
    Tap(*rig, {1024, 1220});  // just inside the top of the head
    ExpectLooksLike(*rig, "stamp");
    EXPECT_EQ(rig->At(1024, 1220), (Color32{250, 170, 20, 255}));
    EXPECT_EQ(rig->At(1024, 1285), (Color32{255, 255, 255, 255}));  // above the head's outline: cut off
}

TEST_F(Golden, EraserGivesThePaperBack) {
    auto rig = CatRig();
    if (!rig) GTEST_SKIP() << "the test pages are not generated";
    rig->tool->Brush = rig->brushes->bucket.get();
    rig->tool->Color()->SetColor({0.95f, 0.8f, 0.1f, 1});
    Tap(*rig, {1250, 700});
    rig->tool->Brush = rig->brushes->eraser.get();
    Stroke(*rig, {700, 650}, {1350, 650});
    ExpectLooksLike(*rig, "eraser");
    EXPECT_EQ(rig->At(1250, 650), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(rig->At(1250, 800), (Color32{242, 204, 26, 255}));
}
}  // namespace
