/*
 * Checks the cut scene's date text, its once-a-day rule, a full showing and the skip, plus one
 * multi-touch setting. The fixture puts its own now field behind the engine's system clock, so a
 * test ages a showing by moving now or by storing an earlier time. Build wires a cut scene by
 * hand, and two tests also register it as a scene builder so that a real transition creates one.
 * The stored time passes through PlayerPrefs as text, which ties the date format to the rule that
 * reads it.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/timeline/PlayableDirector.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "shell/cutscene/CutScene.h"
#include "shell/cutscene/CutSceneDate.h"
#include "shell/music/ShellAudioTest.h"

using namespace std::chrono;
using Zelq::SceneManagement::SceneLoaderBase;

namespace {
// 10 March 2025, 12:00 local time, as a calendar instant.
system_clock::time_point Noon() {
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 2 mean March 2025.
    std::tm tm{};
    tm.tm_year = 125;
    tm.tm_mon = 2;
    tm.tm_mday = 10;
    tm.tm_hour = 12;
    // With -1, mktime works out daylight saving itself, so 12 stays the local hour in any time
    // zone.
    tm.tm_isdst = -1;
    return system_clock::from_time_t(std::mktime(&tm));
}

class CutScenes : public ShellTest::ShellAudioTest {
protected:
    void SetUp() override {
        ShellAudioTest::SetUp();
        // The lambda reads now at each call, so changing the field moves the clock without
        // installing it again. Step does not advance it.
        Engine::Time::SetSystemClock([this] { return now; });
    }
    void TearDown() override {
        // The clock lambda holds this fixture's address, so it has to go before the fixture is
        // destroyed.
        Engine::Time::SetSystemClock(nullptr);
        ShellAudioTest::TearDown();
    }
    // The cut scene as its scene data builds it: a camera, a 20 × 10 picture, a cover and a director.
    static CutScene* Build() {
        auto* camGo = Engine::GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        auto* cam = camGo->AddComponent<Engine::Camera>();
        auto* pic = Engine::GameObject::Create("Picture")->AddComponent<Engine::SpriteRenderer>();
        // 2000 × 1000 pixels give the 20 × 10 units at 100 pixels to a unit.
        pic->SetSprite(Engine::Sprite::Create(Engine::Texture2D::Create(2000, 1000)));
        auto* cover = Engine::GameObject::Create("Cover");
        auto* host = Engine::GameObject::Create("CutScene");
        auto* director = host->AddComponent<Engine::Timeline::PlayableDirector>();
        director->playableAsset = std::make_shared<Engine::Timeline::TimelineAsset>("Intro");
        director->playableAsset->fixedDuration = 60;
        auto* cut = host->AddComponent<CutScene>();
        cut->m_MainCamera = cam;
        cut->m_TargetSprite = pic;
        cut->m_FakeFadeScreen = cover;
        cut->m_PlayableDirector = director;
        return cut;
    }
    // Takes the same route, ToLocal then Format, that the full showing's stored text is compared
    // with.
    void StoreShownAt(system_clock::time_point t) {
        Engine::PlayerPrefs::SetString(CutScene::CUTSCENE_DATE_KEY, CutSceneDate::Format(CutSceneDate::ToLocal(t)));
    }
    system_clock::time_point now = Noon();
};
}  // namespace

TEST(CutSceneDates, WriteMonthDayYearOnA24HourClockAndRefuseAnythingElse) {
    CutSceneDate::LocalDateTime d{2025, 3, 7, 18, 5, 9};
    EXPECT_EQ(CutSceneDate::Format(d), "03/07/2025 18:05:09");
    EXPECT_EQ(CutSceneDate::Parse("03/07/2025 18:05:09"), d);
    EXPECT_EQ(CutSceneDate::Format(CutSceneDate::MIN_VALUE), "01/01/0001 00:00:00");
    // Each text fails for its own reason: nothing at all, words, month 13, 30 February, hour 24,
    // trailing text and a missing time.
    for (const char* bad : {"", "yesterday", "13/01/2025 10:00:00", "02/30/2025 10:00:00", "03/07/2025 24:00:00",
                            "03/07/2025 18:05:09 extra", "03/07/2025"})
        EXPECT_FALSE(CutSceneDate::Parse(bad)) << bad;
    EXPECT_TRUE(CutSceneDate::Parse("02/29/2024 00:00:00")) << "a leap day";
    // The span crosses the year's end: 23:00 to 01:00 is two hours, 2 × 3600 = 7200, positive
    // because the second date is the later one.
    EXPECT_EQ(CutSceneDate::SecondsBetween({2024, 12, 31, 23, 0, 0}, {2025, 1, 1, 1, 0, 0}), 7200);
}

TEST_F(CutScenes, PlaysAtMostOnceADay) {
    struct Row {
        const char* stored;  // nullptr: use the offset below
        hours sinceShowing;
        bool plays;
    };
    const Row rows[] = {
        {"absent", hours(0), true},     {nullptr, hours(23), false},
        {nullptr, hours(25), true},     {nullptr, hours(-1), false},  // the clock moved back: still within the day
        {"not a date", hours(0), true},
    };
    // One cut scene serves all rows, so ShouldPlay has to look at the stored text afresh on each
    // call.
    auto* cut = Build();
    for (const Row& r : rows) {
        Engine::PlayerPrefs::DeleteKey(CutScene::CUTSCENE_DATE_KEY);
        // A negative offset stores a future time: with -1 hour, now minus -1 hour lies one hour
        // ahead.
        if (!r.stored) StoreShownAt(now - r.sinceShowing);
        else if (std::string(r.stored) != "absent") Engine::PlayerPrefs::SetString(CutScene::CUTSCENE_DATE_KEY, r.stored);
        EXPECT_EQ(cut->ShouldPlay(), r.plays) << (r.stored ? r.stored : "") << " " << r.sinceShowing.count() << " h";
    }
}

TEST_F(CutScenes, AFullShowingStoresTheTimePlaysTheMusicAndZoomsToThePicturesWidth) {
    UseScenes({"MenuCutScene", "MainMenu"});
    Clip("intro_mus", 30);
    Engine::Screen::SetSize(1600, 900);
    CutScene* cut = Build();
    auto cam = cut->m_MainCamera;
    Step();
    EXPECT_EQ(Engine::PlayerPrefs::GetString(CutScene::CUTSCENE_DATE_KEY), CutSceneDate::Format(CutSceneDate::ToLocal(now)));
    EXPECT_TRUE(Zelq::Audio::AudioControllerBase::IsSoundPlaying("intro_mus"));
    EXPECT_FALSE(cut->m_FakeFadeScreen->activeSelf());
    EXPECT_TRUE(cut->m_PlayableDirector->IsPlaying());
    Step(60);  // 7.5 s: past the 6.43 s zoom
    // 20 × 10 on 16:9: the width fills the screen at 5.625.
    EXPECT_NEAR(cam->orthographicSize, 5.625f, 1e-4f);

    // 23 hours later the next visit skips to the colouring home and keeps the stored time.
    std::string stored = Engine::PlayerPrefs::GetString(CutScene::CUTSCENE_DATE_KEY);
    now += hours(23);
    // The switch needs a builder that makes a new cut scene, since the first one has already had
    // its showing.
    Engine::SceneManager::Register("MenuCutScene", [] { Build(); });
    SwitchTo("MenuCutScene");
    FinishSwitch();
    StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 200, ShellTest::FRAME);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(CutScene::CUTSCENE_DATE_KEY), stored);
}

TEST_F(CutScenes, TheSkipWaitsForTheTransitionThatBroughtItHere) {
    UseScenes({"Start", "MainMenu"});
    // A showing one hour old makes the arriving cut scene skip, which asks for a second transition
    // while the first is still running.
    StoreShownAt(now - hours(1));
    Engine::SceneManager::Register("MenuCutScene", [] { Build(); });
    ASSERT_TRUE(SceneLoaderBase::SwitchToScene("MenuCutScene"));
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "MenuCutScene"; }, 200, ShellTest::FRAME));
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel()) << "the cut scene starts while the cover is still lifting";
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 400, ShellTest::FRAME));
    // Reaching MainMenu is not enough: a request made too early would show up in the log as a
    // refused transition.
    EXPECT_FALSE(Logs().Contains("the next transition is impossible"));
}

TEST_F(CutScenes, GameManagerSwitchesMultiTouchOff) {
    // Switched on first, so that the false below can only come from Initialization.
    Engine::Input::SetMultiTouchEnabled(true);
    GameManager::Initialization();
    EXPECT_FALSE(Engine::Input::multiTouchEnabled());
}
