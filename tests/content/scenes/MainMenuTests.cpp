// The colouring home as built for the child: every control big enough and clear of the edge at
// 16:9 and 4:3, the doors and panels reached by taps, and pictures kept for a person to look at.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "colouring/albums/AlbumController.h"
#include "colouring/files/PathNavigation.h"
#include "colouring/gallery/GalleryController.h"
#include "colouring/gallery/StartView.h"
#include "colouring/home/NavigationController.h"
#include "colouring/page/GameStateHolder.h"
#include "content/ContentRegistry.h"
#include "content/kit/Art.h"
#include "content/scenes/MainMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "framework/localization/InitLocalization.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/ZelqSettings.h"
#include "support/EngineTest.h"

namespace {
namespace fs = std::filesystem;
using namespace Content::Scenes::MainMenuNames;

// The fixture opens the MainMenu scene in a headless window, drives it with queued pointer and key
// events, and measures buttons by their world corners, taken as window pixels. The parameterised
// test walks one opened scene through main, albums, gallery, viewer, settings and voting; each
// step starts from the view the one before it left, so the order of taps matters. The other test
// follows a page tap into the static state that the painter's scene starts from. Open has to run
// before Tap, Keep or the control check, which need a backend or a loaded scene.
class MainMenuScene : public ZelqTest::EngineTest {
protected:
    void TearDown() override {
        Close();
        EngineTest::TearDown();
    }
    // The renderer's resources are released while the backend that owns it still exists; after the
    // reset that pointer would dangle. Open and TearDown both call this, so it has to cope with no
    // backend.
    void Close() {
        if (m_Backend)
            if (auto* r = m_Backend->Renderer()) Engine::Render::ReleaseRenderer(r);
        m_Backend.reset();
    }
    // The home in a window of this size, with the program's scenes, templates, settings and texts.
    void Open(int width, int height) {
        Close();
        // This is static state that outlives a scene, so it is set before the load; otherwise a
        // value left by an earlier test could choose the first screen.
        GameStateHolder::ScreenToShow() = GameStateHolder::MainSceeneScreen::main;
        m_Backend = Engine::Platform::CreateHeadless(width, height);
        Content::RegisterScenes();
        Content::RegisterTemplates();
        Zelq::ZelqSettings::Init();
        Zelq::Localization::InitLocalization::Init();
        Engine::SceneManager::LoadSceneImmediate("MainMenu");
        StepFrames(5);
    }
    void Keep(const std::string& name) const {
        if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS"))
            Engine::SaveImageFile(fs::path(dir) / (name + ".png"), m_Backend->ReadPixels(), 90);
    }
    // Corners 0 and 2 are opposite ones, which is enough for an unrotated rectangle: (100, 50) and
    // (300, 150) give x 100, y 50, width 200, height 100.
    static Engine::Rect ScreenRect(Engine::GameObject* go) {
        Engine::Vector3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    // Press and release fall in separate frames, so the button sees a full click at its centre.
    // The ASSERT leaves only this helper: after a missing name the calling test carries on.
    void Tap(const std::string& name, int frames = 4) {
        auto* go = Engine::GameObject::Find(name);
        ASSERT_TRUE(go) << name;
        const Engine::Rect r = ScreenRect(go);
        const Engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        Engine::Input::QueuePointerDown(0, at);
        StepFrames(1);
        Engine::Input::QueuePointerUp(0, at);
        StepFrames(frames);
    }
    // Every button shown: at least 96 units (pixels at 1080p), and 48 from the window's edge; the
    // 1920 by 1080 design area is shown whole, so on a 4:3 screen a unit is smaller than a pixel.
    void ExpectFriendlyControls(const std::string& view) {
        // The limits scale with the window. At a scale of 2/3, 96 units are 64 pixels and 48 are
        // 32, so a 1280 wide window wants sides of at least 63.5, a left edge from 31.5 and a
        // right edge up to 1248.5. The half pixel absorbs rounding.
        const float scale = Content::Kit::PixelScale();
        const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
        int checked = 0;
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            for (auto* button : root->GetComponentsInChildren<Engine::UI::Button>()) {
                auto* go = button->gameObject();
                // Hidden panels stay in the scene, so inactive buttons are passed over. The two
                // names are exempt from every check, and a new control given either name would be
                // too.
                if (!go->activeInHierarchy() || go->name() == "Shade" || go->name() == "Shadow") continue;
                const Engine::Rect r = ScreenRect(go);
                EXPECT_GE(std::min(r.width, r.height), 96 * scale - 0.5f) << view << ": " << go->name();
                ++checked;
                // Buttons inside a scroll view may scroll past the edge; the rest keep clear of it.
                if (go->GetComponentInParent<Engine::UI::ScrollRect>()) continue;
                EXPECT_GE(r.x, 48 * scale - 0.5f) << view << ": " << go->name();
                EXPECT_GE(r.y, 48 * scale - 0.5f) << view << ": " << go->name();
                EXPECT_LE(r.x + r.width, w - 48 * scale + 0.5f) << view << ": " << go->name();
                EXPECT_LE(r.y + r.height, h - 48 * scale + 0.5f) << view << ": " << go->name();
            }
        // Without a minimum, a view that failed to open would pass with nothing measured. Buttons
        // in scroll views count as well.
        EXPECT_GT(checked, 3) << view;
    }
    static fs::path Drawing(const std::string& album, const std::string& file) {
        const auto path = PathNavigation::DrawingsFolder(album) / file;
        fs::create_directories(path.parent_path());
        Engine::Image image(2048, 1536, {255, 255, 255, 255});
        for (int y = 300; y < 900; ++y)
            for (int x = 600; x < 1500; ++x) image.At(x, y) = {250, 160, 40, 255};
        // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns a path.
        EXPECT_TRUE(Engine::SaveImageFile(path, image, 100));
        return path;
    }
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
};

// The pair is the window's width and height. A separate class keeps the plain fixture usable by
// TEST_F below.
class MainMenuShapes : public MainMenuScene, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MainMenuShapes, EveryViewIsFriendly) {
    // The drawings are on disk before the scene loads, so the gallery has entries to show.
    Drawing("Album_01", "pic1_1.jpg");
    Drawing("Album_01", "pic3_1.jpg");
    Drawing("Album_00", "_1.jpg");
    {
        const auto [w, h] = GetParam();
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        Open(w, h);
        Keep("home_main_" + size);
        ExpectFriendlyControls("main " + size);

        Tap(ALBUMS_DOOR, 6);
        Tap("Album 1", 30);
        Keep("home_albums_" + size);
        ExpectFriendlyControls("albums " + size);

        Tap(VIEW_SWITCH, 6);
        ASSERT_TRUE(NavigationController::Instance()->AlbumController->GalleryMode);
        StepUntil(
            [] {
                // The order of the conditions matters: the controller may not exist yet, and its
                // list may still be empty when element 0 is asked for.
                return GalleryController::Instance() && !GalleryController::Instance()->ShownEntries().empty() &&
                       !GalleryController::Instance()->ShownEntries()[0]->IsLoadingIcon();
            },
            200);
        StepFrames(2);
        Keep("home_gallery_" + size);
        ExpectFriendlyControls("gallery " + size);

        auto entries = GalleryController::Instance()->ShownEntries();
        ASSERT_FALSE(entries.empty());
        Tap("Entry", 10);
        EXPECT_TRUE(GalleryController::Instance()->IsViewing());
        Keep("home_viewer_" + size);
        ExpectFriendlyControls("viewer " + size);
        Tap(VIEWER_CLOSE);

        Tap(HOME);
        Tap(SETTINGS);
        Keep("home_settings_" + size);
        ExpectFriendlyControls("settings " + size);
        // The key goes down and up in separate frames, so it is not still held when the next panel
        // opens.
        Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
        StepFrames(1);
        Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
        StepFrames(2);

        // Switched by a direct call, not by a tap.
        NavigationController::Instance()->SwitchPanel(NavigationController::PanelType::VotingPanel, true);
        StepFrames(5);
        Keep("home_voting_" + size);
        ExpectFriendlyControls("voting " + size);
    }
}
// In the second window the width decides the scale: 1280/1920 is 0.67, while 1024/1080 is 0.95.
INSTANTIATE_TEST_SUITE_P(Screens, MainMenuShapes, ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 1024}));

TEST_F(MainMenuScene, APageButtonHandsItsPageOverAndOpensThePainter) {
    Open(1280, 720);
    Zelq::ZelqSettings::Init();
    Tap(ALBUMS_DOOR, 6);
    Tap("Album 2", 6);
    EXPECT_EQ(GameStateHolder::CurrentAlbum(), "Album_02");
    Tap("Page 2", 2);
    ASSERT_TRUE(Chromix::Canvas::AppData::SelectedPageConfig());
    EXPECT_EQ(Chromix::Canvas::AppData::SelectedPageConfig()->UniqueId, "Vehicles_Train");
    // The button's number is not the picture's: in this album "Page 2" leads to pic3.
    EXPECT_EQ(GameStateHolder::CurrentPicture(), "pic3");
    EXPECT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "Painter"; }, 300));
}
}  // namespace
