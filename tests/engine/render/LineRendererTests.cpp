// Lines in the scene: their positions, how they look (round joins and caps, the glow, colours along
// the line), how they sort with sprites, and that a picture kept between frames and patched where
// lines changed always equals the same lines drawn afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/LineLayer.h"
#include "engine/render/LineRaster.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "PngFile.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {
const std::filesystem::path GOLDEN = std::filesystem::path(ZELQ_TEST_SOURCES) / "engine/render/golden";

int Diff(Color32 a, Color32 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

TEST(LineRendererPositions, EditsKeepTheListAndCountOnlyRealChanges) {
    GameObject* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    uint64_t v = line->version();
    const auto changed = [&] {
        const bool c = line->version() != v;
        v = line->version();
        return c;
    };
    EXPECT_EQ(line->positionCount(), 0);
    line->RemoveFirstPosition();  // nothing to remove
    line->RemoveLastPosition();
    EXPECT_FALSE(changed());

    line->SetPositionCount(3);  // grows with the origin
    EXPECT_TRUE(changed());
    EXPECT_EQ(line->GetPosition(2), Vector3(0, 0, 0));
    line->SetPosition(1, {1, 2, 0});
    EXPECT_TRUE(changed());
    line->SetPosition(1, {1, 2, 0});  // the same value
    line->SetPosition(3, {9, 9, 0});  // out of range: ignored
    line->SetPosition(-1, {9, 9, 0});
    EXPECT_FALSE(changed());
    EXPECT_EQ(line->GetPosition(7), Vector3(0, 0, 0));

    const std::vector<Vector3> all{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    line->SetPositions(all);
    EXPECT_TRUE(changed());
    line->SetPositions(all);
    EXPECT_FALSE(changed());
    line->AddPosition({4, 0, 0});
    line->RemoveFirstPosition();  // the tail shortens
    line->RemoveLastPosition();   // the head shortens
    EXPECT_TRUE(changed());
    EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    line->SetPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_TRUE(changed());

    // Its own material is a copy: changing it leaves the shared one alone.
    auto shared = std::make_shared<Raster::Material>();
    shared->SetColor("_Color", Color(1, 0, 0, 1));
    line->sharedMaterial = shared;
    EXPECT_EQ(line->drawMaterial(), shared.get());
    line->material().SetColor("_Color", Color(0, 0, 1, 1));
    EXPECT_EQ(shared->GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(line->drawMaterial()->GetColor("_Color"), Color(0, 0, 1, 1));
    DestroyImmediate(go);
}

class LineDrawing : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Backend = Platform::CreateHeadless(200, 120);
        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 0, -10});
        cam = camGo->AddComponent<Camera>();
        cam->orthographicSize = 0.6f;  // 100 pixels per unit; the view's centre is pixel (100, 60)
        cam->backgroundColor = Color(0, 0, 0, 1);
    }
    void TearDown() override {
        if (auto* r = m_Backend->Renderer()) Render::ReleaseRenderer(r);
        m_Backend.reset();
        EngineTest::TearDown();
    }
    Image Draw() {
        StepFrames();
        return m_Backend->ReadPixels();
    }
    // A line in world units; `glow` in line widths.
    static LineRenderer* AddLine(const char* name, std::vector<Vector3> points, float width, Color colour, float glow = 0) {
        auto* line = GameObject::Create(name)->AddComponent<LineRenderer>();
        line->SetPositions(points);
        line->width = width;
        line->material().SetColor("_Color", colour);
        line->material().SetFloat("_Glow", glow);
        return line;
    }
    std::unique_ptr<Platform::Backend> m_Backend;
    Camera* cam = nullptr;
};

