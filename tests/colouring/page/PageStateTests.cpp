// The page's state on a stepped clock: the play mode taken from the home, the count-down and its
// finish, the painted measure over the whole page, the finish that saves or goes home by mode, and
// the home button with its voices.
#include <map>
#include <memory>
#include <vector>

#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/controls/ChangeBrushOnClickController.h"
#include "colouring/engine/tools/Brush.h"
#include "colouring/files/ShareScript.h"
#include "colouring/page/CampaignController.h"
#include "colouring/page/DrawingProgressChecker.h"
#include "colouring/page/FinishDrawing.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/page/PlayModeController.h"
#include "colouring/page/TimerController.h"
#include "colouring/tools/ToolController.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/raster/Rasterizer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "PageKit.h"

namespace {
using PlayMode = CampaignController::PlayMode;
using Engine::Color32;

// A paint layer of `w` by `h` pixels in `paper`, with `painted` rectangles in `ink`.
Engine::Raster::MaterialPtr PaintLayer(int w, int h, Color32 paper, const std::vector<Engine::RectInt>& painted,
                                       Color32 ink = {40, 90, 220, 255}) {
    // The whole layer starts as paper and the rectangles are then inked pixel by pixel. Far edges
    // are exclusive: {10, 10, 20, 20} inks 10 to 29 both ways. Nothing is clipped, so a rectangle
    // must lie inside the layer.
    auto paint = std::make_shared<Engine::Raster::Texture>(w, h, paper);
    for (const auto& r : painted)
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) paint->pixels().At(x, y) = ink;
    auto material = std::make_shared<Engine::Raster::Material>(nullptr, "Paint");
    material->SetMainTexture(paint);
    return material;
}

// The pointers below belong to engine objects. A test that destroys the page or the timer must not
// use them again before the next OpenPage.
class PageState : public PageTest::PageKit {
protected:
    // The page's mode and finish, with a recorded drawing saver and a painted measure over `paint`.
    void OpenPage(PlayMode mode, float argument, Engine::Raster::MaterialPtr paint) {
        // The mode goes in before the page exists, as it does when coming from the home. Opening
        // the page uses it up, so setting it later would leave the page Normal.
        CampaignController::Instance()->SetPlaymode(mode, argument);
        auto* go = Engine::GameObject::Create("Page");
        modes = go->AddComponent<PlayModeController>();
        checker = go->AddComponent<DrawingProgressChecker>();
        checker->Canvas = std::move(paint);
        finish = go->AddComponent<FinishDrawing>();
        // Saving is replaced by a record: each request adds its `quit` flag, so tests can check
        // both how many saves were asked for and of which kind.
        finish->SavePic = [this](bool quit) { saves.push_back(quit); };
        finish->HomePopUp = Box("HomePopUp", {0, 0}, {400, 300});
        // Hidden from the start, so a test that finds it active knows the page opened it.
        finish->HomePopUp->SetActive(false);
        // The timer has its own object, so it can be switched off without the page going with it.
        // It also means that destroying the page leaves the timer behind.
        auto* timerObject = Engine::GameObject::CreateUI("Timer", Canvas());
        timer = timerObject->AddComponent<TimerController>();
        timer->Timer = timerObject->AddComponent<Engine::UI::Text>();
        timer->FinishDrawing = finish;
        // The links run both ways: the page starts or hides the timer, and the timer calls the
        // finish when time is up. Both are in place before the first frame runs.
        modes->Timer = timer;
        Step();
    }
    PlayModeController* modes = nullptr;
    DrawingProgressChecker* checker = nullptr;
    FinishDrawing* finish = nullptr;
    TimerController* timer = nullptr;
    std::vector<bool> saves;  // the `quit` of each save asked for
};

TEST_F(PageState, ThePageTakesTheHomesModeOnceAndLaterPagesAreNormal) {
    OpenPage(PlayMode::FreeColoring, 0, PaintLayer(64, 64, {255, 255, 255, 255}, {}));
    EXPECT_EQ(modes->GetCurrentPlayMode(), PlayMode::FreeColoring);
    EXPECT_EQ(CampaignController::Instance()->Mode, PlayMode::Normal) << "the hand-over is used up";
    // This is more than a query: it reads the campaign again and replaces the page's mode, which
    // the next line shows. The check for FreeColoring therefore has to come before it.
    EXPECT_FALSE(modes->IfFreeColoring()) << "re-reading the campaign, as after a pause, gives Normal";
    EXPECT_EQ(modes->GetCurrentPlayMode(), PlayMode::Normal);
    EXPECT_FALSE(timer->gameObject()->activeSelf()) << "an untimed page shows no timer";
}

