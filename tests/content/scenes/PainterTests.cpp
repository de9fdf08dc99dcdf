// The painter scene on a page made here, driven like a child would: pointer presses on the belt's
// colours and the tools, drags over the page, undo and redo, the page again after the scene went
// away, and the layout at three window shapes.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "colouring/albums/AlbumsLibrary.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/canvas/CanvasScreenView.h"
#include "colouring/engine/configs/PageConfig.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "colouring/engine/undo/SnapshotPool.h"
#include "colouring/engine/undo/UndoManager.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/page/PainterController.h"
#include "colouring/palette/ColorbeltController.h"
#include "colouring/tools/PaintingToolsPopUp.h"
#include "content/Palette.h"
#include "content/scenes/Painter.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/FadeScreen.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "PainterDriver.h"
#include "support/EngineTest.h"

namespace {
using Chromix::Controllers::CanvasController;
using Chromix::Controllers::ScreenCameraController;
using Engine::Color32;
using Engine::Vector2;

// The ring's centre is written out below as half of these, (512, 384), so a new size means moving
// the centre, DISC, BAND and the points in the tests too.
constexpr int PAGE_W = 1024, PAGE_H = 768;
// The test page: a ring (a disc in the middle with a band around it) on a background, outlined.
// Regions by label colour: background, band, disc; the lines themselves are label 0.
std::shared_ptr<Chromix::Canvas::Configs::ColoringPageConfig> RingPage() {
    auto page = std::make_shared<Chromix::Canvas::Configs::ColoringPageConfig>();
    page->name = page->UniqueId = "Ring";
    page->outlineTexture = std::make_shared<Engine::Raster::Texture>(PAGE_W, PAGE_H, Color32{0, 0, 0, 0});
    page->regionTexture = std::make_shared<Engine::Raster::Texture>(PAGE_W, PAGE_H);
    for (int y = 0; y < PAGE_H; ++y)
        for (int x = 0; x < PAGE_W; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 512, static_cast<float>(y) - 384);
            // A line reaches just under 4 pixels to each side of its circle, so d between 146 and
            // 154 or between 296 and 304 is line. At (512, 236) d is 148: the disc's blue is
            // picked first, then replaced by label 0, and the outline gets its dark pixel.
            const bool line = std::fabs(d - 150) < 4 || std::fabs(d - 300) < 4;
            Color32 label = d < 150 ? Color32{0, 0, 255, 255} : d < 300 ? Color32{0, 255, 0, 255} : Color32{255, 0, 0, 255};
            if (line) {
                label = {0, 0, 0, 0};
                page->outlineTexture->pixels().At(x, y) = {46, 42, 58, 255};
            }
            page->regionTexture->pixels().At(x, y) = label;
        }
    return page;
}
// Distances from the centre are 0 for DISC, 226 for BAND (between the lines at 154 and 296) and
// about 528 for OUTSIDE. All three keep well away from a line, so scaling to a smaller paint
// texture does not land them on one.
constexpr Vector2 DISC{512, 384}, BAND{512, 610}, OUTSIDE{80, 80};

