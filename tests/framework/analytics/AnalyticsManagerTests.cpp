/*
 * Follows events from AnalyticsManager to its listeners: calls to Log or LogEvent, and scene
 * changes, arrive in a sink that records the name and the optional fields. The Analytics fixture
 * selects Android and adds the sink, because desktop players drop events. ScreenViews builds on it
 * with registered scenes and looks only at the LogScreen events. Errors and listener exceptions
 * are checked through the captured log.
 */
#include "framework/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"

namespace {
using Zelq::AnalyticsEvents;
using Zelq::AnalyticsManager;
using Fields = AnalyticsManager::Fields;
using Value = AnalyticsManager::FieldValue;

struct Received {
    std::string name;
    // Empty optional means the event came without fields.
    std::optional<Fields> fields;
};

class Analytics : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        AnalyticsManager::AddLogEventListener(sink);
    }
    std::vector<Received> events;
    // Kept as a member so that tests can pass the same handler again, to remove it or to add it
    // twice.
    AnalyticsManager::EventHandler sink = [this](const std::string& name, const std::optional<Fields>& fields) {
        events.push_back({name, fields});
    };
    // Lists the screen names in the order reported, read from the first field of each LogScreen
    // event. That field has to hold a string, or std::get throws.
    std::vector<std::string> Screens() const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.name == "LogScreen" && e.fields && !e.fields->empty())
                out.push_back(std::get<std::string>(e.fields->at(0).second));
        return out;
    }
};

// A plain message travels as a field called "message", while an empty one leaves the event without
// fields.
TEST_F(Analytics, ForwardEventsWithTheirFieldsOnMobile) {
    AnalyticsManager::Log("Custom", "hello");
    AnalyticsManager::Log(AnalyticsEvents::LevelComplete, "");
    AnalyticsManager::Log(AnalyticsEvents::DownloadFromServer, "asset_bundle", Value{std::string("Started")});
    AnalyticsManager::Log("Score", "stars", Value{int32_t{3}});
    AnalyticsManager::LogStartApplication();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].name, "Custom");
    EXPECT_EQ(events[0].fields, (Fields{{"message", Value{std::string("hello")}}}));
    EXPECT_EQ(events[1].name, "LevelComplete");
    EXPECT_EQ(events[1].fields, std::nullopt);
    EXPECT_EQ(events[2].name, "DownloadFromServer");
    EXPECT_EQ(events[2].fields, (Fields{{"asset_bundle", Value{std::string("Started")}}}));
    EXPECT_EQ(events[3].fields, (Fields{{"stars", Value{int32_t{3}}}}));
    EXPECT_EQ(events[4].name, "StartApplication");
    EXPECT_EQ(events[4].fields, std::nullopt);
}

TEST_F(Analytics, AcceptNamesOfOneToFortyCharacters) {
    const std::string error = "Zelq Analytics \u25BA Invalid parameter name: Param names can be 1..40 characters long!";
    AnalyticsManager::Log(std::string(40, 'a'), "");
    std::string cyrillic;
    // The result is 80 bytes long and still accepted, so the limit of 40 counts characters.
    for (int i = 0; i < 40; ++i) cyrillic += "\u0416";  // two bytes each, one character
    AnalyticsManager::Log(cyrillic, "");
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(Logs().Count(Engine::LogType::Error), 0);

    // One character too many, then none: both are refused with an error, and nothing reaches the
    // sink.
    AnalyticsManager::Log(std::string(41, 'a'), "");
    AnalyticsManager::Log("", "x");
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(Logs().Messages(Engine::LogType::Error), (std::vector<std::string>{error, error}));
}

TEST_F(Analytics, DropEventsOnDesktopPlayers) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    AnalyticsManager::Log("Custom", "hello");
    EXPECT_TRUE(events.empty());
    // Dropping is silent, with no error or warning logged.
    EXPECT_TRUE(Logs().Entries().empty());
}