TEST_F(PageState, AShareFromThePageTakesAFreshCaptureExceptOnAFreeColouringPage) {
    auto& takesCapture = ShareScript::PageTakesCapture();
    // The hook may not be set before any page has opened, so it is tested for being empty before
    // it is called.
    ASSERT_TRUE(!takesCapture || !takesCapture()) << "no page, no capture";
    const std::map<PlayMode, bool> cases{
        {PlayMode::Normal, true}, {PlayMode::FreeColoring, false}, {PlayMode::TimeInSeconds, true}, {PlayMode::BucketOnly, true}};
    for (const auto& [mode, capture] : cases) {
        OpenPage(mode, 30, PaintLayer(64, 64, {255, 255, 255, 255}, {}));
        ASSERT_TRUE(ShareScript::PageTakesCapture());
        EXPECT_EQ(ShareScript::PageTakesCapture()(), capture) << static_cast<int>(mode);
        // Page and timer are removed at once, not at the end of a frame, so the next mode opens
        // with no older page to answer for it.
        Engine::DestroyImmediate(modes->gameObject());
        Engine::DestroyImmediate(timer->gameObject());
    }
    // The hook is called without an empty check here: it stays set after the last page and must
    // itself notice that the page is gone.
    EXPECT_FALSE(ShareScript::PageTakesCapture()()) << "the page gone, no capture";
}

TEST_F(PageState, ABucketOnlyPageChoosesTheToolsItLists) {
    auto* tool = MakeTool();
    auto pencil = std::make_unique<Chromix::Tools::Brush>(), bucket = std::make_unique<Chromix::Tools::Brush>();
    pencil->name = "Pencil", bucket->name = "Bucket";
    tool->Brush = pencil.get();
    auto* group = Engine::GameObject::Create("Tools")->AddComponent<Engine::UI::ToggleGroup>();
    auto makeButton = [&](const char* name, Chromix::Tools::Brush* brush, bool on) {
        auto* go = Box(name, {0, 0}, {100, 100});
        auto* toggle = go->AddComponent<Engine::UI::Toggle>();
        // The starting state is set silently and before the brush is linked, so the set-up itself
        // chooses no tool.
        toggle->SetIsOnWithoutNotify(on);
        toggle->SetGroup(group);
        auto* button = go->AddComponent<Chromyx::UI::ChangeBrushOnClickController>();
        button->LineConfig = tool;
        button->Brush = brush;
        return go;
    };
    makeButton("Pencil", pencil.get(), true);
    auto* bucketButton = makeButton("Bucket", bucket.get(), false);
    CampaignController::Instance()->SetPlaymode(PlayMode::BucketOnly, 0);
    auto* page = Engine::GameObject::Create("Page")->AddComponent<PlayModeController>();
    // The page lists button objects, not brushes. Pencil is on in both the tool and its toggle
    // beforehand, so a change to Bucket can only come from the page acting on this list.
    page->ColoringTools = {bucketButton};
    Step();
    EXPECT_EQ(tool->Brush, bucket.get());
    EXPECT_TRUE(bucketButton->GetComponent<Engine::UI::Toggle>()->isOn());
    // The choice is also stored, as the brush's name, under a key that reads the same as the
    // object name MakeTool gives by default.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("LineConfig"), "Bucket");
}