class Painter : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::Scenes::RegisterPainter();
        // Somewhere else to go, so the painter scene is torn down.
        Engine::SceneManager::Register("Elsewhere", [] { Content::SceneKit::MakeCamera(Content::Palette::Cream); });
    }
    // The backend is still null when a test ended before Open made it. The renderer comes from the
    // backend, so what is held for it is released while it exists; then the backend goes, and the
    // engine last.
    void TearDown() override {
        if (m_Backend)
            if (auto* r = m_Backend->Renderer()) Engine::Render::ReleaseRenderer(r);
        m_Backend.reset();
        EngineTest::TearDown();
    }
    // The window, then the scene with its first frames (the page loads its saved paint or clears).
    bool Open(int width = 640, int height = 360) {  // small: the software renderer is the slow part
        // Made once per test: a second Open keeps the window and ignores the size it is given.
        if (!m_Backend) m_Backend = Engine::Platform::CreateHeadless(width, height);
        // Set before the load, so the scene finds its page as it starts; with null it offers the
        // albums' pictures instead.
        Chromix::Canvas::AppData::SelectedPageConfig() = m_Page;
        Engine::SceneManager::LoadSceneImmediate("Painter");
        StepFrames(3);
        // Looked up anew on each Open, since the last scene's components went with it. A false
        // answer means something is missing, and ASSERT_TRUE(Open()) then stops the test before
        // these pointers are used.
        canvas = Find<CanvasController>();
        screen = Find<ScreenCameraController>();
        return canvas && screen && canvas->PaintTexture();
    }
    template <class T>
    static T* Find() {
        return PainterTest::Find<T>();
    }
    // Page pixel to screen pixel, through the screen camera the input uses.
    Vector2 Screen(Vector2 page) const { return PainterTest::PageToScreen(*canvas, *screen, page); }
    Engine::Rect PageRect() const {
        const Vector2 a = Screen({0, 0}), b = Screen({static_cast<float>(PAGE_W), static_cast<float>(PAGE_H)});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // The paint under a page pixel (the paint texture may be smaller than the page).
    Color32 Paint(Vector2 page) const {
        const auto& paint = *canvas->PaintTexture();
        // Scales by texture over page: on a paint texture 512 wide, page x 700 of 1024 reads
        // column 350. Page points have to stay below the page's width and height, as 1024 itself
        // would give column 512, one past the last.
        return paint.image().At(static_cast<int>(page.x * static_cast<float>(paint.width()) / canvas->Width),
                                static_cast<int>(page.y * static_cast<float>(paint.height()) / canvas->Height));
    }
    // A named object's rectangle, in screen pixels.
    static Engine::Rect RectOf(const Engine::GameObject* go) {
        // Corners 0 and 2 lie opposite each other. The minimum and the absolute differences keep
        // the size positive when a turned object has them swapped. The caller passes an object
        // that exists and has a rectangle.
        Engine::Vector3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::fabs(c[2].x - c[0].x), std::fabs(c[2].y - c[0].y)};
    }
    static Vector2 At(const std::string& name) { return PainterTest::CentreOf(name); }
    void Tap(Vector2 at) { m_Finger.Tap(at); }
    void Drag(Vector2 from, Vector2 to, int steps = 12) { m_Finger.Drag(from, to, steps); }
    // Compares red, green and blue each on its own and leaves alpha out; with tolerance 2, a
    // difference of exactly 2 still passes.
    static bool Near(Color32 a, Color32 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static bool Paper(Color32 c) { return Near(c, {255, 255, 255, 255}, 3); }
    static Color32 Of(Engine::Color c) { return Color32::From(c); }
    void Keep(const std::string& name) const {
        if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS"))
            Engine::SaveImageFile(std::filesystem::path(dir) / (name + ".png"), m_Backend->ReadPixels());
    }

    std::shared_ptr<Chromix::Canvas::Configs::ColoringPageConfig> m_Page = RingPage();
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
    PainterTest::Finger m_Finger{[this](int frames) { StepFrames(frames); }};
    // Owned by the scene: Open fills both pointers, and they must not be used once another scene
    // is loaded.
    CanvasController* canvas = nullptr;
    ScreenCameraController* screen = nullptr;
};

// Every control of the page at each window shape: big enough, clear of the screen's edge and of
// the page itself.
class PainterLayout : public Painter, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PainterLayout, EveryControlIsBigAndClearOfThePageAndTheEdge) {
    const auto [w, h] = GetParam();
    ASSERT_TRUE(Open(w, h));
    const Engine::Rect page = PageRect();
    // Rectangles are measured in window pixels, the limits in units of a 1920 x 1080 design, so
    // each limit is multiplied by this. At 1024 x 768 it is the smaller of 0.533 and 0.711: a 96
    // unit control needs about 51 pixels, and the 48 unit margin is about 26. One pixel of slack
    // allows for rounding.
    const float unit = std::min(static_cast<float>(w) / 1920.0f, static_cast<float>(h) / 1080.0f);  // pixels per design unit
    EXPECT_GT(page.width, static_cast<float>(w) * 0.45f) << "the page is the biggest thing on the screen";
    int checked = 0;
    for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        auto* ui = root->GetComponent<Engine::UI::Canvas>();
        if (!ui || root->name() != "Interface") continue;
        for (auto* button : root->GetComponentsInChildren<Engine::UI::Selectable>()) {
            auto* go = button->gameObject();
            const Engine::Rect r = RectOf(go);
            SCOPED_TRACE(go->name());
            // A prefix test: rfind from position 0 matches only names that begin so. Colours in
            // view skip the margin check, as the belt carries them past the edge, but still need a
            // finger's size and a clear page. One that is off the screen or starts within 24 units
            // of the left edge is not checked at all.
            if (go->name().rfind("Colour ", 0) == 0) {
                // The belt's colours turn in and out of reach: those in view keep clear of the page.
                if (r.xMax() < 0 || r.y > static_cast<float>(h) || r.yMax() < 0) continue;
                if (r.x < 24 * unit) continue;  // turning out at the edge
            } else if (go->name() != "Brush size") {
                EXPECT_GE(r.x, 48 * unit - 1);
                EXPECT_GE(r.y, 48 * unit - 1);
                EXPECT_LE(r.xMax(), static_cast<float>(w) - 48 * unit + 1);
                EXPECT_LE(r.yMax(), static_cast<float>(h) - 48 * unit + 1);
            }
            EXPECT_GE(std::min(r.width, r.height), 96 * unit - 1) << "a finger's size";
            // Rectangles overlap only when they do so on both axes at once, so a control beside
            // the page passes at any height. Sharing up to a pixel of edge does not count.
            const bool overlaps =
                r.x < page.xMax() - 1 && r.xMax() > page.x + 1 && r.y < page.yMax() - 1 && r.yMax() > page.y + 1;
            EXPECT_FALSE(overlaps) << "over the page at " << r.x << "," << r.y;
            ++checked;
        }
    }
    // A renamed canvas would leave the loop with nothing to check and the expectations above
    // silent; this count makes that fail.
    EXPECT_GT(checked, 20);
    Keep("painter_" + std::to_string(w) + "x" + std::to_string(h));
}

