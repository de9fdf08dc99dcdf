// The colouring page in the whole program: started as the program starts, handed a page the way the
// home's page buttons hand one over, then played through injected pointer input: every tool paints
// in a cell of its own and stamps are stamped; a colour is mixed, the page is cleared and given back,
// and the finish saves the drawing into its album folder. The paint is there again when the page
// is opened again.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/StartupOrder.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/configs/PageConfig.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "colouring/engine/tools/LineConfig.h"
#include "colouring/page/CampaignController.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/engine/tools/filters/RenderSwatch.h"
#include "colouring/tools/StampTexturesPanel.h"
#include "colouring/tools/ToolBrushes.h"
#include "content/ContentRegistry.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Texture2D.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "content/scenes/PainterDriver.h"
#include "support/EngineTest.h"

namespace {
using Engine::Color32;
using Engine::Vector2;
using Loader = Zelq::SceneManagement::SceneLoaderBase;

// A page of twelve cells, four by three, each its own region, with dark lines between them.
constexpr int W = 1024, H = 768, CELL = 256;
std::shared_ptr<Chromix::Canvas::Configs::ColoringPageConfig> GridPage() {
    auto page = std::make_shared<Chromix::Canvas::Configs::ColoringPageConfig>();
    page->name = page->UniqueId = "Grid";
    page->outlineTexture = std::make_shared<Engine::Raster::Texture>(W, H, Color32{0, 0, 0, 0});
    page->regionTexture = std::make_shared<Engine::Raster::Texture>(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool line = x % CELL < 5 || x % CELL > CELL - 6 || y % CELL < 5 || y % CELL > CELL - 6;
            const int cell = (y / CELL) * 4 + x / CELL;
            page->regionTexture->pixels().At(x, y) =
                line ? Color32{0, 0, 0, 0} : Color32{static_cast<uint8_t>(20 * (cell + 1)), 100, 200, 255};
            if (line) page->outlineTexture->pixels().At(x, y) = {46, 42, 58, 255};
        }
    return page;
}
Vector2 CellCentre(int cell) {
    return {static_cast<float>((cell % 4) * CELL + CELL / 2), static_cast<float>((cell / 4) * CELL + CELL / 2)};
}

class ColouringPage : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Backend = Engine::Platform::CreateHeadless(640, 360);  // small: the software renderer is the slow part
        App::StartContent();
        Engine::Random::InitState(11);
    }
    void TearDown() override {
        EngineTest::TearDown();
        m_Backend.reset();
    }
    // Waits in steps of a tenth of a second: the boot screen and the fades take seconds.
    bool Settled() {
        return StepUntil([] { return !Loader::IsLoadingLevel(); }, 100, 0.1f);
    }
    bool In(const std::string& scene) {
        return StepUntil([&] { return Engine::SceneManager::GetActiveScene().name() == scene; }, 300, 0.1f) && Settled();
    }
    // What a page button of the home does, then the switch the home wires to it.
    bool OpenPage() {
        GameStateHolder::CurrentAlbum() = "Album_01";
        GameStateHolder::CurrentPicture() = "pic1";
        Chromix::Canvas::AppData::SelectedPageConfig() = m_Page;
        CampaignController::Instance()->SetPlaymode(CampaignController::PlayMode::Normal, 0);
        if (!Loader::SwitchToScene("Painter")) return false;
        if (!In("Painter")) return false;
        StepFrames(12, 0.1f);  // the cover fades away and stops taking taps
        canvas = Find<Chromix::Controllers::CanvasController>();
        screen = Find<Chromix::Controllers::ScreenCameraController>();
        return canvas && screen && canvas->PaintTexture();
    }
    template <class T>
    static T* Find() {
        return PainterTest::Find<T>();
    }
    Vector2 Screen(Vector2 page) const { return PainterTest::PageToScreen(*canvas, *screen, page); }
    static Vector2 At(const std::string& name) { return PainterTest::CentreOf(name); }
    void Tap(Vector2 at) { m_Finger.Tap(at); }
    void Tap(const std::string& name) { Tap(At(name)); }
    void Drag(Vector2 from, Vector2 to, int steps = 8) { m_Finger.Drag(from, to, steps); }
    // A stroke across a cell, from its left part to its right part.
    void Stroke(int cell) {
        const Vector2 c = CellCentre(cell);
        Drag(Screen(c + Vector2{-80, -40}), Screen(c + Vector2{80, 40}));
    }
    void ChooseTool(const std::string& name, bool inPopUp) {
        if (inPopUp) Tap("More tools");
        Tap(name);
    }
    // The paint under a page pixel (on a phone-sized screen the paint is smaller than the page).
    Color32 PaintAt(Vector2 page) const {
        const auto& paint = canvas->PaintTexture()->image();
        return paint.At(static_cast<int>(page.x * static_cast<float>(paint.width) / W),
                        static_cast<int>(page.y * static_cast<float>(paint.height) / H));
    }
    // Page pixels of a cell (every other one) whose paint is not paper, away from its lines.
    int PaintedIn(int cell) const {
        const int x0 = (cell % 4) * CELL + 12, y0 = (cell / 4) * CELL + 12;
        int n = 0;
        for (int y = y0; y < y0 + CELL - 24; y += 2)
            for (int x = x0; x < x0 + CELL - 24; x += 2) {
                const Color32 p = PaintAt({static_cast<float>(x), static_cast<float>(y)});
                n += p.r < 250 || p.g < 250 || p.b < 250;
            }
        return n;
    }
    // The stamp a stamp tool's brush draws now.
    static std::string StampChosen(ToolController::Tool tool) {
        auto* brushes = Find<ToolBrushes>();
        if (!brushes || !brushes->Get(tool)) return {};
        for (auto& f : brushes->Get(tool)->Filters)
            if (auto* r = dynamic_cast<Chromix::Tools::Filters::MaterialFilter::RenderSwatch*>(f.get()))
                return r->RegionMaterial ? r->RegionMaterial->name() : std::string();
        return {};
    }
    static bool Near(Color32 a, Color32 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    void Keep(const std::string& name) const {
        if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS"))
            Engine::SaveImageFile(std::filesystem::path(dir) / (name + ".png"), m_Backend->ReadPixels());
    }

    std::shared_ptr<Chromix::Canvas::Configs::ColoringPageConfig> m_Page = GridPage();
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
    PainterTest::Finger m_Finger{[this](int frames) { StepFrames(frames); }, 8};
    Chromix::Controllers::CanvasController* canvas = nullptr;
    Chromix::Controllers::ScreenCameraController* screen = nullptr;
};

