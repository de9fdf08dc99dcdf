/*
 * Tests the picture and widget kit at three levels: pictures sized for the window, pixel drawing
 * that needs no window, and whole canvases that are drawn headless and then read back or pressed.
 * Tests that depend on the window's size call Open first, since PixelScale and the size of a made
 * picture follow from it. Kit positions count from the canvas centre in units of a 1920 by 1080
 * area, while pointer input and the pixels read back count from the window's lower left corner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "content/kit/Kit.h"
#include "content/kit/QuarterImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "shell/widgets/PressAnimation.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/events/EventSystem.h"
#include "support/EngineTest.h"

namespace {
using namespace Content;

// Owns the headless window. Tests that never call Open leave m_Backend null, which TearDown allows
// for.
class KitTest : public ZelqTest::EngineTest {
protected:
    // The backend comes first and the camera second, so the scene has a camera to draw with once
    // frames are stepped.
    void Open(int w, int h) {
        m_Backend = Engine::Platform::CreateHeadless(w, h);
        auto* cam = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        cam->backgroundColor = Palette::Cream;
    }
    // The order matters: what was made for the renderer is released while the renderer still
    // exists, then the backend goes, and the base fixture cleans up last.
    void TearDown() override {
        if (m_Backend)
            if (auto* r = m_Backend->Renderer()) Engine::Render::ReleaseRenderer(r);
        m_Backend.reset();
        EngineTest::TearDown();
    }
    // Writes a picture only when ZELQ_SAVE_SHOTS names a folder; otherwise it does nothing, so
    // ordinary runs leave no files behind.
    void Keep(const Engine::Image& shot, const std::string& name) {
        if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS"))
            Engine::SaveImageFile(std::filesystem::path(dir) / (name + ".png"), shot);
    }
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
};

// The parameter is the window's width and height in pixels.
class KitGallery : public KitTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Checks no values: it passes when all parts can be built and drawn, and the look is judged from
// the shots Keep saves.
TEST_P(KitGallery, ShowsEveryPartForAPerson) {
    {
        auto [w, h] = GetParam();
        Open(w, h);
        auto* canvas = Kit::MakeCanvas("Canvas");
        Kit::AddBackground(canvas, {.props = {{"scenery/Tree", -720, 300},
                                              {"scenery/PineTree", -520, 280},
                                              {"scenery/House", 560, 300},
                                              {"scenery/Bush", 280, 120}}});
        Kit::AddSceneButton(canvas, Kit::Icon::Home, "MainMenu", {-780, 400}, 180, Palette::Blue);
        Kit::AddIconButton(canvas, "Pause", {780, 400}, 180, Kit::Icon::Pause, Palette::Violet);
        Kit::AddButton(canvas, "Play", {0, 60}, {420, 300},
                       {.colour = Palette::Orange, .picture = Kit::IconSprite(Kit::Icon::Play, 200)});
        int i = 0;
        for (auto icon : {Kit::Icon::Back, Kit::Icon::Next, Kit::Icon::Retry, Kit::Icon::Check, Kit::Icon::Cross,
                          Kit::Icon::Brush, Kit::Icon::Music, Kit::Icon::Star, Kit::Icon::Heart, Kit::Icon::Lock, Kit::Icon::Plus,
                          Kit::Icon::Minus, Kit::Icon::Sound}) {
            const Engine::Color colours[] = {Palette::Red, Palette::Green, Palette::Teal, Palette::Pink, Palette::Sky};
            // Thirteen icons at steps of 130 run from -780 to -780 + 12 * 130 = 780, with gaps of
            // 10 between buttons 120 wide. The five colours repeat, so the last icon takes colour
            // 12 % 5 = 2.
            Kit::AddIconButton(canvas, "Icon", {-780 + static_cast<float>(i) * 130, -300}, 120, icon, colours[i % 5]);
            ++i;
        }
        Kit::AddPanel(canvas, "Card", {-450, 80}, {360, 260});
        int j = 0;
        // Six pictures from x -560 to 440, each made at the 160 units it is shown at.
        for (auto name : {"cat", "apple", "fire-engine", "piano", "teddy-bear", "rainbow"})
            Kit::AddPicture(canvas, name, {-560 + static_cast<float>(j++) * 200, -440}, {160, 160}, Kit::Picture(name, 160));
        StepFrames(3);
        Keep(m_Backend->ReadPixels(), "kit_gallery_" + std::to_string(w) + "x" + std::to_string(h));
    }
}
// One window has the shape of the kit's own area, the other is squarer, so the layout is seen at
// full scale and at two thirds.
INSTANTIATE_TEST_SUITE_P(Sizes, KitGallery, ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 1024}));

}  // namespace

namespace {

TEST_F(KitTest, PicturesAreMadeAtTheSizeTheyAreShownOnThisScreen) {
    Open(1920, 1080);
    auto cat = Kit::Picture("cat", 200);
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->rect().width, 200);  // the font's 136×128 fitted into 200×200
    // The width decides: 200 / 136 is about 1.47, and 128 times that is 188.2, rounded to 188.
    EXPECT_EQ(cat->rect().height, 188);
    // Equal pointers: the second request returns the sprite that cat still holds instead of making
    // another.
    EXPECT_EQ(Kit::Picture("cat", 200), cat) << "shared while in use";
    auto tree = Kit::Art("scenery/Tree");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->rect().width, 240) << "the size its file declares";
    EXPECT_EQ(tree->rect().height, 300);
    // The declared 240 by 300 shrinks by 120 / 300 = 0.4, which makes it 96 by 120.
    auto small = Kit::Art("scenery/Tree", {120, 120});
    ASSERT_TRUE(small);
    EXPECT_EQ(small->rect().height, 120) << "fitted, keeping its shape";
    EXPECT_EQ(small->rect().width, 96);
}

TEST_F(KitTest, ASmallerWindowGetsSmallerPictures) {
    Open(960, 540);
    EXPECT_FLOAT_EQ(Kit::PixelScale(), 0.5f);
    auto cat = Kit::Picture("cat", 200);
    ASSERT_TRUE(cat);
    // Half the scale makes half the pixels, 200 * 0.5 = 100, although the size asked for is the
    // same.
    EXPECT_EQ(cat->rect().width, 100);
    // A window of another shape: the 1920×1080 area fits whole, so the tighter side decides.
    m_Backend.reset();
    // The old backend was dropped first, so the two windows never exist side by side.
    Open(1280, 1024);
    // The width allows 1280 / 1920 = 0.667 and the height 1024 / 1080 = 0.948; the smaller one is
    // used.
    EXPECT_FLOAT_EQ(Kit::PixelScale(), 1280.0f / 1920.0f);
}

TEST_F(KitTest, PicturesAreListedByKind) {
    auto fruit = Kit::PictureNames("fruit");
    EXPECT_NE(std::find(fruit.begin(), fruit.end(), "apple"), fruit.end());
    EXPECT_EQ(std::find(fruit.begin(), fruit.end(), "cat"), fruit.end());
    auto animals = Kit::PictureNames("animal");
    EXPECT_NE(std::find(animals.begin(), animals.end(), "cat"), animals.end());
    // Called without a kind, it lists more than one kind's pictures; an unknown kind gives an
    // empty list, not an error.
    EXPECT_GT(Kit::PictureNames().size(), animals.size());
    EXPECT_TRUE(Kit::PictureNames("no-such-kind").empty());
    // A word card for every letter; the font has no xylophone, so that one is drawn art.
    for (auto word : {"apple",     "ball",  "cat",      "dog",    "elephant", "fish",      "giraffe", "horse", "ice-cream",
                      "jellyfish", "kite",  "lion",     "monkey", "nest",     "octopus",   "penguin", "queen", "rabbit",
                      "sun",       "tiger", "umbrella", "violin", "whale",    "xylophone", "yo-yo",   "zebra"})
        EXPECT_TRUE(Kit::HasPicture(word) && Kit::Picture(word, 128)) << word;
}

TEST_F(KitTest, AMissingPictureIsNullWithOneWarning) {
    EXPECT_FALSE(Kit::Picture("no-such-thing"));
    EXPECT_FALSE(Kit::Picture("no-such-thing"));
    EXPECT_FALSE(Kit::Art("logos/NoSuchLogo"));
    EXPECT_FALSE(Kit::HasPicture("no-such-thing"));
    int warnings = 0;
    for (const auto& e : Logs().Entries())
        if (e.message.find("Art: no picture") != std::string::npos) ++warnings;
    // Four lookups but two warnings: one for the picture, whose second request stays silent, and
    // one for the logo. HasPicture only asks and adds none.
    EXPECT_EQ(warnings, 2);
}

TEST(KitDraw, ResamplingLeavesNoDarkFringeAtTransparentEdges) {
    // Opaque red beside clear black: shrunk and grown, every visible pixel stays red.
    Engine::Image img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 3; ++x) img.At(x, y) = {255, 0, 0, 255};
    // The red ends at 3/8 of the width, which is 1.125, 1.875 and 7.5 pixels at these sizes. It
    // falls inside an output pixel each time, so a partly covered pixel must appear.
    for (auto [w, h] : {std::pair{3, 3}, std::pair{5, 5}, std::pair{20, 20}}) {
        Engine::Image out = Draw::Resample(img, w, h);
        ASSERT_EQ(out.width, w);
        bool partial = false;
        for (auto c : out.pixels)
            if (c.a > 0) {
                // Colours have to be weighted by their alpha. A plain average of red and clear
                // black at half cover would give a red of about 128.
                EXPECT_GT(c.r, 250) << w;
                partial |= c.a < 255;
            }
        EXPECT_TRUE(partial) << "the edge is soft at " << w;
    }
}

TEST(KitDraw, EdgesAreSoftAndOutlinesDark) {
    Engine::Image img(64, 64);
    Draw::PaintOutlined(
        img, Palette::Yellow,
        [](float x, float y) {
            return Draw::Circle(x, y, {32, 32}, 24);
        },
        6);
    // Three distances from the centre are probed: 0 is deep in the fill, 24 lies on the circle's
    // edge, and pixel (2, 2) is about 42 away, beyond the outline.
    EXPECT_EQ(img.At(32, 32), Engine::Color32::From(Palette::Yellow));
    EXPECT_EQ(img.At(32, 32 + 24), Engine::Color32::From(Palette::Outline)) << "the outline straddles the edge";
    EXPECT_EQ(img.At(2, 2).a, 0);
    int soft = 0;
    for (auto c : img.pixels) soft += c.a > 0 && c.a < 255;
    // The circle is about 151 pixels round, so 40 is a modest demand, while a hard edge would give
    // none.
    EXPECT_GT(soft, 40) << "anti-aliased rim";
}

// Puts one round button in the middle of a 1920 by 1080 window. One canvas unit is one pixel
// there, so the button covers 860 to 1060 by 440 to 640 and its centre is pressed at (960, 540).
class KitButtons : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        Open(1920, 1080);
        m_Canvas = Kit::MakeCanvas("Canvas");
        m_Button = Kit::AddIconButton(m_Canvas, "Go", {0, 0}, 200, Kit::Icon::Play, Palette::Orange);
        m_Button->onClick.AddListener([this] { ++m_Clicks; });
        // Gives the canvas a frame to lay the button out before the first press arrives.
        StepFrames(1);
    }
    // Press and Release only queue the event; a test has to step frames before it has any effect.
    void Press(Engine::Vector2 at) { Engine::Input::QueuePointerDown(0, at); }
    void Release(Engine::Vector2 at) { Engine::Input::QueuePointerUp(0, at); }
    Engine::RectTransform* m_Canvas = nullptr;
    Engine::UI::Button* m_Button = nullptr;
    int m_Clicks = 0;
};

TEST_F(KitButtons, APressShrinksAndDarkensForATenthOfASecondAndClicks) {
    auto* press = m_Button->GetComponent<PressAnimation>();
    ASSERT_TRUE(press);
    // The press shows in two places: the scale on the button's transform and the darkening on this
    // graphic's tint.
    auto* face = m_Button->targetGraphic();
    Press({960, 540});
    StepFrames(1, 0.05f);
    EXPECT_TRUE(press->IsPressed());
    EXPECT_GT(m_Button->transform()->localScale().x, 0.92f) << "on its way";
    // Brings the time to 0.15 seconds, past the tenth the animation takes, so the values have
    // settled. The release below gets the same time.
    StepFrames(2, 0.05f);
    EXPECT_NEAR(m_Button->transform()->localScale().x, 0.92f, 1e-4f);
    EXPECT_NEAR(face->tintColor().r, 0.90f, 1e-4f);
    Release({960, 540});
    StepFrames(3, 0.05f);
    EXPECT_NEAR(m_Button->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(face->tintColor().r, 1.0f, 1e-4f);
    EXPECT_EQ(m_Clicks, 1);
}

TEST_F(KitButtons, OnlyTheFaceTakesHitsAndALockedButtonStaysStill) {
    // Inside the square rect but outside the round face (a corner), then inside.
    Press({960 - 95, 540 - 95});
    // An offset of 95 both ways is about 134 from the centre, while a round face in a 200 square
    // reaches 100.
    Release({960 - 95, 540 - 95});
    StepFrames(2);
    EXPECT_EQ(m_Clicks, 0);
    m_Button->SetInteractable(false);
    Press({960, 540});
    // Long enough for a press animation to show, if the locked button started one.
    StepFrames(10);
    EXPECT_FLOAT_EQ(m_Button->transform()->localScale().x, 1.0f);
    // Completes the press, so the count of zero covers a whole click and not just half of one.
    Release({960, 540});
    StepFrames(2);
    EXPECT_EQ(m_Clicks, 0);
}

TEST_F(KitTest, TheBackgroundFillsTheCanvasAndThingsStandOnTheGround) {
    Open(1280, 1024);
    auto* canvas = Kit::MakeCanvas("Canvas");
    // The seed is fixed, and the same scenery goes to AddBackground and GroundTop, so the height
    // asked for belongs to the ground that was drawn.
    const Kit::Scenery scenery{.seed = 5, .props = {{"scenery/Tree", 0, 300}}};
    Kit::AddBackground(canvas, scenery);
    StepFrames(2);
    Engine::Image shot = m_Backend->ReadPixels();
    // Compares red, green and blue one by one and leaves alpha out.
    const auto near = [](Engine::Color32 a, Engine::Color b, int tolerance) {
        auto q = Engine::Color32::From(b);
        return std::abs(a.r - q.r) <= tolerance && std::abs(a.g - q.g) <= tolerance && std::abs(a.b - q.b) <= tolerance;
    };
    EXPECT_TRUE(near(shot.At(1279, 1023), Palette::SkyTop, 12)) << "sky to the top corner";
    EXPECT_TRUE(near(shot.At(1, 1), Palette::GrassDark, 12)) << "ground to the bottom corner";
    // The tree's trunk stands where the ground's top is.
    const float top = Kit::GroundTop(scenery, 0);
    const float scale = Kit::PixelScale();
    // GroundTop counts canvas units from the centre, so it is scaled to pixels and added to half
    // the height of 1024. A top of -150, say, would give 512 - 100 = 412. The tree stands at x 0,
    // which is column 640.
    const int groundY = static_cast<int>(512 + top * scale);
    EXPECT_FALSE(near(shot.At(640, groundY + 6), Palette::SkyBottom, 30)) << "the trunk, not sky, just above the ground";
}

// A quarter drawn four times, mirrored about the centre, and hit where the quarter is opaque.
TEST_F(KitTest, AQuarterImageMirrorsItsQuarterAboutTheCentre) {
    // Uses the plain test canvas rather than Open: the mesh and the hit tests need an event system
    // but no drawn picture.
    ZelqTest::MakeEventSystem();
    auto* canvas = ZelqTest::MakeCanvas("Canvas");
    // Opaque only in the quarter's lower-left texels: next to the picture's centre.
    auto tex = Engine::Texture2D::Create(10, 10, {255, 255, 255, 0});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) tex->SetPixel(x, y, {255, 255, 255, 255});
    auto* go = Engine::GameObject::CreateUI("Disc", canvas->transform());
    auto* rt = go->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta({200, 200});
    rt->SetAnchoredPosition({300, 300});  // x and y 200..400
    auto* image = go->AddComponent<Kit::QuarterImage>();
    image->SetSprite(Engine::Sprite::Create(tex));
    // Points where the sprite's alpha is below one half let the hit through, which makes the
    // transparent part of each quarter miss.
    image->alphaHitTestMinimumThreshold = 0.5f;

    Engine::UI::UIMesh mesh;
    image->PopulateMesh(mesh);
    // Four quarters with four vertices each.
    ASSERT_EQ(mesh.vertices.size(), 16u);
    for (size_t q = 0; q < 4; ++q) {
        // Every quarter's vertex at the centre samples the quarter's first texel.
        for (size_t k = 0; k < 4; ++k) {
            const auto& v = mesh.vertices[q * 4 + k];
            if (v.position.x == 0 && v.position.y == 0) {
                EXPECT_EQ(v.uv, (Engine::Vector2{0, 0})) << q;
            }
            // The outer corners take the far end of the sprite. With (0, 0) at the centre for all
            // four, each quarter has to run outwards, which is the mirroring.
            if (std::fabs(v.position.x) == 100 && std::fabs(v.position.y) == 100) {
                EXPECT_EQ(v.uv, (Engine::Vector2{1, 1})) << q;
            }
        }
    }
    // Each quarter stretches 10 texels over 100 pixels. These points are 10 pixels from the centre
    // on both axes, well within the 50 that are opaque.
    for (const Engine::Vector2 near : {Engine::Vector2{290, 290}, {310, 290}, {290, 310}, {310, 310}})
        EXPECT_EQ(Engine::UI::EventSystem::RaycastAll(near).size(), 1u) << near.x << "," << near.y;
    // These lie 95 pixels out on both axes, in the last, transparent texel, so nothing is hit
    // although they are inside the rect.
    for (const Engine::Vector2 corner : {Engine::Vector2{205, 205}, {395, 205}, {205, 395}, {395, 395}})
        EXPECT_EQ(Engine::UI::EventSystem::RaycastAll(corner).size(), 0u) << corner.x << "," << corner.y;
}

}  // namespace