TEST_F(PageState, TheTimerCountsDownInSecondsAndHundredthsRedInTheLastTen) {
    struct Case {
        float left;
        const char* text;
    };
    // The text is seconds within the minute, then hundredths, and whole minutes are dropped: 75
    // gives 15:00 and 61.25 gives 01:25. The float nearest 9.99 lies slightly below it, so plainly
    // cutting off its hundredths would show 98 where 99 is wanted.
    for (const Case c : {Case{75, "15:00"}, Case{9.99f, "09:99"}, Case{0.5f, "00:50"}, Case{61.25f, "01:25"}, Case{10, "10:00"}})
        EXPECT_EQ(TimerController::Format(c.left), c.text) << c.left;

    // A quarter of the page is painted, so the missing save at the end comes from the timed mode
    // and not from a blank page.
    OpenPage(PlayMode::TimeInSeconds, 12, PaintLayer(64, 64, {255, 255, 255, 255}, {{0, 0, 32, 32}}));
    ASSERT_TRUE(timer->IsRunning()) << "a timed page starts its count-down with the mode's argument";
    ASSERT_TRUE(timer->gameObject()->activeSelf());
    // Frames last 1/8 s, which floats hold exactly, so the times can be compared as text: 8 frames
    // take 12 to 11, 20 more reach 8.5, 66 more leave 0.25 and the last 2 reach 0.
    Seconds(1);
    EXPECT_EQ(timer->Timer->text(), "11:00");
    EXPECT_EQ(timer->Timer->color(), (Engine::Color{1, 1, 1, 1}));
    Seconds(2.5f);
    EXPECT_EQ(timer->Timer->text(), "08:50");
    EXPECT_EQ(timer->Timer->color(), (Engine::Color{1, 0, 0, 1}));
    Seconds(8.25f);  // 0.25 s left
    EXPECT_FALSE(HeadingHome());
    Seconds(0.25f);
    EXPECT_TRUE(HeadingHome()) << "time is up: the page finishes, a timed page without saving";
    EXPECT_TRUE(saves.empty());
    EXPECT_FALSE(timer->gameObject()->activeSelf()) << "the timer stops by going away";
}

// `allDone` is what Finish is told, `painted` is whether the layer has any ink, and `saves` is the
// expected outcome.
struct FinishCase {
    PlayMode mode;
    bool allDone, painted, saves;
};
// PageState already derives from the gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class FinishByMode : public PageState, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishByMode, SavesWhenDoneOrFreeAndPaintedElseGoesHomeWithoutSaving) {
    const FinishCase c = GetParam();
    std::vector<Engine::RectInt> paint;
    // 400 of 16384 pixels, about 2.4 percent, so even a small amount of ink has to count as
    // painted.
    if (c.painted) paint.push_back({10, 10, 20, 20});
    OpenPage(c.mode, 30, PaintLayer(128, 128, {255, 255, 255, 255}, paint));
    finish->Finish(c.allDone);
    EXPECT_EQ(saves, c.saves ? std::vector<bool>{true} : std::vector<bool>{}) << "a save that opens the finish panel";
    // Saving and going home exclude each other: a page that saves stays open for its finish panel.
    EXPECT_EQ(HeadingHome(), !c.saves);
}

// The rows show that Normal needs both the done flag and paint, while FreeColoring ignores the
// flag and needs only paint. An unfinished timed page goes home even when painted.
INSTANTIATE_TEST_SUITE_P(PageState, FinishByMode,
                         ::testing::Values(FinishCase{PlayMode::Normal, true, true, true},
                                           FinishCase{PlayMode::Normal, false, true, false},
                                           FinishCase{PlayMode::Normal, true, false, false},
                                           FinishCase{PlayMode::FreeColoring, false, true, true},
                                           FinishCase{PlayMode::FreeColoring, true, false, false},
                                           FinishCase{PlayMode::TimeInSeconds, false, true, false},
                                           FinishCase{PlayMode::BucketOnly, true, true, true}));

