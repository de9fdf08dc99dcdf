// Sharing from the page and the gallery, and the texture store the views load pictures into.
#include <gtest/gtest.h>

#include "colouring/files/ScreenshotMakerScript.h"
#include "colouring/files/ShareScript.h"
#include "colouring/files/TempTextureHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/image/Jpeg.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Share.h"
#include "shell/delayedcalls/CustomInvoke.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/ZelqSettings.h"
#include "support/EngineTest.h"

namespace {
namespace fs = std::filesystem;

// Drives ShareScript, ScreenshotMakerScript and TempTextureHandler on bare scenes and checks the
// results through the log, the files written and the recorded share requests. SetUp loads Painter
// and builds a view whose share field points at the buttons to hide, so a test can start with
// DoShare and then step frames while the share runs on. In a request the "saved" entry tells the
// outcome: filled when the picture was accepted, empty when it was refused but still recorded.
class Sharing : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both names need a scene behind them, because a share made outside the gallery loads
        // MainMenu by name. A lone camera is enough content for these tests.
        for (const char* name : {"Painter", "MainMenu"})
            Engine::SceneManager::Register(name, [] { Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>(); });
        Zelq::ZelqSettings::Set(Zelq::ZelqSettingsData{});
        Engine::SceneManager::LoadSceneImmediate("Painter");
        auto* invoke = Engine::GameObject::Create("Invoke");
        // The object with CustomInvoke has to outlive the change from Painter to MainMenu, which a
        // share can cause while the test is still stepping.
        Engine::DontDestroyOnLoad(invoke);
        invoke->AddComponent<CustomInvoke>();
        StepFrames(1);
        auto* view = Engine::GameObject::CreateUI("PictureView");
        buttons = Engine::GameObject::CreateUI("Buttons");
        share = view->AddComponent<ShareScript>();
        share->Picture = view->rectTransform();
        share->ObjectsToDisable = {buttons};
    }
    // Writes a small green JPEG at a fixed place in the test's data folder and returns its path. A
    // second call in the same test overwrites the first picture.
    fs::path Drawing() {
        const fs::path path = DataFolder() / "Screenshots/Album_01/pic2_1.jpg";
        fs::create_directories(path.parent_path());
        Engine::SaveImageFile(path, Engine::Image(32, 24, {10, 200, 10, 255}), 100);
        return path;
    }
    Engine::GameObject* buttons = nullptr;
    ShareScript* share = nullptr;
};

TEST_F(Sharing, AGalleryShareSendsTheDrawingShownAndPutsTheViewBack) {
    share->IfInGallery = true;
    const fs::path drawing = Drawing();
    ShareScript::SetLastSavedPicPath(drawing.string());
    share->DoShare();
    share->Share();
    // Switched off by hand, so finding the buttons active after twelve frames proves that the
    // share's later steps turned them on again.
    buttons->SetActive(false);
    StepFrames(12);
    EXPECT_TRUE(buttons->activeSelf()) << "the view's buttons are back";
    EXPECT_TRUE(Logs().Contains("Screenshot for share maked!"));
    EXPECT_FALSE(Logs().Contains("Waiting for screenshot")) << "the drawing is there already";
    const auto requests = Engine::System::ShareRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["url"], "content://" + drawing.string());
    EXPECT_NE(requests[0]["saved"], "");
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Painter") << "the gallery stays";
}

TEST_F(Sharing, APageInAModeThatCapturesWritesTheScreenAndWaitsForIt) {
    // The capture needs a renderer to read from, so a headless one of 64 by 48 is set up before
    // DoShare.
    auto backend = Engine::Platform::CreateHeadless(64, 48);
    // PageTakesCapture() returns a function that can be replaced. Both page tests assign their own
    // answer before calling DoShare, which depends on it.
    ShareScript::PageTakesCapture() = [] { return true; };
    share->DoShare();
    EXPECT_FALSE(buttons->activeSelf()) << "the buttons are kept out of the capture";
    StepFrames(1);
    EXPECT_EQ(share->LastPicSavedPath(), (DataFolder() / "screenshot.png").string());
    EXPECT_TRUE(fs::exists(DataFolder() / "screenshot.png"));
    share->Share();
    const auto requests = Engine::System::ShareRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fs::path(requests[0]["saved"].get<std::string>()).extension(), ".png");
    EXPECT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 200))
        << "outside the gallery the share returns to the colouring home";
    // The renderer is reached through the backend, so it is released here while that local still
    // exists.
    Engine::Render::ReleaseRenderer(backend->Renderer());
}