TEST_F(LineDrawing, RoundCapsAndJoinsAnEdgeAPixelSoftAndAGlowThatFades) {
    // An L: along y = 0 from x -0.5 to 0, then up to y 0.4; 0.2 units (20 pixels) wide.
    AddLine("L", {{-0.5f, 0, 0}, {0, 0, 0}, {0, 0.4f, 0}}, 0.2f, Color(1, 0, 0, 1), 1.0f);
    const Image img = Draw();
    const auto at = [&](float x, float y) { return img.At(100 + static_cast<int>(x * 100), 60 + static_cast<int>(y * 100)); };
    EXPECT_EQ(at(-0.25f, 0), (Color32{255, 0, 0, 255}));      // on the line
    EXPECT_EQ(at(-0.25f, 0.08f), (Color32{255, 0, 0, 255}));  // inside its edge
    EXPECT_EQ(at(-0.57f, 0), (Color32{255, 0, 0, 255}));      // the round cap past the first point
    EXPECT_EQ(at(0.05f, -0.05f), (Color32{255, 0, 0, 255}));  // the join fills its outer corner
    EXPECT_LT(at(0.085f, -0.085f).r, 255) << "round, not mitred: the corner's tip is glow only";
    // Outside the edge the glow fades: dimmer further out, gone past its reach (one width).
    const int near = at(-0.4f, 0.13f).r, mid = at(-0.4f, 0.2f).r, far = at(-0.4f, 0.3f).r;
    EXPECT_GT(near, mid);
    EXPECT_GT(mid, 0);
    EXPECT_LT(near, 255);
    EXPECT_EQ(far, 0);
    EXPECT_EQ(at(-0.4f, 0.13f).g, 0) << "the glow takes the material's colour";
    // The cap is round: the square corner beyond the first point is not drawn.
    EXPECT_LT(at(-0.58f, 0.08f).r, at(-0.58f, 0).r);
}

TEST_F(LineDrawing, LinesSortWithSpritesByOrderAndDrawNothingBelowTwoPositions) {
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create(Texture2D::Create(40, 40, {0, 0, 255, 255}), {0, 0, 40, 40}, {0.5f, 0.5f}, 100));
    sprite->sortingOrder = 1;
    auto* under = AddLine("Under", {{-0.8f, 0.1f, 0}, {0.8f, 0.1f, 0}}, 0.06f, Color(1, 0, 0, 1));
    auto* over = AddLine("Over", {{-0.8f, -0.1f, 0}, {0.8f, -0.1f, 0}}, 0.06f, Color(0, 1, 0, 1));
    under->sortingOrder = 0;
    over->sortingOrder = 2;
    auto* dot = AddLine("One point", {{0.7f, 0.4f, 0}}, 0.2f, Color(1, 1, 1, 1));
    Image img = Draw();
    EXPECT_EQ(img.At(100, 70), (Color32{0, 0, 255, 255})) << "the sprite hides the line of a lower order";
    EXPECT_EQ(img.At(50, 70), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.At(100, 50), (Color32{0, 255, 0, 255})) << "the line of a higher order is over the sprite";
    EXPECT_EQ(img.At(170, 100), (Color32{0, 0, 0, 255})) << "one position draws nothing";

    // Orders change and a line goes: the picture follows.
    under->sortingOrder = 3;
    over->gameObject()->SetActive(false);
    dot->AddPosition({0.7f, 0.3f, 0});
    img = Draw();
    EXPECT_EQ(img.At(100, 70), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.At(100, 50), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(img.At(170, 95), (Color32{255, 255, 255, 255}));
}

TEST_F(LineDrawing, ColourRunsFromStartToEndAndALoopClosesTheLine) {
    auto* line =
        AddLine("Square", {{-0.5f, -0.4f, 0}, {0.5f, -0.4f, 0}, {0.5f, 0.4f, 0}, {-0.5f, 0.4f, 0}}, 0.06f, Color(1, 1, 1, 1));
    line->startColor = Color(1, 0, 0, 1);
    line->endColor = Color(0, 0, 1, 1);
    Image img = Draw();
    EXPECT_GT(img.At(55, 20).r, 200) << "red at the start";
    EXPECT_GT(img.At(55, 100).b, 200) << "blue at the end";
    const Color32 middle = img.At(150, 60);  // half way along
    EXPECT_NEAR(middle.r, 128, 20);
    EXPECT_NEAR(middle.b, 128, 20);
    EXPECT_EQ(img.At(50, 60), (Color32{0, 0, 0, 255})) << "an open line leaves the last side out";
    line->loop = true;
    img = Draw();
    EXPECT_GT(img.At(50, 60).b, 100) << "a loop joins the last position to the first";
}