// The dialogs and the mixing palette make their buttons when first shown: there, finger-sized and
// on the screen each time they show.
TEST_P(PainterLayout, TheDialogsAndThePaletteShowTheirButtonsWhenOpened) {
    const auto [w, h] = GetParam();
    ASSERT_TRUE(Open(w, h));
    const float unit = std::min(static_cast<float>(w) / 1920.0f, static_cast<float>(h) / 1080.0f);
    const struct {
        const char* part;
        std::vector<const char*> buttons;
        int children;  // the dimmer and the card, what the page's controllers fill, the buttons and pictures
    } parts[] = {{"Start again", {"Fresh page", "Keep painting"}, 5},
                 {"Home pop-up", {"Stay", "Save", "Go home"}, 5},
                 {"Finish panel", {"Finish home", "Share"}, 6},
                 {"Panel", {"Paint 0", "Paint 7"}, 11}};
    for (const auto& part : parts) {
        SCOPED_TRACE(part.part);
        auto* root = Engine::GameObject::Find("Panels");
        ASSERT_NE(root, nullptr);
        Engine::GameObject* go = nullptr;
        // The panels are inactive until shown, so the search has to include inactive children.
        for (auto* t : root->GetComponentsInChildren<Engine::RectTransform>(true))
            if (t->gameObject()->name() == part.part) go = t->gameObject();
        ASSERT_NE(go, nullptr);
        EXPECT_LT(go->transform()->childCount(), part.children) << "its buttons wait until it shows";
        for (int shown = 0; shown < 2; ++shown) {
            go->SetActive(true);
            StepFrames(2);
            for (const char* name : part.buttons) {
                auto* button = Engine::GameObject::Find(name);
                ASSERT_NE(button, nullptr) << name;
                const Engine::Rect r = RectOf(button);
                EXPECT_GE(std::min(r.width, r.height), 96 * unit - 1) << name;
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= static_cast<float>(w) && r.yMax() <= static_cast<float>(h))
                    << name;
            }
            if (shown == 0) {
                std::string shot = "painter_" + std::to_string(w) + "x" + std::to_string(h) + "_" + part.part;
                std::replace(shot.begin(), shot.end(), ' ', '_');
                Keep(shot);
            }
            go->SetActive(false);
            StepFrames(1);
        }
        // Counted after two showings: a panel that built its buttons on every show would have
        // grown past its number, from 5 to 7 for the two of "Start again".
        EXPECT_EQ(go->transform()->childCount(), part.children) << "made once";
    }
}

// One shape each of 16:9, 5:4 and 4:3. The design unit comes to 1, 0.667 and 0.533 pixels, and
// width is the tighter side in the last two.
INSTANTIATE_TEST_SUITE_P(Shapes, PainterLayout,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 1024}, std::pair{1024, 768}));

