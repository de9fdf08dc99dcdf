/*
 * Checks how the fun games menu orders its buttons from remote and authored rates, and how its row
 * slides in on the first visit. A test writes the remote JSON, calls Initialize and steps frames
 * until the fetch has completed; only then does Order build a menu, since the sorting happens
 * once, in Awake. The rates are held statically and outlive a single menu.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/services/RemoteConfig.h"
#include "shell/menu/MainMenu.h"
#include "shell/menu/RemoteConfigFunGamesMenu.h"
#include "support/EngineTest.h"

using MainMenu::FunGameButtonContent;
using Zelq::Scenes;

namespace {
class FunGamesMenu : public ZelqTest::EngineTest {
protected:
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // fetch reads it.
    void WriteRemote(const std::string& json) { std::ofstream(DataFolder() / "RemoteConfig.json") << json; }
    std::vector<std::string> Order(std::vector<FunGameButtonContent> contents) {
        auto* menu = Engine::GameObject::Create("menu");
        // Contents go in while the menu is inactive, because Awake sorts whatever it finds there.
        menu->SetActive(false);
        auto* m = menu->AddComponent<MainMenu::MainMenu>();
        m->m_FunGameButtonContents = std::move(contents);
        menu->SetActive(true);  // Awake sorts
        std::vector<std::string> out;
        for (auto& c : m->m_FunGameButtonContents) out.push_back(c.Scene());
        return out;
    }
};
}  // namespace

TEST_F(FunGamesMenu, AscendingRatesWithTiesInAuthoredOrder) {
    WriteRemote(R"({"Maze": 1, "Painter": 1, "Fireworks": 0})");
    RemoteConfigFunGamesMenu::Initialize();
    StepFrames(2);
    EXPECT_TRUE(Logs().Contains("Update Scenes Rate Success"));
    // The fetched rates replace the authored 9s. Fireworks has 0, while Painter and Maze tie at 1
    // and keep the order given here, not the order in the JSON.
    EXPECT_EQ(Order({{"Painter", nullptr, 9}, {"Maze", nullptr, 9}, {"Fireworks", nullptr, 9}}),
              (std::vector<std::string>{"Fireworks", "Painter", "Maze"}));
}

TEST_F(FunGamesMenu, FailedFetchGivesZeroesAheadOfUnlistedGamesWithHigherRates) {
    Engine::RemoteConfig::Settings().fail = true;
    RemoteConfigFunGamesMenu::Initialize();
    StepFrames(2);
    EXPECT_FALSE(Logs().Contains("Update Scenes Rate Success"));
    EXPECT_EQ(RemoteConfigFunGamesMenu::ScenesRate().size(), 17u);
    // Maze and Painter take the rate 0 in place of 7 and 5 and stay in the order given. Piano is
    // not in the rate list, so its own 3 puts it last.
    EXPECT_EQ(Order({{"Piano", nullptr, 3}, {"Maze", nullptr, 7}, {"Painter", nullptr, 5}}),
              (std::vector<std::string>{"Maze", "Painter", "Piano"}));
}

TEST_F(FunGamesMenu, NoCompletionKeepsTheAuthoredOrderAndASecondCompletionWins) {
    // With no fetch the authored rates decide: Painter's 1 comes before Maze's 2.
    EXPECT_EQ(Order({{"Maze", nullptr, 2}, {"Painter", nullptr, 1}}), (std::vector<std::string>{"Painter", "Maze"}));
    WriteRemote(R"({"Maze": 5})");
    RemoteConfigFunGamesMenu::Initialize();
    StepFrames(2);
    WriteRemote(R"({"Maze": -1})");
    RemoteConfigFunGamesMenu::Initialize();
    StepFrames(2);
    auto& rates = RemoteConfigFunGamesMenu::ScenesRate();
    auto it = std::find_if(rates.begin(), rates.end(), [](auto& p) { return p.first == Scenes::Maze; });
    ASSERT_NE(it, rates.end());
    // The second completion overwrites the 5, and a negative rate is kept as it is.
    EXPECT_EQ(it->second, -1);
}

TEST_F(FunGamesMenu, FirstVisitSlidesTheRowInOnce) {
    auto* canvas = Engine::GameObject::CreateUI("canvas");
    canvas->rectTransform()->SetRootSize({1920, 1080});
    auto* row = Engine::GameObject::CreateUI("row", canvas->transform());
    row->rectTransform()->SetSizeDelta({2000, 300});
    row->rectTransform()->SetAnchoredPosition({100, 50});
    auto* menu = Engine::GameObject::Create("menu");
    menu->SetActive(false);
    menu->AddComponent<MainMenu::MainMenu>()->m_Content = row->rectTransform();
    menu->SetActive(true);
    StepFrames(1);  // Start
    // The slide starts 1100 to the left of the authored x of 100, and the row has to end on that x
    // again.
    EXPECT_FLOAT_EQ(row->rectTransform()->anchoredPosition().x, -1000.0f);
    // The visit is recorded when the slide starts, not when it ends.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MainMenu::MainMenu::FIRST_TIME_IN_FUN_GAMES_MENU), 1);
    StepFrames(160);
    EXPECT_NEAR(row->rectTransform()->anchoredPosition().x, 100.0f, 0.01f);
}
