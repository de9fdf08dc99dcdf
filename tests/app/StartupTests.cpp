#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/Options.h"
#include "app/StartupOrder.h"
#include "content/ContentRegistry.h"
#include "content/Palette.h"
#include "engagement/update/InAppUpdateLoadable.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/Time.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/AppUpdateStandIn.h"
#include "engine/platform/Backend.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "shell/cutscene/CutScene.h"
#include "shell/cutscene/CutSceneDate.h"
#include "support/EngineTest.h"

namespace {
// Doors of the colouring home in the 960 by 540 window (half the 1920 by 1080 design, y up).
constexpr Engine::Vector2 ALBUMS_DOOR{480 - 180, 270 + 45}, GAMES_DOOR{90, 540 - 75}, SETTINGS{960 - 55, 540 - 55};

class AppStart : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Drawing 960 x 540 in software is most of the time of a walk through the scenes, so only
        // a test that looks at the picture draws it, and every test when ZELQ_SAVE_SHOTS keeps
        // shots for a person. What each scene looks like is the shot tests' subject.
        Engine::Screen::SetSize(960, 540);
        if (std::getenv("ZELQ_SAVE_SHOTS")) WithPicture();
        Engine::Platform::AppUpdateStandIn::Settings().delay = {};  // no update: the check says so at once
        Content::RegisterScenes();
        Content::RegisterTemplates();
        App::RegisterStartupHooks();
        Engine::StartupHooks::Run(Engine::StartupHooks::When::BeforeSceneLoad);
        Engine::SceneManager::LoadSceneImmediate("InitScene");
        Engine::StartupHooks::Run(Engine::StartupHooks::When::AfterSceneLoad);
    }
    void TearDown() override {
        EngineTest::TearDown();
        m_Backend.reset();
    }
    // The headless picture: frames from here on are drawn into it.
    void WithPicture() {
        if (!m_Backend) m_Backend = Engine::Platform::CreateHeadless(960, 540);
    }
    // The intro has played today, so the home's big button leads straight on to the games menu.
    static void IntroSeenToday() {
        Engine::PlayerPrefs::SetString(CutScene::CUTSCENE_DATE_KEY,
                                       CutSceneDate::Format(CutSceneDate::ToLocal(Engine::Time::Now())));
    }
    // Keeps the picture for a person to look at when ZELQ_SAVE_SHOTS names a folder.
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS"); dir && m_Backend)
            Engine::SaveImageFile(std::string(dir) + "/" + name + ".png", m_Backend->ReadPixels(), 90);
    }
    static bool Near(Engine::Color32 a, Engine::Color c) {
        auto b = Engine::Color32::From(c);
        return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
    }
    // The first switch waits for the update check, which the plug-in's stand-in answers from a
    // thread in real time: while it is out, each frame leaves that thread a moment, for 10 s at most.
    bool StepUntilHome() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Engine::SceneManager::GetActiveScene().name() != "MainMenu") {
            if (std::chrono::steady_clock::now() > until) return false;
            StepFrames(1);
            using Zelq::SceneManagement::SceneLoaderBase;
            if (auto check = SceneLoaderBase::FindLoadable<Zelq::Services::InAppUpdateLoadable>(); check && !check->isDone())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // From start through the boot screen (bar and greeting) to the home, the cover gone.
    bool GoHome() {
        bool home = StepUntilHome();
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
        StepFrames(40);
        return home;
    }
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
};
}  // namespace

TEST_F(AppStart, HooksRunInOrderAndTheFirstSceneOpensBehindTheFade) {
    auto names = Engine::StartupHooks::Names(Engine::StartupHooks::When::AfterSceneLoad);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "PauseManager.StaticAwake");
    EXPECT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "Boot"; }, 300));
    // Only the home is looked at, so only the frames from its opening on are drawn.
    EXPECT_TRUE(StepUntilHome());
    WithPicture();
    EXPECT_TRUE(GoHome());
    Engine::Image shot = m_Backend->ReadPixels();
    Keep("main_menu");
    EXPECT_TRUE(Near(shot.At(ALBUMS_DOOR.x, ALBUMS_DOOR.y - 70), Content::Palette::Orange)) << "the big door to the albums";
    EXPECT_TRUE(Near(shot.At(480, 539), Content::Palette::SkyTop)) << "the sky above";
}

TEST_F(AppStart, TheGamesDoorAndTheBackKeySwitchScenes) {
    ASSERT_TRUE(GoHome());
    Engine::Input::QueuePointerDown(0, GAMES_DOOR);
    Engine::Input::QueuePointerUp(0, GAMES_DOOR);
    EXPECT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "MenuCutScene"; }, 300));
    EXPECT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "FunGamesMenu"; }, 1200))
        << "the intro plays, then leads on";
    StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
    StepFrames(40);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    EXPECT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 300));
}

