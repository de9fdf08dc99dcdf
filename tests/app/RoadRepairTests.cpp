// The road repair scene in the real program, played with injected touches from the games menu:
// one repair level (each piece dragged onto its broken tile or dim object), then the race (the car
// tapped until it arrives), then the congratulation overlay; and a landscape level to its end.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/SceneQueries.h"
#include "app/StartupOrder.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "games/repair/GroundTileGame.h"
#include "games/repair/LevelEnvironment.h"
#include "games/repair/LevelMap.h"
#include "games/repair/LevelMapRacing.h"
#include "games/repair/Transport.h"
#include "games/repair/TransportRacing.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/menu/MainMenu.h"
#include "support/ProgramTest.h"

namespace {
using PutRightDetails::BaseLevelMap;
using PutRightDetails::GroundTileGame;
using PutRightDetails::LevelEnvironment;
using PutRightDetails::LevelMap;
using PutRightDetails::LevelMapRacing;

constexpr float FRAME = 1.0f / 20;

class RoadRepairApp : public ZelqTest::ProgramTest {
protected:
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene().name(); }
    bool Arrive(const std::string& scene) {
        const bool opened = StepUntil([&] { return ActiveScene() == scene; }, 600, FRAME);
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300, FRAME);
        return opened;
    }
    bool FromTheGamesMenu(int width, int height) {
        OpenWindow(width, height);
        App::StartContent("FunGamesMenu");
        if (!Arrive("FunGamesMenu")) return false;
        for (auto* tile : AppTest::All<MainMenu::FunGameButton>())
            if (tile->safeTarget == "PutRightDetails") {
                tile->gameObject()->GetComponent<Engine::UI::Button>()->onClick.Invoke();
                return Arrive("PutRightDetails");
            }
        ADD_FAILURE() << "no tile for the road repair";
        return false;
    }
    static Engine::Vector2 ScreenOf(Engine::Vector3 world) {
        const auto p = Engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Wait(float seconds) { StepFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    // A finger takes the piece, carries it to `to`, holds it there a moment (the picture `held` is
    // kept then, when named) and lets go.
    void Drag(Engine::Vector3 from, Engine::Vector3 to, const std::string& held = {}) {
        Engine::Input::QueuePointerDown(0, ScreenOf(from));
        StepFrames(1, FRAME);
        for (int i = 1; i <= 8; ++i) {
            Engine::Input::QueuePointerMove(0, ScreenOf(from + (to - from) * (static_cast<float>(i) / 8)));
            StepFrames(1, FRAME);
        }
        Wait(0.6f);
        if (!held.empty()) Keep(held);
        Engine::Input::QueuePointerUp(0, ScreenOf(to));
        StepFrames(1, FRAME);
    }
    void Keep(const std::string& name) { AppTest::Keep(*m_Backend, name); }

    // Drags each panel piece of a repair level onto the place it was made for; each drop mends
    // one. `shot` names the pictures kept on the way.
    template <class Level, class Left>
    void MendEach(Level* level, Left left, const std::string& shot) {
        const size_t count = left();
        ASSERT_EQ(count, 3u);
        for (size_t k = 0; k < count; ++k) {
            auto* piece = level->m_SpriteGroundTileDragElements[k].Get();
            Drag(piece->transform()->position(), piece->TargetPosition->position(), k == 0 ? shot + "_dragged" : "");
            EXPECT_EQ(left(), count - k - 1) << "piece " << k;
            if (k == 0) Keep(shot + "_first_piece");
        }
    }
    void Mend(BaseLevelMap* level, const std::string& shot) {
        if (auto* road = dynamic_cast<LevelMap*>(level))
            MendEach(
                road, [road] { return road->BrokenGroundTiles().size(); }, shot);
        else if (auto* landscape = dynamic_cast<LevelEnvironment*>(level))
            MendEach(
                landscape, [landscape] { return landscape->CurrentChangingEnvironment().size(); }, shot);
        else ADD_FAILURE() << "not a repair level";
    }

    // From the games menu, repair levels are played until the landscape one comes (one of the
    // first three), which is played to its end with pictures kept on the way.
    void PlayTheLandscapeLevel(int width, int height) {
        ASSERT_TRUE(FromTheGamesMenu(width, height));
        auto* game = AppTest::One<GroundTileGame>();
        ASSERT_NE(game, nullptr);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        for (int played = 0; played < 3; ++played) {
            auto* level = game->CurrentLevel();
            ASSERT_NE(level, nullptr);
            Wait(1.5f);
            auto* landscape = dynamic_cast<LevelEnvironment*>(level);
            if (!landscape) {
                Mend(level, "road_repair_road_" + size);
                ASSERT_TRUE(StepUntil([&] { return game->CurrentLevel() != level; }, 800, FRAME)) << "the next level comes";
                continue;
            }
            Keep("road_repair_landscape_start_" + size);
            for (auto& object : landscape->m_ChangingEnvironment) EXPECT_TRUE(object->IsChangedSprite());
            Mend(landscape, "road_repair_landscape_" + size);
            for (auto& object : landscape->m_ChangingEnvironment) EXPECT_FALSE(object->IsChangedSprite());
            ASSERT_TRUE(StepUntil([&] { return landscape->m_Transport->IsMove(); }, 100, FRAME)) << "the vehicle drives";
            Wait(1.0f);
            Keep("road_repair_landscape_drive_" + size);
            const int before = game->PlayedLevels();
            ASSERT_TRUE(StepUntil([&] { return game->PlayedLevels() > before; }, 800, FRAME)) << "the level ends";
            EXPECT_FALSE(landscape->gameObject()->activeSelf());
            EXPECT_NE(game->CurrentLevel(), landscape) << "the next level has begun";
            return;
        }
        ADD_FAILURE() << "no landscape level among the first three";
    }
};

TEST_F(RoadRepairApp, RepairsARoadRacesAndReachesTheOverlayFromTheGamesMenu) {
    ASSERT_TRUE(FromTheGamesMenu(1280, 720));
    auto* game = AppTest::One<GroundTileGame>();
    ASSERT_NE(game, nullptr);
    game->m_CountPlaingLevelForRacingMap = 1;  // one repair level, then the race
    auto* level = game->CurrentLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(dynamic_cast<LevelMapRacing*>(level), nullptr) << "a repair level first";
    EXPECT_EQ(level->Type(), PutRightDetails::BaseLevelMap::LocationType::Field);
    Wait(1.5f);
    Keep("road_repair_start_1280x720");
    Mend(level, "road_repair_1280x720");
    ASSERT_TRUE(StepUntil([&] { return level->m_Transport->IsMove(); }, 100, FRAME)) << "the car drives the mended road";
    Wait(1.0f);
    Keep("road_repair_drive_1280x720");

    ASSERT_TRUE(StepUntil([&] { return dynamic_cast<LevelMapRacing*>(game->CurrentLevel()) != nullptr; }, 600, FRAME))
        << "the race comes next";
    auto* race = dynamic_cast<LevelMapRacing*>(game->CurrentLevel());
    Wait(1.5f);
    Keep("road_repair_race_1280x720");
    int taps = 0;
    while (!Congratulation::IsShown() && taps < 200) {
        if (race->gameObject()->activeSelf() && race->m_Transport->gameObject()->activeSelf()) {
            const auto at = ScreenOf(race->m_Transport->transform()->position());
            Engine::Input::QueuePointerDown(0, at);
            StepFrames(1, FRAME);
            Engine::Input::QueuePointerUp(0, at);
            ++taps;
        }
        StepFrames(2, FRAME);
        if (taps == 6) Keep("road_repair_racing_1280x720");
    }
    EXPECT_GT(taps, 3);
    EXPECT_TRUE(Congratulation::IsShown()) << "well done after the race";
    Wait(1.0f);
    Keep("road_repair_well_done_1280x720");
    EXPECT_EQ(game->CurrentLocation(), PutRightDetails::BaseLevelMap::LocationType::Desert) << "the next visit opens the desert";
}

TEST_F(RoadRepairApp, PlaysALandscapeLevelToItsEndAtSixteenToNine) { PlayTheLandscapeLevel(1920, 1080); }
TEST_F(RoadRepairApp, PlaysALandscapeLevelToItsEndAtFourToThree) { PlayTheLandscapeLevel(1280, 1024); }

TEST_F(RoadRepairApp, EachVisitOpensTheNextLocationWithItsOwnLevels) {
    OpenWindow(1024, 768);
    App::StartContent("FunGamesMenu");
    ASSERT_TRUE(Arrive("FunGamesMenu"));
    using PutRightDetails::BaseLevelMap;
    const std::vector<std::pair<BaseLevelMap::LocationType, const char*>> rows{{BaseLevelMap::LocationType::Volcano, "volcano"},
                                                                               {BaseLevelMap::LocationType::Desert, "desert"}};
    for (auto [location, name] : rows) {
        // The places before this one were played.
        for (auto l : BaseLevelMap::LOCATIONS)
            Engine::PlayerPrefs::SetInt(std::string("PutRightDetails") + BaseLevelMap::LocationName(l), l < location ? 1 : 0);
        // Two visits: a third change of scene in a row may meet the rate-me offer.
        ASSERT_TRUE(StepUntil([] { return Zelq::SceneManagement::SceneLoaderBase::SwitchToScene("PutRightDetails") != nullptr; },
                              200, FRAME))
            << "the last scene change has settled";
        Wait(1.0f);  // the way out of the last scene has begun
        ASSERT_TRUE(Arrive("PutRightDetails"));
        auto* game = AppTest::One<GroundTileGame>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->CurrentLocation(), location);
        ASSERT_NE(game->CurrentLevel(), nullptr);
        EXPECT_EQ(game->CurrentLevel()->Type(), location);
        // Every place's three repair levels mix road and landscape levels.
        for (auto place : BaseLevelMap::LOCATIONS) {
            int roads = 0, landscapes = 0;
            for (const auto& level : game->LevelMaps())
                if (level->Type() == place) {
                    roads += dynamic_cast<LevelMap*>(level.Get()) != nullptr;
                    landscapes += dynamic_cast<LevelEnvironment*>(level.Get()) != nullptr;
                }
            EXPECT_EQ(roads, 2) << BaseLevelMap::LocationName(place);
            EXPECT_EQ(landscapes, 1) << BaseLevelMap::LocationName(place);
        }
        Wait(1.5f);
        Keep(std::string("road_repair_") + name + "_1024x768");
    }
}

}  // namespace