TEST_F(Sharing, AFreeColouringPageTakesNoCaptureAndWaitsForTheLastSavedDrawing) {
    ShareScript::PageTakesCapture() = [] { return false; };
    // Share before DoShare has no picture to send: it logs the message and makes no request.
    share->Share();
    EXPECT_TRUE(Logs().Contains("Could't find screenshot file to share!"));
    EXPECT_TRUE(Engine::System::ShareRequests().empty());
    share->DoShare();
    EXPECT_TRUE(buttons->activeSelf());
    StepFrames(3);
    EXPECT_TRUE(Logs().Contains("Waiting for screenshot")) << "nothing saved yet";
    EXPECT_FALSE(Logs().Contains("Screenshot for share maked!"));
    // With the three frames above this makes 133, so a two second wait ends in time if a frame
    // lasts at least about 15 ms.
    StepFrames(130);  // two seconds of waiting, then on as if it were there
    EXPECT_TRUE(Logs().Contains("Screenshot for share maked!"));
    EXPECT_FALSE(fs::exists(DataFolder() / "screenshot.png"));
    // The return to the home does not depend on a picture: it happens here although none was ever
    // found.
    EXPECT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 200));
}

TEST_F(Sharing, ThePagesShareSendsTheLastSavedDrawingAsAFileAddress) {
    auto* maker = Engine::GameObject::Create("Maker")->AddComponent<ScreenshotMakerScript>();
    ScreenshotMakerScript::OpenShareIntent("file://" + Drawing().string(), "caption", "image/jpeg");
    maker->Share();  // nothing saved by this maker: refused, recorded
    const auto requests = Engine::System::ShareRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0]["saved"], "");
    EXPECT_EQ(requests[1]["url"], "file://");
    EXPECT_EQ(requests[1]["saved"], "");
}

TEST_F(Sharing, TheTextureStoreKeepsOneTexturePerKeyAndRefusesMisuse) {
    auto* store = Engine::GameObject::Create("Store")->AddComponent<TempTextureHandler>();
    store->Initialize("IconImageKey", 256, 256);
    auto icon = store->GetTexture("IconImageKey");
    ASSERT_TRUE(icon);
    // A key that is taken keeps its texture: the 16 by 16 request is logged and dropped, and the
    // width stays 256.
    store->Initialize("IconImageKey", 16, 16);
    EXPECT_TRUE(Logs().Contains("TextureHandler already has texture with this key stored!"));
    EXPECT_EQ(store->GetTexture("IconImageKey"), icon);
    EXPECT_EQ(icon->width(), 256);
    EXPECT_FALSE(store->GetTexture("nothing"));
    EXPECT_TRUE(Logs().Contains("TextureHandler has no texture with this key!"));

    // Loading replaces size and pixels of the same texture.
    const auto jpeg = Engine::EncodeJpeg(Engine::Image(40, 20, {0, 0, 250, 255}), 95);
    // The load works on the texture passed by reference, so the store and other holders of the
    // pointer see the new 40 by 20 picture without asking again.
    ASSERT_TRUE(LoadImage(*icon, jpeg));
    EXPECT_EQ(store->GetTexture("IconImageKey"), icon);
    EXPECT_EQ(icon->width(), 40);
    // JPEG is lossy, so the blue of 250 is checked against a lower bound and not for equality.
    EXPECT_GT(icon->GetPixel(5, 5).b, 240);
    const std::vector<uint8_t> junk = {1, 2, 3};
    EXPECT_FALSE(LoadImage(*icon, junk));
    EXPECT_EQ(icon->width(), 40) << "a failed load leaves the texture";

    auto given = Engine::Texture2D::Create(8, 8);
    // This form of Initialize takes a finished texture and stores that same object under the key,
    // not a copy.
    store->Initialize("viewImageKey", given);
    EXPECT_EQ(store->GetTexture("viewImageKey"), given);
}
}  // namespace
