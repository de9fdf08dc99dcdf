// The road repair controller on a stepped clock, with stand-in levels that finish when the test
// says so: the location chosen over visits, the queue of three repair levels then the race, the
// overlay, a location with one repair level only, and the horn.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "games/GamesTest.h"
#include "games/repair/BaseLevelMap.h"
#include "games/repair/GroundTileGame.h"

namespace {
using PutRightDetails::BaseLevelMap;
using PutRightDetails::GroundTileGame;
using Location = BaseLevelMap::LocationType;

// A level that is started and, when told, raises its two events as a real one does.
class StandInLevel : public BaseLevelMap {
public:
    // Set only by the racing templates, so a test can tell the race from a repair level.
    bool racing = false;
    int starts = 0;
    void StartLevel() override { ++starts; }
    // Ready comes before complete, and both are raised within one call, so no frame passes between
    // them.
    void EndGame() override {
        OnLevelReady.Invoke();
        OnLevelComplete.Invoke();
    }
};

// Serves both as the template's path and as the name of the object made from it, for instance
// "Tests/Repair/Field1". Tests can thus tell from the object's name which template was used.
std::string RepairName(Location l, int k) {
    return std::string("Tests/Repair/") + BaseLevelMap::LocationName(l) + std::to_string(k);
}
std::string RacingName(Location l) { return std::string("Tests/Racing/") + BaseLevelMap::LocationName(l); }

class RoadRepairGame : public GamesTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        for (Location l : BaseLevelMap::LOCATIONS) {
            // Three are registered for each location; how many a controller knows about is decided
            // in Visit.
            for (int k = 0; k < 3; ++k)
                Engine::Resources::RegisterTemplate(RepairName(l, k), [l, k](Engine::Transform* parent) {
                    auto* go = Engine::GameObject::Create(RepairName(l, k), parent);
                    go->AddComponent<StandInLevel>()->m_Type = l;
                    return go;
                });
            Engine::Resources::RegisterTemplate(RacingName(l), [l](Engine::Transform* parent) {
                auto* go = Engine::GameObject::Create(RacingName(l), parent);
                auto* level = go->AddComponent<StandInLevel>();
                level->m_Type = l;
                level->racing = true;
                return go;
            });
        }
        for (const char* horn : BaseLevelMap::FIELD_HORNS) Clip(horn, 0.5f);
        for (const char* horn : {"Jeep signal", "Ship signal", "Train signal"}) Clip(horn, 0.5f);
    }
    // Opens the scene with `repairs` repair levels a location (fewer for the field when asked).
    void Visit(int repairs = 2, int fieldRepairs = -1) {
        OpenScene("PutRightDetails", [this, repairs, fieldRepairs] {
            auto* go = Engine::GameObject::Create("GroundTileGame");
            go->SetActive(false);
            auto* g = go->AddComponent<GroundTileGame>();
            for (Location l : BaseLevelMap::LOCATIONS) {
                // A negative `fieldRepairs` means the field gets as many as the rest.
                const int count = l == Location::Field && fieldRepairs >= 0 ? fieldRepairs : repairs;
                for (int k = 0; k < count; ++k) g->m_PrefabLevelMaps.push_back(RepairName(l, k));
                g->m_PrefabLevelMapRacing.push_back(RacingName(l));
            }
            g->m_BeepButtonTransform = Engine::GameObject::Create("Horn button")->transform();
            go->SetActive(true);
            game = g;
        });
        Step();  // the controller starts
    }
    // Gives null when there is no current level, which is why callers assert on it before use.
    StandInLevel* Current() const { return dynamic_cast<StandInLevel*>(game->CurrentLevel()); }
    // The level's end, and the pause before the next one.
    void FinishLevel() {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_NE(Current(), nullptr);
        Current()->EndGame();
        Step(13);  // 1.5 s and one frame
    }
    void PlayWholeRun() {
        // Three repair levels and the race.
        for (int i = 0; i < 4; ++i) FinishLevel();
    }
    // Builds the key by hand instead of asking LocationKey, so the stored format itself is
    // checked. A key never written reads as 0.
    static int Stored(Location l) {
        return Engine::PlayerPrefs::GetInt(std::string("PutRightDetails") + BaseLevelMap::LocationName(l), 0);
    }

    GroundTileGame* game = nullptr;
};

TEST_F(RoadRepairGame, FirstVisitOpensTheFieldAndMarksItPlayedAtOnce) {
    Visit();
    EXPECT_EQ(game->CurrentLocation(), Location::Field);
    EXPECT_EQ(Stored(Location::Field), 1) << "the location held before the choice counts as played";
    EXPECT_EQ(GroundTileGame::LocationKey(Location::Sea), "PutRightDetailsSea");
}

// Keys in the order field, desert, sea, volcano: 1000 after visit 1, 1100 after visit 3, 1110
// after visit 4, then 0001 after the volcano. Visit 6 marks the field on opening (1001), so
// leaving it early still moves on to the desert, while the desert left early in visit 2 opens
// again in visit 3. Visits 7 and 8 fill the keys again, which leaves 0010, and visit 9 opens the
// field.
TEST_F(RoadRepairGame, LocationsTurnOverVisits) {
    struct Row {
        bool wholeRun;  // played to the overlay, or left during the first level
        Location opens;
    };
    const std::vector<Row> visits{
        {true, Location::Field},  {false, Location::Desert}, {true, Location::Desert},
        {true, Location::Sea},    {true, Location::Volcano},  // every key 1 after it: all cleared, the volcano marked again
        {false, Location::Field}, {true, Location::Desert},  {true, Location::Sea},
        {true, Location::Field},  // after the sea every key was 1 again: cleared, the sea marked
    };
    for (size_t i = 0; i < visits.size(); ++i) {
        Visit();
        EXPECT_EQ(game->CurrentLocation(), visits[i].opens) << "visit " << i + 1;
        if (visits[i].wholeRun) PlayWholeRun();
    }
}

