// A screen capture is the frame as drawn, written at the end of that frame.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"

namespace {
// Asks for screenshots and looks for the file before and after the frame ends. A capture is queued
// by the call and written by the next frame step, so a test has to step once more before it loads
// the picture. The last test is separate and covers replacing a texture's pixels.
class ScreenCapture : public ZelqTest::EngineTest {};

TEST_F(ScreenCapture, WritesTheDrawnFrameAtTheEndOfTheFrame) {
    auto backend = Engine::Platform::CreateHeadless(64, 48);
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->backgroundColor = {0.2f, 0.6f, 1.0f, 1.0f};
    StepFrames(1);
    Engine::ScreenCapture::CaptureScreenshot("screenshot.png");
    EXPECT_EQ(Engine::ScreenCapture::PendingCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "screenshot.png")) << "not before the frame ends";
    StepFrames(1);
    EXPECT_EQ(Engine::ScreenCapture::PendingCount(), 0);
    const auto shot = Engine::LoadImageFile(DataFolder() / "screenshot.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 64);
    EXPECT_EQ(shot->height, 48);
    EXPECT_NEAR(shot->At(10, 10).b, 255, 2);
    // The background's green of 0.6 is 0.6 * 255 = 153 in the file.
    EXPECT_NEAR(shot->At(10, 10).g, 153, 2);
    // Released while the backend, a local of this test, is still alive.
    Engine::Render::ReleaseRenderer(backend->Renderer());
}

TEST_F(ScreenCapture, WithoutAWindowNothingIsWritten) {
    // No backend is created here, so the request ends in a log message.
    Engine::ScreenCapture::CaptureScreenshot(DataFolder() / "shot.png");
    StepFrames(1);
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "shot.png"));
    EXPECT_TRUE(Logs().Contains("no window"));
}

TEST(Texture2DAssign, TakesTheNewSizeAndPixels) {
    Engine::Texture2D texture(4, 4);
    texture.Apply();
    texture.Assign(Engine::Image(8, 2, {1, 2, 3, 255}));
    texture.Apply();
    EXPECT_EQ(texture.width(), 8);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.GetPixel(7, 1).b, 3);
    // The new width counts here, not the 4 pixels of the earlier Apply.
    EXPECT_EQ(texture.PendingUpload().width, 8) << "all of it is uploaded at the next draw";
}
}  // namespace