TEST(AppOptions, CommandLine) {
    auto o = App::ParseOptions({"--headless", "--frames", "120", "--size", "800x600", "--data", "/tmp/d"});
    EXPECT_TRUE(o.error.empty());
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.frames, 120);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.dataFolder, "/tmp/d");
    EXPECT_EQ(App::ParseOptions({"--scene", "Piano"}).scene, "Piano");
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "x"}, {"--size", "10x10"}, {"--what"}, {"--scene"}, {"--scene", ""}})
        EXPECT_FALSE(App::ParseOptions(bad).error.empty());
}

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/Languages.h"
#include "engine/system/Locale.h"

TEST_F(AppStart, TheSettingsPanelSwitchesTheLanguageFromItsFlags) {
    ASSERT_TRUE(GoHome());
    const bool english = Languages::GetLanguage() == Languages::Language::English;
    Engine::Input::QueuePointerDown(0, SETTINGS);
    Engine::Input::QueuePointerUp(0, SETTINGS);
    StepFrames(5);
    Keep("main_menu_languages");
    // The flags: Spanish, English, French, German, Indonesian above; Italian, Russian ... below.
    const Engine::Vector2 flag = english ? Engine::Vector2{480 - 110, 270 - 65} : Engine::Vector2{480 - 110, 270 + 55};
    Engine::Input::QueuePointerDown(0, flag);
    Engine::Input::QueuePointerUp(0, flag);
    StepFrames(5);
    EXPECT_EQ(Languages::GetLanguage(), english ? Languages::Language::Russian : Languages::Language::English);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("LANG"), english ? "ru" : "en");
}

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

TEST_F(AppStart, TappingAButtonPlaysTheClickSound) {
    ASSERT_TRUE(GoHome());
    // The albums door: it hides its own panel, and still clicks.
    Engine::Input::QueuePointerDown(0, ALBUMS_DOOR);
    Engine::Input::QueuePointerUp(0, ALBUMS_DOOR);
    StepFrames(2);
    bool clicking = false;
    for (auto* root : Engine::SceneManager::PersistentScene().GetRootGameObjects())
        for (auto* source : root->GetComponentsInChildren<Engine::AudioSource>(true))
            if (source->isPlaying() && source->clip() && source->clip()->name() == "Button - Click") clicking = true;
    EXPECT_TRUE(clicking);
}

#include "shell/menu/MainMenu.h"

TEST_F(AppStart, TheGamesMenuListsTheGamesAndOpensThePlayKitDemo) {
    IntroSeenToday();  // the intro's own course is the test above
    ASSERT_TRUE(GoHome());
    Engine::Input::QueuePointerDown(0, GAMES_DOOR);
    Engine::Input::QueuePointerUp(0, GAMES_DOOR);
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "FunGamesMenu"; }, 1500));
    StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
    StepFrames(200);  // the first-visit slide ends
    Keep("fun_games_menu");
    MainMenu::MainMenu* menu = nullptr;
    for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto* m = root->GetComponent<MainMenu::MainMenu>()) menu = m;
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->m_FunGameButtoms.size(), 18u);
    EXPECT_EQ(menu->m_FunGameButtoms[0]->safeTarget, "PlayKitDemo");
    // The first tile sits at the left of the row: 60 + 180 canvas units, at half scale.
    Engine::Input::QueuePointerDown(0, {120, 240});
    Engine::Input::QueuePointerUp(0, {120, 240});
    EXPECT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "PlayKitDemo"; }, 300));
}

#include "engine/core/Time.h"
#include "shell/congratulation/Congratulation.h"

TEST_F(AppStart, DraggingTheStarHomeEndsInTheCongratulationAndPauseFreezesTheGame) {
    ASSERT_TRUE(GoHome());
    Zelq::SceneManagement::SceneLoaderBase::SwitchToScene("PlayKitDemo");
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "PlayKitDemo"; }, 300));
    StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
    StepFrames(40);
    // The star sits at (-3, -1) and its outline at (3, 1): 54 pixels a unit around the centre.
    Engine::Vector2 from{480 - 162, 270 - 54}, to{480 + 162, 270 + 54};
    Engine::Input::QueuePointerDown(0, from);
    StepFrames(40);  // the star glides to the finger
    for (int i = 1; i <= 30; ++i) {
        Engine::Input::QueuePointerMove(0, from + (to - from) * (static_cast<float>(i) / 30.0f));
        StepFrames(1);
    }
    StepFrames(40);
    Engine::Input::QueuePointerUp(0, to);
    EXPECT_TRUE(StepUntil([] { return Congratulation::IsShown(); }, 300));
    StepFrames(120);  // bubbles rise
    Keep("play_kit_well_done");
    Congratulation::Hide();
    StepFrames(2);
    // The pause button in the top right corner: 780, 400 canvas units at half scale.
    Engine::Input::QueuePointerDown(0, {480 + 390, 270 + 200});
    Engine::Input::QueuePointerUp(0, {480 + 390, 270 + 200});
    StepFrames(3);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
}

