/*
 * Drives the colouring canvas from a touch to the saved file on a small page. Most tests build a
 * CanvasRig, step two frames so that the page is loaded or cleared, fit the camera so that touch
 * and canvas pixels match, then send lines or queued input and read the paint texture back.
 * Snapshots and saves follow a line after a delay, and the writing may outlast the frames, so
 * WaitForSaves comes before a file is read. Pages are saved as JPEG, which is lossy, so colours
 * that went through a file are checked by range.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CanvasRig.h"
#include "engine/core/Input.h"
#include "engine/image/ImageFile.h"
#include "engine/raster/Rasterizer.h"
#include "support/EngineTest.h"

namespace {
using namespace ColouringTest;
using Engine::Color32;

class CanvasTest : public ZelqTest::EngineTest {
protected:
    // The rig has no clock of its own, so the fixture's is passed in. With steps at 0 the line is
    // a press and a release at the spot, which is how the bucket is used here.
    void Stroke(CanvasRig& rig, Engine::Vector2 from, Engine::Vector2 to, int steps = 8) {
        rig.Stroke(from, to, steps, [this](int frames) { StepFrames(frames); });
    }
    static int Count(const CanvasRig& rig, Color32 c, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < rig.h; ++y)
            for (int x = x0; x < x1; ++x) n += rig.At(x, y) == c;
        return n;
    }
};

TEST_F(CanvasTest, OpensFromTheHomeWithoutThePicturePanelAndClears) {
    CanvasRig rig(64, 32);
    StepFrames(2);
    ASSERT_TRUE(rig.canvas->IsInitialised());
    ASSERT_NE(rig.canvas->UndoManager, nullptr);
    EXPECT_EQ(rig.Paint().width(), 64);
    EXPECT_EQ(rig.At(5, 5), (Color32{0, 0, 0, 255}));  // DefaultBGColor
    rig.canvas->WaitForSaves();
    EXPECT_TRUE(std::filesystem::exists(rig.canvas->SaveFilePath()));
}

TEST_F(CanvasTest, RegionPencilStaysInTheRegionWhereItBegan) {
    CanvasRig rig(64, 32);
    rig.tool->Color()->SetColor({1, 1, 0, 1});
    StepFrames(2);
    rig.FitScreenOneToOne();
    Stroke(rig, {10, 16}, {54, 16});  // across the line at x = 31..32
    const Color32 yellow{255, 255, 0, 255};
    // Columns 10 to 30 under a brush 10 pixels wide come to about 210 pixels; 150 leaves room for
    // edge pixels that are not pure yellow.
    EXPECT_GT(Count(rig, yellow, 0, 31), 150);
    EXPECT_EQ(Count(rig, Color32{0, 0, 0, 255}, 32, 64), 32 * 32);  // the right region untouched
    EXPECT_TRUE(rig.canvas->UndoManager->HasUndo());
    EXPECT_FALSE(rig.canvas->RegionTexture->IsValid()) << "the region picture is held once, as its labels";
}

TEST_F(CanvasTest, BucketFillsOnlyTheRegionUnderTheTouch) {
    CanvasRig rig(64, 32);
    rig.tool->Brush = rig.brushes->bucket.get();
    rig.tool->Color()->SetColor({0, 1, 0, 1});
    StepFrames(2);
    rig.FitScreenOneToOne();
    rig.screen->BeginLine(rig.tool, 0, {50, 10});
    StepFrames(1);
    EXPECT_EQ(Count(rig, Color32{0, 255, 0, 255}, 0, 64), 0);  // nothing while the finger is down
    rig.screen->EndLine(0, {50, 10});
    StepFrames(1);
    // The dark line takes columns 31 and 32, so the right region is columns 33 to 63: 31 columns
    // of 32 rows. The count has to match exactly, and the line itself stays unpainted.
    EXPECT_EQ(Count(rig, Color32{0, 255, 0, 255}, 33, 64), 31 * 32);
    EXPECT_EQ(Count(rig, Color32{0, 255, 0, 255}, 0, 33), 0);
}

TEST_F(CanvasTest, EraserPaintsTheBackgroundColour) {
    CanvasRig rig(64, 32);
    rig.tool->Brush = rig.brushes->bucket.get();
    rig.tool->Color()->SetColor({0, 0, 1, 1});
    StepFrames(2);
    rig.FitScreenOneToOne();
    Stroke(rig, {10, 10}, {10, 10}, 0);
    ASSERT_EQ(rig.At(10, 10), (Color32{0, 0, 255, 255}));
    rig.tool->Brush = rig.brushes->eraser.get();
    Stroke(rig, {5, 16}, {25, 16});
    EXPECT_EQ(rig.At(15, 16), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(rig.At(15, 2), (Color32{0, 0, 255, 255}));
}

TEST_F(CanvasTest, StampIsPlacedAtTheTouchAtItsOwnSize) {
    CanvasRig rig(64, 32);
    rig.brushes->SetStampPicture(std::make_shared<Engine::Raster::Texture>(8, 8, Color32{255, 0, 255, 255}));
    rig.tool->Brush = rig.brushes->stamp.get();
    StepFrames(2);
    rig.FitScreenOneToOne();
    rig.screen->BeginLine(rig.tool, 0, {20, 16});
    rig.screen->ContinueLine(0, {40, 20});  // only the touch-down position counts
    rig.screen->EndLine(0, {40, 20});
    StepFrames(1);
    EXPECT_EQ(Count(rig, Color32{255, 0, 255, 255}, 0, 64), 64);
    EXPECT_EQ(rig.At(20, 16), (Color32{255, 0, 255, 255}));
    EXPECT_EQ(rig.At(40, 20), (Color32{0, 0, 0, 255}));
}

TEST_F(CanvasTest, SaveAndLoadRoundTripAndIconSize) {
    {
        CanvasRig rig(64, 32, "round");
        rig.tool->Brush = rig.brushes->bucket.get();
        rig.tool->Color()->SetColor({1, 0, 0, 1});
        StepFrames(2);
        rig.FitScreenOneToOne();
        Stroke(rig, {10, 10}, {10, 10}, 0);
        rig.canvas->WaitForSaves();
        auto icon = Engine::LoadImageFile(rig.canvas->IconSavePath());
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width, 256);
        EXPECT_EQ(icon->height, 256);
        // The first canvas is gone before the second is built under the same id, so the colour
        // found next can only come from the file.
        Engine::DestroyImmediate(rig.canvas->gameObject());
    }
    CanvasRig again(64, 32, "round");
    StepFrames(2);
    const Color32 c = again.At(10, 10);
    EXPECT_GT(c.r, 240);
    EXPECT_LT(c.g, 15);
    EXPECT_LT(again.At(50, 10).r, 15);
}

TEST_F(CanvasTest, LoadingAFileOfAnotherSizeKeepsTheCanvasSize) {
    CanvasRig rig(64, 32, "sized");
    std::filesystem::create_directories(DataFolder() / "Saves");
    // Written before the first frames, when the canvas looks for its file. Row 30 lies beyond the
    // picture's 10 rows, so white there shows that it was stretched over the 64 x 32 canvas.
    ASSERT_TRUE(Engine::SaveImageFile(DataFolder() / "Saves" / "sized.jpg", Engine::Image(200, 10, {255, 255, 255, 255}), 100));
    StepFrames(2);
    EXPECT_EQ(rig.canvas->TmpTexture2D().width, 64);
    EXPECT_EQ(rig.canvas->TmpTexture2D().height, 32);
    EXPECT_GT(rig.At(30, 30).r, 240);
    rig.canvas->SaveChangesToDisk();
    StepFrames(1);
    rig.canvas->WaitForSaves();
    auto saved = Engine::LoadImageFile(rig.canvas->SaveFilePath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 64);
}

TEST_F(CanvasTest, FailedSaveLogsKeepsTheOldFileAndRestoresTheTarget) {
    CanvasRig rig(64, 32, "blocked");
    StepFrames(2);
    rig.canvas->WaitForSaves();
    // The page file's place is taken by a folder: the rename over it fails.
    const auto path = rig.canvas->SaveFilePath();
    std::filesystem::remove(path);
    std::filesystem::create_directories(path / "keep");
    Engine::Raster::Texture other(1, 1);
    Engine::Raster::SetActiveRenderTarget(&other);
    rig.canvas->SaveChangesToDisk();
    StepFrames(1);
    EXPECT_EQ(Engine::Raster::ActiveRenderTarget(), &other);
    rig.canvas->WaitForSaves();
    EXPECT_TRUE(Logs().Contains("the previous file is kept"));
    EXPECT_TRUE(std::filesystem::exists(path / "keep"));
    // The target points at a local texture, so it is cleared before that texture goes out of
    // scope.
    Engine::Raster::SetActiveRenderTarget(nullptr);
}

TEST_F(CanvasTest, PressOnTheInterfaceRightAfterALineKeepsItsSnapshotAndSave) {
    CanvasRig rig(64, 32);
    StepFrames(2);
    rig.FitScreenOneToOne();
    rig.canvas->WaitForSaves();
    rig.screen->BeginLine(rig.tool, 0, {10, 10});
    StepFrames(1);
    rig.screen->EndLine(0, {12, 10});
    // 0.03 s is short of the 0.1 s after which the line is checked, so its snapshot and save are
    // still due when the interface is pressed. The ten frames of 0.02 s below take the clock past
    // it.
    StepFrames(1, 0.03f);
    Chromix::Controllers::ScreenCameraController::Interface().isPointerOverUI = [](Engine::Vector2) { return true; };
    rig.screen->BeginLine(rig.tool, 1, {40, 10}, true);  // a palette button: no line
    EXPECT_TRUE(rig.screen->ContextByLineId().empty());
    StepFrames(10, 0.02f);
    EXPECT_TRUE(rig.canvas->UndoManager->HasUndo());
    rig.canvas->WaitForSaves();
    auto saved = Engine::LoadImageFile(rig.canvas->SaveFilePath());
    ASSERT_TRUE(saved);
    EXPECT_GT(saved->At(10, 10).r, 200);  // the white pencil line is in the file
}

TEST_F(CanvasTest, WheelZoomsAndMiddleButtonPansOnlyWhenSwitchedOnAndPaintNothing) {
    CanvasRig rig(256, 128);
    StepFrames(2);
    rig.FitScreenOneToOne();
    auto& cam = rig.screen->Camera();
    const float fitted = cam.orthographicSize;
    const auto before = rig.Paint().image().pixels;
    Engine::Input::QueuePointerMove(0, {100, 60});
    Engine::Input::QueueMouseWheel(1);
    StepFrames(1);
    EXPECT_EQ(cam.orthographicSize, fitted) << "off by default";

    rig.screen->ZoomOnMouseScroll = true;
    Engine::Input::QueueMouseWheel(1);  // away from the user: nearer
    StepFrames(1);
    // One notch takes 10 off the half-height of the view: 64 becomes 54. Later the pointer at x =
    // 300 is past the 256 pixels of the camera, and the notch there changes nothing.
    EXPECT_FLOAT_EQ(cam.orthographicSize, fitted - 10);
    Engine::Input::QueuePointerMove(0, {300, 60});  // outside the camera's pixels
    Engine::Input::QueueMouseWheel(-1);
    StepFrames(1);
    EXPECT_FLOAT_EQ(cam.orthographicSize, fitted - 10);

    const float x0 = cam.position.x;
    Engine::Input::QueueMouseButton(2, true, {100, 60});
    StepFrames(1);
    // The middle button lends the tool the magnifier while it is held; the release must hand the
    // pencil back, or the next line would not paint.
    EXPECT_EQ(rig.tool->Brush, rig.brushes->magnifier.get());
    for (int i = 1; i <= 4; ++i) {
        Engine::Input::QueuePointerMove(0, {100.0f + 10.0f * static_cast<float>(i), 60});
        StepFrames(1);
    }
    Engine::Input::QueueMouseButton(2, false, {140, 60});
    StepFrames(12);
    // The camera moves left for the page to go right. The pointer went 40 pixels, which at size 54
    // instead of 64 is about 34 canvas units; the check asks for more than 10.
    EXPECT_LT(cam.position.x, x0 - 10) << "the page follows the pointer to the right";
    EXPECT_EQ(rig.tool->Brush, rig.brushes->pencil.get()) << "the tool has its brush back";
    EXPECT_TRUE(rig.screen->ContextByLineId().empty());
    EXPECT_TRUE(rig.Paint().image().pixels == before) << "zoom and pan paint nothing";
}

TEST_F(CanvasTest, TheMouseButtonsWaitWhileAFingerTouches) {
    CanvasRig rig(64, 32);
    StepFrames(2);
    rig.FitScreenOneToOne();
    rig.screen->ZoomOnMouseScroll = true;
    Engine::Input::QueuePointerDown(0, {10, 10});
    StepFrames(1);
    ASSERT_EQ(rig.screen->ContextByLineId().count(0), 1u);
    // The address tells the finger's line from a new one under the same id 0, which the count
    // alone would miss. It is compared and not followed.
    const auto* line = rig.screen->ContextByLineId().at(0).get();
    Engine::Input::QueueMouseButton(1, true, {40, 10});
    Engine::Input::QueuePointerMove(0, {20, 10});
    StepFrames(1);
    ASSERT_EQ(rig.screen->ContextByLineId().count(0), 1u);
    EXPECT_EQ(rig.screen->ContextByLineId().at(0).get(), line) << "the finger's line goes on";
    Engine::Input::QueuePointerUp(0, {20, 10});
    StepFrames(1);
    EXPECT_TRUE(rig.screen->ContextByLineId().empty());
    Engine::Input::QueueMouseButton(1, false, {40, 10});
    // The button went down during the touch and started no line, so it has to be released and
    // pressed anew.
    Engine::Input::QueueMouseButton(1, true, {40, 10});
    StepFrames(2);
    EXPECT_EQ(rig.screen->ContextByLineId().count(0), 1u) << "with no finger left, a right-button press draws";
}

TEST_F(CanvasTest, UndoAndRedoSaveWhatIsOnScreen) {
    CanvasRig rig(64, 32, "undo");
    rig.tool->Brush = rig.brushes->bucket.get();
    StepFrames(2);
    rig.FitScreenOneToOne();
    Stroke(rig, {10, 10}, {10, 10}, 0);
    // The line's own save is finished first, so the file read after the undo is the one the undo
    // wrote.
    rig.canvas->WaitForSaves();
    rig.canvas->Undo();
    StepFrames(1);
    rig.canvas->WaitForSaves();
    auto saved = Engine::LoadImageFile(rig.canvas->SaveFilePath());
    ASSERT_TRUE(saved);
    EXPECT_LT(saved->At(10, 10).r, 15);
    EXPECT_EQ(rig.At(10, 10), (Color32{0, 0, 0, 255}));
    rig.canvas->Redo();
    StepFrames(1);
    rig.canvas->WaitForSaves();
    saved = Engine::LoadImageFile(rig.canvas->SaveFilePath());
    EXPECT_GT(saved->At(10, 10).r, 240);
}

TEST_F(CanvasTest, PageLargerThanAPhoneScreenGetsAReducedTextureAndFiveSnapshots) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    Engine::Screen::SetSize(192, 108);
    auto page = std::make_shared<Chromix::Canvas::Configs::BlankPageConfig>();
    page->UniqueId = "wide";
    page->Size = {256, 128};
    Chromix::Canvas::AppData::SelectedPageConfig() = page;
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Chromix::Controllers::CanvasController>();
    // The width decides: 192 / 256 = 0.75, and 128 x 0.75 = 96 fits within 108. No frame is
    // stepped, so the platform, the screen size and the page have to be set before the component
    // is added.
    EXPECT_EQ(canvas->RenderTextureSize, (Engine::Vector2{192, 96}));
    EXPECT_EQ(canvas->HistorySize, 5);
}
}  // namespace