TEST_F(RoadRepairGame, AfterTheVolcanoEveryKeyIsClearedButTheVolcanos) {
    // Marks three locations by hand so that the volcano opens on the very first visit.
    for (Location l : {Location::Field, Location::Desert, Location::Sea})
        Engine::PlayerPrefs::SetInt("PutRightDetails" + std::string(BaseLevelMap::LocationName(l)), 1);
    Visit();
    ASSERT_EQ(game->CurrentLocation(), Location::Volcano);
    PlayWholeRun();
    // The next location is already chosen when the run ends, while the overlay is up.
    EXPECT_EQ(game->CurrentLocation(), Location::Field);
    EXPECT_EQ(Stored(Location::Field), 0);
    EXPECT_EQ(Stored(Location::Desert), 0);
    EXPECT_EQ(Stored(Location::Sea), 0);
    EXPECT_EQ(Stored(Location::Volcano), 1);
}

// With two repair levels and three turns one must come twice, but not twice running: only 0, 1, 0
// or 1, 0, 1 will do. Several seeds are tried because the order is drawn at random.
TEST_F(RoadRepairGame, ThreeRepairLevelsThenTheRaceThenTheOverlay) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Engine::Random::InitState(seed);
        // Without this the field marked by the previous seed's run would make the next visit open
        // the desert.
        Engine::PlayerPrefs::DeleteAll();
        Visit(/*repairs=*/2);
        std::vector<std::string> played;
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(Current(), nullptr);
            EXPECT_EQ(Current()->Type(), Location::Field);
            EXPECT_EQ(Current()->racing, i == 3) << "level " << i + 1 << ", seed " << seed;
            EXPECT_TRUE(Current()->gameObject()->activeSelf());
            played.push_back(Current()->gameObject()->name());
            if (i > 0) {
                EXPECT_NE(played[static_cast<size_t>(i)], played[static_cast<size_t>(i - 1)]) << "seed " << seed;
            }
            EXPECT_FALSE(Congratulation::IsShown());
            FinishLevel();
        }
        EXPECT_TRUE(Congratulation::IsShown());
        EXPECT_EQ(game->PlayedLevels(), 4);
    }
}

// Here the rule against repeating a level must give way, since the field has nothing else to
// offer. The same level fills all three repair turns and the race still follows.
TEST_F(RoadRepairGame, ALocationWithOneRepairLevelPlaysItAgainRatherThanRunOut) {
    Visit(/*repairs=*/2, /*fieldRepairs=*/1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Current(), nullptr) << "repair " << i + 1;
        EXPECT_EQ(Current()->gameObject()->name(), RepairName(Location::Field, 0));
        FinishLevel();
    }
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->racing);
}

TEST_F(RoadRepairGame, TheNextLevelComesFromALocationChosenDuringPlay) {
    Visit();
    ASSERT_EQ(Current()->Type(), Location::Field);
    // Index 2 is the sea, in the order field, desert, sea, volcano.
    game->SelectLocation(2);
    EXPECT_EQ(Current()->Type(), Location::Field) << "the level being played goes on";
    FinishLevel();
    EXPECT_EQ(Current()->Type(), Location::Sea);
}

TEST_F(RoadRepairGame, TheHornButtonGrowsWhenTheLevelIsReadyAndShrinksAtItsEnd) {
    Visit();
    auto* button = game->m_BeepButtonTransform.Get();
    EXPECT_EQ(button->localScale().x, 0);
    // Raised by itself rather than through EndGame, which would complete the level in the same
    // call and leave no time to see the button grow.
    Current()->OnLevelReady.Invoke();
    Step(9);  // 0.5 s wait and 0.5 s growth
    EXPECT_FLOAT_EQ(button->localScale().x, 1);
    Current()->OnLevelComplete.Invoke();
    Step(5);
    EXPECT_FLOAT_EQ(button->localScale().x, 0);
}

TEST_F(RoadRepairGame, TheHornDoesNothingWhilePlayingAndPlaysAnewAfter) {
    // With the field marked the desert opens, whose horn is the single clip "Jeep signal". The
    // field has a list of horns, so its clip could not be named in advance.
    Engine::PlayerPrefs::SetInt("PutRightDetailsField", 1);
    Visit();
    ASSERT_EQ(game->CurrentLocation(), Location::Desert);
    game->Beep();
    Step();
    ASSERT_TRUE(Zelq::AudioController::IsSoundPlaying("Jeep signal", Zelq::StreamGroup::FX));
    const auto first = game->BeepSound();
    game->Beep();
    EXPECT_TRUE(game->BeepSound() == first) << "pressed while it plays: nothing";
    // With the Step above this makes 7 frames, 0.875 s, longer than the half-second clip.
    Step(6);
    EXPECT_FALSE(game->BeepSound().IsPlaying());
    game->Beep();
    Step();
    // A new handle shows that the horn started a fresh sound instead of reviving the old one.
    EXPECT_FALSE(game->BeepSound() == first);
    EXPECT_TRUE(game->BeepSound().IsPlaying());
    // Takes effect at once: no Step is needed before the sound reads as stopped.
    game->StopBeep();
    EXPECT_FALSE(game->BeepSound().IsPlaying());
}

}  // namespace