TEST_F(ColouringPage, EveryToolPaintsInTheRegionItBeganInAndStampsStamp) {
    ASSERT_TRUE(In("MainMenu")) << "the program starts into the colouring home";
    ASSERT_TRUE(OpenPage());
    for (int cell = 0; cell < 12; ++cell) ASSERT_EQ(PaintedIn(cell), 0) << "a new page is paper";

    // Every line tool, each in its own cell, and each stays in it.
    struct Line {
        const char* tool;
        bool inPopUp;
        int cell;
    };
    // The magic wand stands in the chosen slot until another tool of the pop-up takes its place.
    for (const Line l : {Line{"Pencil", false, 0}, Line{"Brush", false, 1}, Line{"Magic", false, 2}, Line{"Ink", true, 3},
                         Line{"RandomBrush", true, 4}, Line{"RandonPencil", true, 5}, Line{"Spray", true, 6}}) {
        SCOPED_TRACE(l.tool);
        ChooseTool(l.tool, l.inPopUp);
        Stroke(l.cell);
        EXPECT_GT(PaintedIn(l.cell), 200) << "it paints";
        for (int other = l.cell + 1; other < 12; ++other) EXPECT_EQ(PaintedIn(other), 0) << "cell " << other;
    }
    // The bucket fills a cell, the eraser takes some of it away again.
    Tap("Colour 2");
    ChooseTool("Bucket", false);
    Tap(Screen(CellCentre(7)));
    const int filled = PaintedIn(7);
    EXPECT_GT(filled, 13000) << "the whole cell";
    ChooseTool("Eraser", false);
    Stroke(7);
    EXPECT_LT(PaintedIn(7), filled - 1000) << "the eraser gives paper back";
    Keep("page_tools");

    // Stamps: the panel opens with the tool, a stamp chosen closes it, a tap stamps it.
    ChooseTool("Stamp", false);
    ASSERT_TRUE(Find<StampTexturesPanel>()->IsOpen());
    Keep("page_stamps");
    Tap("tulip");
    StepFrames(18);
    Tap(Screen(CellCentre(8)));
    EXPECT_GT(PaintedIn(8), 1000) << "a tulip";
    EXPECT_EQ(StampChosen(ToolController::Tool::Stamp), "Stamp tulip");
    ChooseTool("ColorStamp", true);
    Tap("star");
    StepFrames(18);
    Tap(Screen(CellCentre(9)));
    EXPECT_GT(PaintedIn(9), 1000) << "a star in the chosen colour";
    EXPECT_EQ(StampChosen(ToolController::Tool::ColorStamp), "Stamp star");
}