#include "framework/warnings/WarningPanel.h"
#include "engine/core/Application.h"

TEST_F(AppStart, EscapeOnTheHomeAsksWhetherToQuit) {
    ASSERT_TRUE(GoHome());
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    StepFrames(30);
    EXPECT_TRUE(Zelq::WarningPanel::IsShown());
    Keep("quit_dialog");
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    StepFrames(30);
    EXPECT_FALSE(Zelq::WarningPanel::IsShown()) << "Escape again closes it";
}

TEST_F(AppStart, EscapeInTheDemoPausesWithThePanelAndAgainResumes) {
    ASSERT_TRUE(GoHome());
    Zelq::SceneManagement::SceneLoaderBase::SwitchToScene("PlayKitDemo");
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "PlayKitDemo"; }, 300));
    StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
    StepFrames(40);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    StepFrames(30);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    Keep("play_kit_paused");
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    StepFrames(30);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "PlayKitDemo") << "Escape pauses here, it does not leave";
}

#include "audio/core/AudioControllerBase.h"
#include "colouring/neon/NeonPainting.h"

// The neon painting from the games menu, played with the finger: a line, a colour and its bell,
// more lines, undo, clear, and home again.
TEST_F(AppStart, TheNeonPaintingOpensFromTheGamesMenuDrawsUndoesAndClears) {
    IntroSeenToday();
    ASSERT_TRUE(GoHome());
    Engine::Input::QueuePointerDown(0, GAMES_DOOR);
    Engine::Input::QueuePointerUp(0, GAMES_DOOR);
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "FunGamesMenu"; }, 1500));
    StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
    StepFrames(200);
    const auto rectOf = [](Engine::GameObject* go) {
        Engine::Vector3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        return Engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    const auto tap = [this](Engine::Vector2 at) {
        Engine::Input::QueuePointerDown(0, at);
        StepFrames(1);
        Engine::Input::QueuePointerUp(0, at);
        StepFrames(2);
    };
    const auto drag = [this](Engine::Vector2 from, Engine::Vector2 to) {
        Engine::Input::QueuePointerDown(0, from);
        StepFrames(1);
        for (int i = 1; i <= 12; ++i) {
            Engine::Input::QueuePointerMove(0, from + (to - from) * (static_cast<float>(i) / 12.0f));
            StepFrames(1);
        }
        Engine::Input::QueuePointerUp(0, to);
        StepFrames(1);
    };
    // The game's tile: the row is pushed along with the finger until the tile is on the screen.
    Engine::GameObject* tile = nullptr;
    for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        for (auto* button : root->GetComponentsInChildren<MainMenu::FunGameButton>())
            if (button->safeTarget == "NeonPainting") tile = button->gameObject();
    ASSERT_NE(tile, nullptr) << "the games menu has the neon painting";
    for (int i = 0; i < 20 && rectOf(tile).center().x > 900; ++i) {
        drag({800, 240}, {300, 240});
        StepFrames(60);
    }
    ASSERT_LT(rectOf(tile).center().x, 900);
    WithPicture();  // the painting's glow is looked at
    tap(rectOf(tile).center());
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "NeonPainting"; }, 300));
    StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
    StepFrames(40);
    NeonPaintingGame::NeonPainting* neon = nullptr;
    for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto* n = root->GetComponent<NeonPaintingGame::NeonPainting>()) neon = n;
    ASSERT_NE(neon, nullptr);
    const auto at = [&](const char* name) { return rectOf(Engine::GameObject::Find(name)).center(); };
    const auto bright = [this](Engine::Vector2 p) {
        const Engine::Color32 c = m_Backend->ReadPixels().At(static_cast<int>(p.x), static_cast<int>(p.y));
        return c.r + c.g + c.b;
    };

    drag({250, 300}, {700, 300});
    EXPECT_EQ(neon->m_UsedNeonLines.size(), 1u);
    EXPECT_GT(bright({475, 300}), 400) << "the line glows";
    tap(at("Palette Button"));
    StepFrames(70);
    tap(at("Colour 3"));
    EXPECT_TRUE(Zelq::Audio::AudioControllerBase::IsSoundPlaying("bell 2")) << "the first colour rings the second bell";
    EXPECT_EQ(neon->m_UsedNeonLines.size(), 1u);
    StepFrames(70);
    drag({300, 150}, {650, 420});
    drag({300, 420}, {650, 150});
    EXPECT_EQ(neon->m_UsedNeonLines.size(), 3u);
    Keep("neon_painting_lines");
    tap(at("Undo"));
    EXPECT_EQ(neon->m_UsedNeonLines.size(), 2u);
    tap(at("Clear"));
    EXPECT_TRUE(neon->m_UsedNeonLines.empty());
    StepFrames(1);
    EXPECT_LT(bright({475, 300}), 120) << "the night sky again";
    tap(at("Button FunGamesMenu"));
    EXPECT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "FunGamesMenu"; }, 300));
}