// Parts are split at semicolons, then into name and value at the colon; a part without a value
// goes under "message". Plain digits that fit become int32, digits with one point become float,
// and the rest, including "-1" with its sign, stays a string.
TEST_F(Analytics, ParseAndTypeFieldsOfAMessageText) {
    AnalyticsManager::LogEvent(AnalyticsEvents::Custom, "stars:3;time:12.5;name:fox;x;neg:-1");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Custom");
    EXPECT_EQ(events[0].fields, (Fields{{"stars", Value{int32_t{3}}},
                                        {"time", Value{12.5f}},
                                        {"name", Value{std::string("fox")}},
                                        {"message", Value{std::string("x")}},
                                        {"neg", Value{std::string("-1")}}}));

    struct Case {
        const char* text;
        Fields fields;
    };
    const Case cases[] = {
        {"big:12345678901", {{"big", Value{std::string("12345678901")}}}},  // does not fit 32 bits
        {"ver:1.2.3", {{"ver", Value{std::string("1.2.3")}}}},
        {";;a: 7 ;;", {{"a", Value{int32_t{7}}}}},       // empty parts dropped, value trimmed
        {" a:1", {{" a", Value{int32_t{1}}}}},           // names are not trimmed
        {"k:", {{"message", Value{std::string("k")}}}},  // one piece left after the split
        {"a:b:c", {{"a", Value{std::string("b")}}}},     // further pieces ignored
        {"e:1e5", {{"e", Value{std::string("1e5")}}}},
        {"a:1;b:2;a:3", {{"a", Value{int32_t{3}}}, {"b", Value{int32_t{2}}}}},  // a repeat takes the later value
    };
    // Fields keep their order, and the comparison includes it: in "a:1;b:2;a:3" the later 3
    // replaces the value of a, but a stays in front of b.
    for (auto& c : cases) EXPECT_EQ(AnalyticsManager::ConvertStringToFieldss(c.text), c.fields) << c.text;

    AnalyticsManager::LogEvent("Custom", "");
    EXPECT_EQ(events.back().fields, std::nullopt);
}

TEST_F(Analytics, FormatFieldsAsText) {
    EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(std::nullopt), "");
    EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(Fields{}), "");
    Fields fields{{"b", Value{int32_t{1}}}, {"a", Value{2.5f}}, {"c", Value{std::string("x")}}, {"d", Value{true}}};
    // The fields come out in the order given, not sorted, and a bool is written as True.
    EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(fields), "b:1;a:2.5;c:x;d:True");
    EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(AnalyticsManager::ConvertStringToFieldss("stars:3;time:12.5")),
              "stars:3;time:12.5");
}

// validateParam is stricter than logging: it refuses blanks, colons and points, with one error for
// each name. The log is cleared before each name so that the count of 1 belongs to that name.
TEST_F(Analytics, ValidateParameterNames) {
    EXPECT_TRUE(AnalyticsManager::validateParam("level_complete1"));
    for (const char* bad : {"has blank", "a:b", "v1.2"}) {
        Logs().Clear();
        EXPECT_FALSE(AnalyticsManager::validateParam(bad)) << bad;
        ASSERT_EQ(Logs().Count(Engine::LogType::Error), 1);
        EXPECT_TRUE(Logs().Contains("must start with an alphabetic character.\nName: " + std::string(bad)));
    }
    // A device checks only the length.
    AnalyticsManager::Log("has blank", "");
    ASSERT_EQ(events.size(), 1u);
}

TEST_F(Analytics, KeepDeliveringToLaterSinksWhenOneFails) {
    // SetUp has already added the sink; it is taken out and added again so that the failing
    // listener comes first. In the other order the test would not show that delivery goes on after
    // an exception.
    AnalyticsManager::RemoveLogEventListener(sink);
    AnalyticsManager::EventHandler failing = [](const std::string&, const std::optional<Fields>&) {
        throw std::runtime_error("sink failed");
    };
    AnalyticsManager::AddLogEventListener(failing);
    AnalyticsManager::AddLogEventListener(sink);
    AnalyticsManager::AddLogEventListener(sink);  // once only
    AnalyticsManager::Log("Custom", "a");
    AnalyticsManager::Log("Custom", "b");
    // Two events from two calls, although the sink was added twice. The failing listener stays
    // registered and is logged for each call.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(Logs().Messages(Engine::LogType::Exception),
              (std::vector<std::string>{"Zelq Analytics \u25BA Log Event runtime_error - sink failed",
                                        "Zelq Analytics \u25BA Log Event runtime_error - sink failed"}));
    AnalyticsManager::RemoveLogEventListener(sink);
    AnalyticsManager::Log("Custom", "c");
    EXPECT_EQ(events.size(), 2u);
}