TEST_F(Painter, ADragStaysInItsRegionUndoesRedoesAndIsThereAfterTheSceneCameBack) {
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Paper(Paint(BAND))) << "a new page is paper";
    Tap(At("Colour 1"));  // orange, in reach at the start
    Tap(At("More tools"));
    Tap(At("Ink"));  // a flat ink: one colour edge to edge
    // The drag runs straight down the page from y 610 to 384 and crosses the line around 534, from
    // the band into the disc.
    Drag(Screen(BAND), Screen(DISC));
    EXPECT_TRUE(Near(Paint(BAND), Of(Content::Palette::Orange), 2));
    EXPECT_TRUE(Paper(Paint(DISC))) << "the disc is another region";
    // This point is 136 from the centre, so it lies inside the disc and under the drag's path;
    // paint here would mean the stroke had leaked over the line.
    EXPECT_TRUE(Paper(Paint({512, 520}))) << "on the way into the disc";
    const Vector2 at = Screen(BAND);
    const Engine::Image shot = m_Backend->ReadPixels();
    EXPECT_TRUE(Near(shot.At(static_cast<int>(at.x), static_cast<int>(at.y)), Of(Content::Palette::Orange), 3));
    Keep("painter_stroke");

    canvas->WaitForSaves();
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "Saves" / "Ring.jpg"));
    Tap(At("Undo"));
    EXPECT_TRUE(Paper(Paint(BAND))) << "undo gives the paper back";
    Tap(At("Redo"));
    EXPECT_TRUE(Near(Paint(BAND), Of(Content::Palette::Orange), 2)) << "redo brings the paint back";

    // The old canvas and screen go with their scene, so neither pointer may be used again until
    // Open has replaced it.
    Engine::SceneManager::LoadSceneImmediate("Elsewhere");
    StepFrames(2);
    EXPECT_EQ(Find<CanvasController>(), nullptr);
    ASSERT_TRUE(Open());
    // JPEG is lossy, so the colour may come back slightly changed: the tolerance is 10 here,
    // against 2 for paint just laid down.
    EXPECT_TRUE(Near(Paint(BAND), Of(Content::Palette::Orange), 10)) << "read back from its file";
    EXPECT_TRUE(Paper(Paint(DISC)));
    ASSERT_TRUE(canvas->UndoManager && canvas->UndoManager->SnapshotPool->GetCurrentSnapshotData())
        << "the page as it opened is kept before the first touch";

    // The first stroke after the page came back undoes to the page as it was read, not to paper.
    ASSERT_TRUE(StepUntil(
        [] {
            // The question can take some frames to appear, and its buttons are made when it first
            // shows, so "Keep painting" cannot be tapped before this holds.
            auto* offer = Engine::GameObject::Find("Start again");
            return offer && offer->activeInHierarchy();
        },
        120));
    Tap(At("Keep painting"));
    Tap(At("Bucket"));
    Tap(Screen(DISC));
    ASSERT_FALSE(Paper(Paint(DISC)));
    // The undo comes only after the save has ended and thirty more frames have passed, so it also
    // shows that the snapshot outlives a finished save.
    canvas->WaitForSaves();
    StepFrames(30);
    Tap(At("Undo"));
    EXPECT_TRUE(Paper(Paint(DISC))) << "the stroke is undone";
    EXPECT_TRUE(Near(Paint(BAND), Of(Content::Palette::Orange), 10)) << "the paint read back stays";
}

TEST_F(Painter, TheBucketFillsTheRegionTappedAndTheBeltBringsOtherColours) {
    ASSERT_TRUE(Open());
    // Turn the belt a fifth of a turn: blue comes into reach.
    ASSERT_NE(Find<ColorbeltController>(), nullptr);
    EXPECT_LT(RectOf(Engine::GameObject::Find("Colour 7")).xMax(), 0) << "blue starts out of reach";
    // Drags down the wooden disc, beside the colours, turn it back: each turns it by 18.75 degrees
    // (75 pixels moved once the drag has begun).
    const Vector2 grip{At("Colour 0").x - 40, At("Colour 0").y + 60};
    // The grip was worked out once, before the turning moves "Colour 0" away from it. Each drag
    // makes 4 moves of 25 pixels: the first begins the drag, the other three are the 75 that turn
    // the belt.
    for (int i = 0; i < 6; ++i) Drag(grip, grip + Vector2{0, -100}, 4);
    const Engine::Rect blue = RectOf(Engine::GameObject::Find("Colour 7"));
    // Stops here when blue is still outside, as a tap off the screen would leave the old colour
    // and fail further down for an unclear reason.
    ASSERT_GT(blue.x, 0) << "blue in reach";
    Tap({blue.x + blue.width / 2, blue.y + blue.height / 2});
    Tap(At("Bucket"));
    Tap(Screen(BAND));
    EXPECT_TRUE(Near(Paint(BAND), Of(Content::Palette::Blue), 2));
    // This point is 224 below the centre, across the disc from the tap at 226 above it; the fill
    // has to run round the ring to get there.
    EXPECT_TRUE(Near(Paint({512, 160}), Of(Content::Palette::Blue), 2)) << "the whole band, not only under the finger";
    EXPECT_TRUE(Paper(Paint(DISC)));
    EXPECT_TRUE(Paper(Paint(OUTSIDE)));
    Keep("painter_bucket");
}

