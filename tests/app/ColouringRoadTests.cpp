// The road of one drawing through the real program: the home, an album, a page, painting, the
// finish that saves the drawing, the gallery that finds it, continuing it, and deleting it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/StartupOrder.h"
#include "colouring/albums/AlbumController.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/gallery/GalleryController.h"
#include "colouring/gallery/StartView.h"
#include "colouring/home/NavigationController.h"
#include "colouring/page/GameStateHolder.h"
#include "content/scenes/MainMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Texture2D.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "support/EngineTest.h"

namespace {
namespace fs = std::filesystem;
using namespace Content::Scenes::MainMenuNames;
using Chromix::Controllers::CanvasController;

class ColouringRoad : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Backend = Engine::Platform::CreateHeadless(960, 540);
        // This installation has answered the rate-me stars already: the road is about drawings.
        Engine::PlayerPrefs::SetInt("RateMeModule:positive", 1);
        App::StartContent();
    }
    void TearDown() override {
        if (auto* r = m_Backend->Renderer()) Engine::Render::ReleaseRenderer(r);
        EngineTest::TearDown();
        m_Backend.reset();
    }
    static bool In(const char* scene) { return Engine::SceneManager::GetActiveScene().name() == scene; }
    bool Arrive(const char* scene) {
        const bool there = StepUntil([scene] { return In(scene); }, 1500);
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
        StepFrames(60);  // the cover fades away and stops taking taps
        return there;
    }
    static Engine::Vector2 Centre(Engine::GameObject* go) {
        Engine::Vector3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    void Tap(Engine::Vector2 at, int frames = 6) {
        Engine::Input::QueuePointerDown(0, at);
        Engine::Input::QueuePointerUp(0, at);
        StepFrames(frames);
    }
    void Tap(const std::string& name, int frames = 6) {
        auto* go = Engine::GameObject::Find(name);
        ASSERT_TRUE(go && go->activeInHierarchy()) << name;
        Tap(Centre(go), frames);
    }
    template <class T>
    static T* Find() {
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (auto found = root->GetComponentsInChildren<T>(); !found.empty()) return found.front();
        return nullptr;
    }
    void Keep(const std::string& name) const {
        if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS"))
            Engine::SaveImageFile(fs::path(dir) / (name + ".png"), m_Backend->ReadPixels(), 90);
    }
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
};

TEST_F(ColouringRoad, ADrawingGoesFromAPageToTheGalleryIsContinuedAndDeleted) {
    ASSERT_TRUE(Arrive("MainMenu"));
    Keep("road_home");
    Tap(ALBUMS_DOOR, 20);
    Keep("road_albums");
    Tap("Album 1", 20);  // the animals
    Tap("Page 0", 2);    // the cat
    ASSERT_TRUE(Arrive("Painter"));
    EXPECT_EQ(GameStateHolder::CurrentAlbum(), "Album_01");
    EXPECT_EQ(GameStateHolder::CurrentPicture(), "pic1");
    auto* canvas = Find<CanvasController>();
    ASSERT_TRUE(canvas);
    ASSERT_EQ(canvas->PageConfig->UniqueId, "Animals_Cat");

    // A stroke across the middle of the window: over the cat's head.
    const Engine::Vector2 from{400, 300}, to{560, 300};
    Engine::Input::QueuePointerDown(0, from);
    StepFrames(1);
    for (int i = 1; i <= 12; ++i) {
        Engine::Input::QueuePointerMove(0, from + (to - from) * (static_cast<float>(i) / 12.0f));
        StepFrames(1);
    }
    Engine::Input::QueuePointerUp(0, to);
    StepFrames(20);
    Keep("road_painted");

    // The page's finish button saves the drawing into the album's folder and shows the finish panel.
    canvas->WaitForSaves();
    Tap("Finish", 80);
    const fs::path drawing = DataFolder() / "Screenshots/Album_01/pic1_1.jpg";
    ASSERT_TRUE(fs::exists(drawing));
    auto* panel = Engine::GameObject::Find("Finish panel");
    ASSERT_TRUE(panel && panel->activeInHierarchy()) << "the finish panel is up";
    Keep("road_finished");
    canvas->WaitForSaves();

    // Home from the finish panel: the albums open again, and the gallery finds the drawing.
    Tap("Finish home", 2);
    ASSERT_TRUE(Arrive("MainMenu"));
    EXPECT_EQ(NavigationController::Instance()->CurrentPanel, 1) << "back where the child left";
    Tap(VIEW_SWITCH, 30);
    auto* gallery = GalleryController::Instance();
    ASSERT_TRUE(gallery);
    gallery->Icons().WaitIdle();
    StepFrames(3);
    auto entries = gallery->ShownEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->ScreenshotPath, "Screenshots/Album_01/pic1_1.jpg");
    Keep("road_gallery");

    // Open it and go on painting it: the page opens with the drawing.
    Tap("Entry", 10);
    ASSERT_TRUE(gallery->IsViewing());
    Tap(VIEWER_CONTINUE, 2);
    ASSERT_TRUE(Arrive("Painter"));
    canvas = Find<CanvasController>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->PageConfig->UniqueId, "Animals_Cat");
    const auto saved = Engine::LoadImageFile(drawing);
    ASSERT_TRUE(saved);
    int same = 0, painted = 0;
    for (int y = 0; y < saved->height; y += 16)
        for (int x = 0; x < saved->width; x += 16) {
            const auto a = saved->At(x, y), b = canvas->PaintTexture()->image().At(x, y);
            same += std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
            painted += a.r < 200 || a.g < 200 || a.b < 200;
        }
    EXPECT_GT(painted, 10) << "the stroke is in the drawing";
    EXPECT_GT(same, (saved->width / 16) * (saved->height / 16) * 99 / 100) << "the page shows the drawing";
    Keep("road_continued");

    // Home again, and the drawing is deleted after a yes.
    Zelq::SceneManagement::SceneLoaderBase::SwitchToScene("MainMenu");
    ASSERT_TRUE(Arrive("MainMenu"));
    gallery = GalleryController::Instance();
    ASSERT_TRUE(gallery && NavigationController::Instance()->AlbumController->GalleryMode) << "the gallery reopens";
    gallery->Icons().WaitIdle();
    StepFrames(3);
    Tap("Entry", 10);
    Tap(VIEWER_DELETE, 6);
    Tap(DELETE_YES, 6);
    EXPECT_FALSE(fs::exists(drawing));
    EXPECT_TRUE(gallery->ShownEntries().empty());
    EXPECT_FALSE(gallery->IsViewing());
}
}  // namespace