class ScreenViews : public Analytics {
protected:
    void SetUp() override {
        Analytics::SetUp();
        // Scenes have to be registered before they can be loaded; these contain nothing.
        for (const char* name : {"Menu", "Maze", "None"}) Engine::SceneManager::Register(name, [] {});
        Engine::SceneManager::LoadSceneImmediate("Menu");
        // Starts the tests with an empty record, whatever loading Menu reported.
        events.clear();
    }
    void Switch(const char* name) {
        Engine::SceneManager::LoadScene(name);
        // The switch goes through a frame, so that the load and its report are done before the
        // test looks.
        StepFrames(1);
    }
};

// None is passed over without a report, and Menu is reported after it. A game mode other than 0 is
// appended, so 2 turns Maze into Maze_2.
TEST_F(ScreenViews, ReportEachActiveSceneOnceAndSkipTheEmptyScene) {
    Switch("Maze");
    EXPECT_EQ(Screens(), (std::vector<std::string>{"Maze"}));
    Switch("None");
    Switch("Menu");
    EXPECT_EQ(Screens(), (std::vector<std::string>{"Maze", "Menu"}));
    AnalyticsManager::game_mode = 2;
    Switch("Maze");
    EXPECT_EQ(Screens().back(), "Maze_2");
}

// Listeners get the screen name by reference before it is reported: a changed name is reported as
// changed, an emptied one not at all. The scene passed along keeps its own name. The failing
// listener comes first, so the rename also shows that later listeners still run.
TEST_F(ScreenViews, LetListenersRenameOrSuppressTheScreen) {
    std::vector<std::string> seenScenes;
    AnalyticsManager::ScreenViewHandler failing = [](std::string&, Engine::Scene) { throw std::logic_error("listener failed"); };
    AnalyticsManager::ScreenViewHandler rename = [&](std::string& screen, Engine::Scene scene) {
        seenScenes.push_back(scene.name());
        if (screen == "Maze") screen = "Labyrinth";
        if (screen == "Menu") screen.clear();
    };
    AnalyticsManager::AddScreenViewListener(failing);
    AnalyticsManager::AddScreenViewListener(rename);
    Switch("Maze");
    Switch("Menu");
    EXPECT_EQ(seenScenes, (std::vector<std::string>{"Maze", "Menu"}));
    EXPECT_EQ(Screens(), (std::vector<std::string>{"Labyrinth"}));
    EXPECT_EQ(Logs().Messages(Engine::LogType::Exception),
              (std::vector<std::string>{"Zelq Analytics \u25BA OnScreenViewLog logic_error - listener failed",
                                        "Zelq Analytics \u25BA OnScreenViewLog logic_error - listener failed"}));
}

// A reset clears the listeners and game_mode, so the sink has to be added again. Had adding it
// twice subscribed to scene changes twice, Maze would be listed twice.
TEST_F(ScreenViews, StartOverAfterAReset) {
    Engine::ResetAllState();
    EXPECT_EQ(AnalyticsManager::game_mode, 0);
    AnalyticsManager::Log("Custom", "a");
    EXPECT_TRUE(events.empty());  // the sink was dropped with the reset
    AnalyticsManager::AddLogEventListener(sink);
    AnalyticsManager::AddLogEventListener(sink);
    Switch("Maze");
    EXPECT_EQ(Screens(), (std::vector<std::string>{"Maze"}));  // subscribed to scene changes once
}

}  // namespace