TEST_F(ColouringPage, AMixedColourPoursAClearIsUndoneAndTheFinishedDrawingIsSavedAndKept) {
    ASSERT_TRUE(In("MainMenu"));
    ASSERT_TRUE(OpenPage());
    ChooseTool("Pencil", false);
    Stroke(0);

    // Mixing: red and blue into the colour in use; the bucket pours the mix.
    auto* tool = Find<Chromix::Tools::LineConfig>();
    ChooseTool("Bucket", false);
    Tap("Colour 0");
    const Engine::Color start = tool->Color()->Color();
    Tap("Palette");
    Keep("page_palette");
    Tap("Paint 0");  // red
    Tap("Paint 2");  // blue
    Tap("Palette");  // closed: the mix is the colour in use
    const Engine::Color red = Content::Palette::Red, blue = Content::Palette::Blue;
    const Engine::Color mix{((start.r + red.r) / 2 + blue.r) / 2, ((start.g + red.g) / 2 + blue.g) / 2,
                            ((start.b + red.b) / 2 + blue.b) / 2, 1};
    EXPECT_NEAR(tool->Color()->R(), mix.r, 1e-4f);
    EXPECT_NEAR(tool->Color()->B(), mix.b, 1e-4f);
    Tap(Screen(CellCentre(10)));
    EXPECT_TRUE(Near(PaintAt(CellCentre(10)), Color32::From(mix), 2));
    Keep("page_painted");

    // Start again: the offer, a fresh page under the cover, and the undo gives it all back.
    Tap("Clear");
    Tap("Fresh page");
    StepFrames(36);
    for (int cell = 0; cell < 12; ++cell) EXPECT_EQ(PaintedIn(cell), 0) << "cleared: " << cell;
    Tap("Undo");
    EXPECT_GT(PaintedIn(10), 13000) << "a clear is one step back";

    // Finished: the drawing goes into the album's folder and the finish panel shows it.
    canvas->WaitForSaves();
    Tap("Finish");
    StepFrames(15, 0.1f);  // the save, the camera flash, the finish panel
    const auto saved = DataFolder() / "Screenshots" / "Album_01" / "pic1_1.jpg";
    ASSERT_TRUE(std::filesystem::exists(saved));
    auto drawing = Engine::LoadImageFile(saved);
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->width, canvas->PaintTexture()->width()) << "the paint as it is";
    const Vector2 mixed = CellCentre(10) * (static_cast<float>(drawing->width) / W);
    EXPECT_TRUE(Near(drawing->At(static_cast<int>(mixed.x), static_cast<int>(mixed.y)), Color32::From(mix), 8))
        << "the mixed cell";
    EXPECT_TRUE(Engine::GameObject::Find("Finish panel")) << "the finish panel is up";
    Keep("page_finished");

    // Home, and the page again: its paint is read back.
    Tap("Finish home");
    ASSERT_TRUE(In("MainMenu"));
    ASSERT_TRUE(OpenPage());
    EXPECT_GT(PaintedIn(10), 13000) << "the page keeps its paint";
    EXPECT_GT(PaintedIn(0), 200) << "and the pencil's line";
}

TEST_F(ColouringPage, TheBackKeyAsksBeforeGoingHomeAndStayingKeepsThePage) {
    ASSERT_TRUE(In("MainMenu"));
    ASSERT_TRUE(OpenPage());
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    StepFrames(1);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    StepFrames(5);
    ASSERT_NE(Engine::GameObject::Find("Home pop-up"), nullptr) << "the home pop-up asks";
    Keep("page_home_popup");
    Tap("Stay");
    EXPECT_EQ(Engine::GameObject::Find("Home pop-up"), nullptr);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Painter");
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    StepFrames(1);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    StepFrames(5);
    Tap("Go home");
    EXPECT_TRUE(In("MainMenu"));
}

TEST_F(ColouringPage, ThePaintIsThereWhenTheProgramIsRunAgain) {
    ASSERT_TRUE(In("MainMenu"));
    ASSERT_TRUE(OpenPage());
    ChooseTool("Bucket", false);
    Tap("Colour 0");
    Tap(Screen(CellCentre(5)));
    StepFrames(10, 0.1f);  // the pour, the gesture's end with its snapshot and save
    canvas->WaitForSaves();
    ASSERT_GT(PaintedIn(5), 13000);
    Tap("Home");
    Tap("Go home");
    ASSERT_TRUE(In("MainMenu"));

    Restart([this] { m_Backend.reset(); });
    m_Backend = Engine::Platform::CreateHeadless(640, 360);
    App::StartContent();
    ASSERT_TRUE(In("MainMenu"));
    ASSERT_TRUE(OpenPage());
    EXPECT_GT(PaintedIn(5), 13000) << "the bucket's paint, read back";
    EXPECT_EQ(PaintedIn(4), 0) << "and nothing else";
}

}  // namespace