TEST_F(Painter, APressOnTheToolsPopUpOverThePagePaintsNothing) {
    ASSERT_TRUE(Open(800, 640));  // 5:4, where the pop-up reaches furthest over the page
    Tap(At("More tools"));
    auto* popUp = Find<PaintingToolsPopUp>();
    ASSERT_TRUE(popUp && popUp->IsShown());
    Keep("painter_tools_popup");
    const auto before = canvas->PaintTexture()->image().pixels;
    const Vector2 spray = At("Spray");
    Drag(spray, spray + Vector2{-8, 0}, 2);
    EXPECT_TRUE(canvas->PaintTexture()->image().pixels == before) << "a line begun on the interface is not drawn";
    // Equal pixels could still hide an empty stroke, which would have left something to undo.
    EXPECT_FALSE(canvas->UndoManager->HasUndo());
}

TEST_F(Painter, AZoomedAndPannedPageIsDrawnWhereTheInputMapsIt) {
    ASSERT_TRUE(Open());
    // Half the orthographic size shows half as much of the world, so the page appears twice as
    // large. A world unit is a page pixel here, so the view then moves 150 page pixels toward the
    // ring's right side.
    screen->CameraSize.SetCameraNewOrthoSize(screen->Camera().orthographicSize / 2);
    screen->Camera().position.x += 150;
    StepFrames(2);
    Tap(At("Bucket"));
    Tap(Screen({700, 384}));  // the band, right of the disc
    // Read from the texture, so BAND counts even where the zoomed view does not show it. No colour
    // was tapped, so red is what the belt starts with.
    EXPECT_TRUE(Near(Paint(BAND), Of(Content::Palette::Red), 2)) << "the tap reached the band";
    StepFrames(2);
    const Engine::Image shot = m_Backend->ReadPixels();
    // Looks up a page point in the picture. The camera must not move between ReadPixels and this
    // call, or Screen would point elsewhere. A point outside the picture fails the test and gives
    // a default colour instead of reading past the edge.
    auto shown = [&](Vector2 page) {
        const Vector2 s = Screen(page);
        EXPECT_TRUE(shot.Contains(static_cast<int>(s.x), static_cast<int>(s.y))) << page.x << "," << page.y;
        return shot.Contains(static_cast<int>(s.x), static_cast<int>(s.y)) ? shot.At(static_cast<int>(s.x), static_cast<int>(s.y))
                                                                           : Color32{};
    };
    EXPECT_TRUE(Near(shown({720, 384}), Of(Content::Palette::Red), 3));
    EXPECT_TRUE(Near(shown({600, 384}), {255, 255, 255, 255}, 3)) << "the disc";
    Keep("painter_zoomed");
}

TEST_F(Painter, APinchZoomsThePageAndPaintsNothing) {
    ASSERT_TRUE(Open());
    const float fitted = screen->Camera().orthographicSize;
    const auto before = canvas->PaintTexture()->image().pixels;
    const Vector2 centre = Screen({512, 384});
    // Both fingers go down before a frame runs, so no frame sees one finger alone, which could
    // pass for the start of a stroke.
    Engine::Input::QueuePointerDown(0, centre - Vector2{40, 0});
    Engine::Input::QueuePointerDown(1, centre + Vector2{40, 0});
    StepFrames(1);
    for (int i = 1; i <= 10; ++i) {
        // The half distance grows from 52 to 160, so fingers that started 80 pixels apart end 320
        // apart, and the release comes where the last move left them.
        const float d = 40.0f + 12.0f * static_cast<float>(i);
        Engine::Input::QueuePointerMove(0, centre - Vector2{d, 0});
        Engine::Input::QueuePointerMove(1, centre + Vector2{d, 0});
        StepFrames(1);
    }
    Engine::Input::QueuePointerUp(0, centre - Vector2{160, 0});
    Engine::Input::QueuePointerUp(1, centre + Vector2{160, 0});
    StepFrames(15);
    EXPECT_LT(screen->Camera().orthographicSize, fitted * 0.9f) << "the page is nearer";
    EXPECT_TRUE(canvas->PaintTexture()->image().pixels == before) << "the magnifier draws nothing";
}