TEST_F(LineDrawing, LocalLinesMoveWithTheirObject) {
    auto* line = AddLine("Local", {{0, -0.3f, 0}, {0, 0.3f, 0}}, 0.1f, Color(1, 1, 0, 1));
    line->useWorldSpace = false;
    EXPECT_EQ(Draw().At(100, 60), (Color32{255, 255, 0, 255}));
    line->transform()->SetPosition({0.5f, 0, 0});
    const Image img = Draw();
    EXPECT_EQ(img.At(100, 60), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(img.At(150, 60), (Color32{255, 255, 0, 255}));
}

// The kept picture, patched frame after frame, against the same lines drawn into a fresh one: lines
// first over the clear colour (drawn on it, opaque) and lines over a sprite (on a clear picture).
class PatchedLines : public LineDrawing, public ::testing::WithParamInterface<bool> {};

TEST_P(PatchedLines, EqualTheSameLinesDrawnAfresh) {
    const bool overSprite = GetParam();
    std::optional<Color32> ground = Color32{0, 0, 0, 255};
    if (overSprite) {
        auto* sprite = GameObject::Create("Under")->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Create(Texture2D::Create(20, 20, {90, 90, 90, 255}), {0, 0, 20, 20}, {0.5f, 0.5f}, 10));
        sprite->sortingOrder = -100;
        ground.reset();
    }
    Random::InitState(7);
    std::vector<LineRenderer*> lines;
    for (int i = 0; i < 6; ++i) {
        std::vector<Vector3> points;
        for (int k = 0; k < 5 + i; ++k) points.push_back({Random::Range(-1.0f, 1.0f), Random::Range(-0.6f, 0.6f), 0});
        lines.push_back(AddLine("Line", points, Random::Range(0.02f, 0.12f), Color(Random::value(), Random::value(), 1, 1),
                                static_cast<float>(i % 3)));
        lines.back()->sortingOrder = i;
    }
    lines[2]->startColor = Color(0, 1, 0, 1);  // one line coloured along its length
    const RectInt view{0, 0, 200, 120};
    const auto current = [&] {
        std::vector<LineRenderer*> drawn;
        for (auto* l : lines)
            if (l->isActiveAndEnabled()) drawn.push_back(l);
        // As the scene renderer orders them: by order, then as they were enabled.
        std::sort(drawn.begin(), drawn.end(), [](auto* a, auto* b) {
            return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableSerial() < b->enableSerial();
        });
        return drawn;
    };
    // The newest line (on top) is the one drawing and undo touch most, so every other frame acts
    // on it; the others on any line.
    const auto top = [&] {
        LineRenderer* best = nullptr;
        for (auto* l : current()) best = l;
        return best ? best : lines.front();
    };
    int nextOrder = 10;
    for (int frame = 0; frame < 160; ++frame) {
        LineRenderer* l = frame % 2 ? top() : lines[static_cast<size_t>(Random::Range(0, static_cast<int>(lines.size())))];
        switch ((frame / 2) % 10) {
            case 0: l->AddPosition({Random::Range(-1.0f, 1.0f), Random::Range(-0.6f, 0.6f), 0}); break;
            case 1: l->RemoveFirstPosition(); break;
            case 2: l->RemoveLastPosition(); break;
            case 3: l->SetPosition(l->positionCount() / 2, {Random::Range(-1.0f, 1.0f), 0, 0}); break;
            case 4: l->loop = !l->loop; break;
            case 5: l->material().SetColor("_Color", Color(Random::value(), 0.5f, Random::value(), 1)); break;
            case 6: l->gameObject()->SetActive(!l->gameObject()->activeSelf()); break;  // an undo, or a line back
            case 7: l->sortingOrder = Random::Range(0, 6); break;
            case 8: l->sortingOrder = nextOrder++; break;  // a line put on top, as a new one is
            case 9:                                        // the top goes and another comes in one frame
                top()->gameObject()->SetActive(false);
                l->gameObject()->SetActive(true);
                l->sortingOrder = nextOrder++;
                break;
        }
        StepFrames();
        const auto drawn = current();
        // The frame drew the kept picture already: asking again changes nothing in it.
        const Render::LineLayerPicture kept = Render::UpdateLineLayer(*cam, 0, view, drawn, ground);
        ASSERT_TRUE(kept.texture);
        if (!drawn.empty() && kept.content.width > 0) {  // a picture of nothing is not shown, nor uploaded
            EXPECT_EQ(kept.texture->PendingUpload(), RectInt{}) << "frame " << frame;
        }
        const Render::LineLayerPicture fresh = Render::UpdateLineLayer(*cam, 100 + frame, view, drawn, ground);
        ASSERT_EQ(kept.texture->image().pixels, fresh.texture->image().pixels) << "frame " << frame;
        EXPECT_EQ(kept.content, fresh.content);
        EXPECT_EQ(kept.opaque, !overSprite);
    }
}
INSTANTIATE_TEST_SUITE_P(Grounds, PatchedLines, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OverASprite" : "OverTheClearColour"; });

TEST_F(LineDrawing, AGrowingLineRedrawsOnlyAroundItsNewSegment) {
    // Over a sprite the lines' picture is clear around them and shown only where they are.
    auto* under = GameObject::Create("Under")->AddComponent<SpriteRenderer>();
    under->SetSprite(Sprite::Create(Texture2D::Create(4, 4, {0, 0, 80, 255}), {0, 0, 4, 4}, {0.5f, 0.5f}, 100));
    under->sortingOrder = -1;
    auto* line = AddLine("Growing", {{-0.8f, 0, 0}, {-0.6f, 0, 0}}, 0.04f, Color(1, 1, 1, 1), 1.0f);
    Draw();
    const RectInt view{0, 0, 200, 120};
    line->AddPosition({-0.5f, 0.1f, 0});
    const Render::LineLayerPicture picture = Render::UpdateLineLayer(*cam, 0, view, std::vector{line});
    EXPECT_FALSE(picture.opaque);
    const RectInt up = picture.texture->PendingUpload();
    EXPECT_GT(up.width, 0);
    EXPECT_LT(up.x, 50);  // around the new segment, x from 40 to 50 pixels and its reach
    EXPECT_LE(up.width, 30);
    EXPECT_EQ(picture.content, (RectInt{13, 53, 44, 24}));  // the line with its reach, not the view
    const Image img = Draw();
    EXPECT_EQ(img.At(45, 65), (Color32{255, 255, 255, 255}));  // the new segment is on screen
}

TEST_F(LineDrawing, TwoGlowingLinesMatchTheStoredPicture) {
    // A red neon line with a lit core and a softer loop coloured from green to blue over it.
    auto* red = AddLine("Red", {{-0.8f, -0.3f, 0}, {-0.3f, 0.3f, 0}, {0.2f, -0.2f, 0}, {0.8f, 0.35f, 0}}, 0.1f,
                        Color(1, 0.2f, 0.3f, 1), 1.5f);
    red->material().SetFloat("_Core", 0.7f);
    auto* ring =
        AddLine("Ring", {{-0.2f, -0.4f, 0}, {0.4f, -0.4f, 0}, {0.4f, 0.2f, 0}, {-0.2f, 0.2f, 0}}, 0.05f, Color(1, 1, 1, 1), 2.0f);
    ring->startColor = Color(0.2f, 1, 0.4f, 1);
    ring->endColor = Color(0.3f, 0.5f, 1, 1);
    ring->loop = true;
    ring->sortingOrder = 1;
    cam->backgroundColor = Color(0.05f, 0.04f, 0.12f, 1);
    const Image img = Draw();
    const auto golden = GOLDEN / "two_glowing_lines.png";
    if (std::getenv("ZELQ_UPDATE_GOLDEN")) {
        ASSERT_TRUE(ZelqTest::WritePng(golden, img));
    }
    const auto expected = ZelqTest::ReadPng(golden);
    ASSERT_TRUE(expected) << "missing " << golden << " (run once with ZELQ_UPDATE_GOLDEN=1 and check it)";
    ASSERT_EQ(expected->width, img.width);
    ASSERT_EQ(expected->height, img.height);
    int off = 0;
    for (size_t i = 0; i < img.pixels.size(); ++i) off += Diff(img.pixels[i], expected->pixels[i]) > 2;
    EXPECT_EQ(off, 0);
}

// The window's renderer and the headless one show the same lines.
TEST_F(LineDrawing, TheWindowShowsWhatTheHeadlessPictureShows) {
    AddLine("Red", {{-0.8f, -0.3f, 0}, {0.2f, 0.3f, 0}, {0.8f, -0.1f, 0}}, 0.1f, Color(1, 0.3f, 0.2f, 1), 1.0f);
    const Image headless = Draw();
    Render::ReleaseRenderer(m_Backend->Renderer());
    m_Backend.reset();
    m_Backend = Platform::CreateWindowed({.width = 200, .height = 120, .resizable = false});
    ASSERT_TRUE(m_Backend && m_Backend->Renderer());
    const Image window = Draw();
    ASSERT_EQ(window.width, headless.width);
    int off = 0;
    for (size_t i = 0; i < window.pixels.size(); ++i) off += Diff(window.pixels[i], headless.pixels[i]) > 1;
    EXPECT_EQ(off, 0);
}
}  // namespace