TEST_F(PageState, ThePaintedMeasureReadsTheWholePage) {
    const Color32 white{255, 255, 255, 255}, yellow{250, 220, 40, 255};
    // A 1024 by 768 page; a sixteenth of it (256 by 192) painted in each corner or the middle.
    const std::map<std::string, Engine::RectInt> places = {
        {"lower left", {0, 0, 256, 192}},      {"lower right", {768, 0, 256, 192}}, {"upper left", {0, 576, 256, 192}},
        {"upper right", {768, 576, 256, 192}}, {"middle", {384, 288, 256, 192}},
    };
    // One sixteenth is 6.25 percent, read as 6. Moving the same area to the corners and the middle
    // catches a measure that samples only part of the page or mixes up its axes.
    for (const auto& [where, rect] : places) {
        auto* go = Engine::GameObject::Create("Checker");
        auto* c = go->AddComponent<DrawingProgressChecker>();
        c->Canvas = PaintLayer(1024, 768, white, {rect});
        Step();
        EXPECT_EQ(DrawingProgressChecker::GetProgressInInt(), 6) << where;
        // The progress is read through a static call, so each checker is removed before the next
        // one is made.
        Engine::DestroyImmediate(go);
    }
    auto* go = Engine::GameObject::Create("Checker");
    auto* c = go->AddComponent<DrawingProgressChecker>();
    Step();
    EXPECT_EQ(DrawingProgressChecker::GetProgressInInt(), 0) << "no paint layer: nothing painted";
    // From here on layers are swapped without running a frame, so the measure has to be worked out
    // at the call and not kept from an earlier one.
    c->Canvas = PaintLayer(1024, 768, white, {});
    EXPECT_EQ(DrawingProgressChecker::GetProgressInInt(), 0) << "paper white everywhere";
    // Every pixel is 2 below white in each channel, so an exact comparison with white would report
    // 100 here.
    c->Canvas = PaintLayer(1024, 768, white, {{0, 0, 1024, 768}}, {253, 253, 253, 255});
    EXPECT_EQ(DrawingProgressChecker::GetProgressInInt(), 0) << "a grey too light to tell from paper";
    c->Canvas = PaintLayer(1024, 768, yellow, {});
    EXPECT_EQ(DrawingProgressChecker::GetProgressInInt(), 100);
    // On a page whose blank state is a coloured start image, only what differs from it counts.
    Chromix::Controllers::CanvasController* canvas =
        Engine::GameObject::Create("Canvas")->AddComponent<Chromix::Controllers::CanvasController>();
    // The layer is still the yellow one that just measured 100. With a start image of the same
    // yellow as the blank state, it must drop to 0.
    auto page = std::make_shared<Chromix::Canvas::Configs::BlankPageConfig>();
    page->Size = {1024, 768};
    page->startImageTexture = std::make_shared<Engine::Raster::Texture>(1024, 768, yellow);
    canvas->PageConfig = page;
    c->CanvasController = canvas;
    EXPECT_EQ(DrawingProgressChecker::GetProgressInInt(), 0) << "the untouched start image";
    // The default blue ink covers one sixteenth of the yellow, so again 6.25 percent differs and
    // reads as 6.
    c->Canvas = PaintLayer(1024, 768, yellow, {{384, 288, 256, 192}});
    EXPECT_EQ(DrawingProgressChecker::GetProgressInInt(), 6);
}

TEST_F(PageState, TheHomeButtonAndTheBackKeyOpenThePopUpWithOneOfThreeVoices) {
    for (const auto& v : FinishDrawing::HomeVoices()) Clip(v, 2.0f, true);
    OpenPage(PlayMode::Normal, 0, PaintLayer(64, 64, {255, 255, 255, 255}, {}));
    // A fixed seed makes the 300 choices the same on every run, so the spread checked below cannot
    // fail by chance.
    Engine::Random::InitState(7);
    std::map<std::string, int> heard;
    for (int i = 0; i < 300; ++i) {
        // No frame runs between presses and the clips last 2 seconds, so no voice ends by itself.
        // Finding exactly one playing shows that each press stops the voice before it.
        finish->HomeButtonPressed();
        int playing = 0;
        for (const auto& v : FinishDrawing::HomeVoices())
            if (VoicePlaying(v)) ++heard[v], ++playing;
        ASSERT_EQ(playing, 1) << "the voices before are released";
    }
    // An even choice among three gives about 100 each, and 70 to 130 is accepted. A voice that was
    // never chosen reads as 0 and fails.
    for (const auto& v : FinishDrawing::HomeVoices()) EXPECT_NEAR(heard[v], 100, 30) << v;
    EXPECT_TRUE(finish->HomePopUp->activeSelf());

    // The presses above left the pop-up open, so it is closed first; otherwise the key check would
    // pass without the key doing anything.
    finish->HomePopUp->SetActive(false);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    Step();
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    Step();
    EXPECT_TRUE(finish->HomePopUp->activeSelf()) << "the back key is the home button";
    EXPECT_FALSE(HeadingHome());
}