// The first page is painted beforehand because both pages share one geometry: a canvas that was
// not renewed would still show that paint at BAND.
TEST_F(Painter, APageChosenOnThePainterOpensBehindAFadeOnAFreshCanvas) {
    Content::Templates::RegisterFadeScreen();
    ASSERT_TRUE(Open());
    Tap(At("Bucket"));
    Tap(Screen(BAND));
    ASSERT_FALSE(Paper(Paint(BAND)));
    auto other = RingPage();
    other->name = other->UniqueId = "Other ring";
    auto* pictures = Find<PicturesPanel>();
    ASSERT_NE(pictures, nullptr);
    pictures->PictureChosen(other);
    EXPECT_EQ(canvas->PageConfig->UniqueId, "Ring") << "not before the screen is covered";
    ASSERT_TRUE(StepUntil([&] { return canvas->PageConfig->UniqueId == "Other ring"; }, 120));
    // Waits out the rest of the fade: first until the loader is idle, then forty frames, more than
    // the thirty of a half-second fade-out at 60 frames a second.
    StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 120);
    StepFrames(40);
    EXPECT_TRUE(Paper(Paint(BAND))) << "the other page starts as paper";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Painter") << "no scene switch";
}

// With no page selected the scene takes its pictures from the albums, so they are cached before
// Open. Album_00 holds free colouring's single page, Album_01 the two that should be offered.
TEST_F(Painter, OpenedWithoutAPageItOffersTheAlbumsPicturesAndOpensTheOneTapped) {
    Content::Templates::RegisterFadeScreen();
    auto blank = RingPage();
    blank->name = blank->UniqueId = "Blank";
    auto free = std::make_shared<Chromix::Canvas::Configs::AlbumConfig>();
    free->coloringPageConfigs = {blank};
    auto animals = std::make_shared<Chromix::Canvas::Configs::AlbumConfig>();
    auto second = RingPage();
    second->name = second->UniqueId = "Second ring";
    animals->coloringPageConfigs = {RingPage(), second};
    AlbumsLibrary::Cache({{.folder = "Album_00", .config = free}, {.folder = "Album_01", .config = animals}});
    m_Page = nullptr;
    ASSERT_TRUE(Open());
    EXPECT_EQ(canvas->PageConfig->UniqueId, "Ring") << "the album's first page behind the menu";
    auto* menu = Engine::GameObject::Find("Pictures");
    ASSERT_TRUE(menu && menu->GetComponent<Engine::UI::Canvas>()->enabled());
    // Album_01 gives "Picture 1" and "Picture 2"; a third would have to be Blank, from the other
    // album.
    EXPECT_FALSE(Engine::GameObject::Find("Picture 3")) << "the album's pages only, not free colouring's";
    Keep("painter_pictures");
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    StepFrames(1);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    StepFrames(2);
    Keep("painter_pictures_back");
    auto* home = Engine::GameObject::Find("Home pop-up");
    ASSERT_TRUE(home && home->activeInHierarchy()) << "the back key asks over the menu";
    Tap(At("Stay"));
    EXPECT_FALSE(home->activeInHierarchy());

    // The second page of Album_01, counted from one: the id and the "pic2" below both have to
    // agree with it.
    Tap(At("Picture 2"));
    EXPECT_FALSE(Engine::GameObject::Find("Pictures")) << "the menu goes, and its pictures with it";
    ASSERT_TRUE(StepUntil([&] { return canvas->PageConfig->UniqueId == "Second ring"; }, 120));
    EXPECT_EQ(GameStateHolder::CurrentAlbum(), "Album_01") << "a drawing saved goes into its album";
    EXPECT_EQ(GameStateHolder::CurrentPicture(), "pic2");
    StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 120);
    StepFrames(40);
    Tap(At("Bucket"));
    Tap(Screen(BAND));
    EXPECT_FALSE(Paper(Paint(BAND))) << "the page chosen takes paint";
}

}  // namespace