TEST_F(PageState, SaveAndStayAsksForASaveWithoutThePanelAndLeavingDoesNotSave) {
    OpenPage(PlayMode::Normal, 0, PaintLayer(64, 64, {255, 255, 255, 255}, {{0, 0, 10, 10}}));
    finish->SaveWithoutQuiting();
    EXPECT_EQ(saves, std::vector<bool>{false});
    // The page has paint on it, yet leaving this way adds no second entry to `saves`.
    finish->QuitWithoutSaving();
    EXPECT_TRUE(HeadingHome());
    EXPECT_EQ(saves.size(), 1u);
}

TEST_F(PageState, TheFinishPanelShowsTheDrawingAndItsOutlineOnlyWhenThereIsOne) {
    OpenPage(PlayMode::Normal, 0, PaintLayer(64, 64, {255, 255, 255, 255}, {}));
    finish->ResultImage = Box("Result", {0, 0}, {200, 150})->GetComponent<Engine::UI::Image>();
    finish->OutlineImage = Box("Outline", {0, 0}, {200, 150})->GetComponent<Engine::UI::Image>();
    auto drawing = std::make_shared<Engine::Raster::Texture>(40, 30, Color32{255, 0, 0, 255});
    // The outline here is a texture object of no size, not a null pointer, so the height decides.
    // The image is hidden by a fully transparent colour and its object stays active.
    finish->SetSprite(drawing, std::make_shared<Engine::Raster::Texture>());
    ASSERT_NE(finish->ResultImage->sprite(), nullptr);
    EXPECT_EQ(finish->ResultImage->sprite()->texture()->width(), 40);
    EXPECT_TRUE(finish->ResultImage->preserveAspect);
    EXPECT_EQ(finish->OutlineImage->color(), (Engine::Color{0, 0, 0, 0})) << "an outline 0 pixels high is hidden";
    // A real outline must also set the colour back to opaque white, or the image would stay
    // invisible after the earlier call.
    finish->SetSprite(drawing, std::make_shared<Engine::Raster::Texture>(40, 30, Color32{0, 0, 0, 255}));
    EXPECT_EQ(finish->OutlineImage->color(), (Engine::Color{1, 1, 1, 1}));
    ASSERT_NE(finish->OutlineImage->sprite(), nullptr);
    const auto* before = finish->ResultImage->sprite().get();
    finish->SetSprite(nullptr, nullptr);
    EXPECT_EQ(finish->ResultImage->sprite().get(), before) << "no drawing: nothing changes";
}

TEST_F(PageState, ThePaintedAllPanelStartsTheSaveCounterOnce) {
    for (const auto& v : FinishDrawing::PaintedAllVoices()) Clip(v, 2.0f, true);
    OpenPage(PlayMode::Normal, 0, PaintLayer(64, 64, {255, 255, 255, 255}, {}));
    finish->PaintedAll = Box("PaintedAll", {0, 0}, {300, 300});
    finish->PaintedAll->SetActive(false);
    // The counter's key is built from these two values, ALB plus the album and PIC plus the
    // picture, so they must be set before the panel is shown.
    GameStateHolder::CurrentAlbum() = "Album_01";
    GameStateHolder::CurrentPicture() = "pic3";
    finish->ShowPaintedAllPanel();
    // The default of -1 tells a counter that was never written from one that holds 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ALBAlbum_01PICpic3", -1), 1);
    EXPECT_TRUE(finish->PaintedAll->activeSelf());
    // Any value other than 1 would do: it shows that a second call does not start the counter
    // again.
    Engine::PlayerPrefs::SetInt("ALBAlbum_01PICpic3", 4);
    finish->ShowPaintedAllPanel();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ALBAlbum_01PICpic3", -1), 4) << "an existing counter is kept";
    int playing = 0;
    for (const auto& v : FinishDrawing::PaintedAllVoices()) playing += VoicePlaying(v);
    // Both calls happened with no frame between them, so the second must not leave two voices
    // playing together.
    EXPECT_EQ(playing, 1);
}

}  // namespace
