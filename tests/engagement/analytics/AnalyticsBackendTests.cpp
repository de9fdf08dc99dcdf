#include "engagement/analytics/AnalyticsBackend.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../EngagementTestKit.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Analytics.h"
#include "engine/services/CallRecord.h"

namespace {
using Zelq::AnalyticsManager;
using Zelq::AnalyticsLog::AnalyticsBackend;
using Fields = AnalyticsManager::Fields;
using Value = AnalyticsManager::FieldValue;
using json = nlohmann::json;

class Sink : public EngagementTest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // A scene is open, as when the program's hooks run after the first one.
        Engine::SceneManager::Register("Home", [] {});
        // Loaded before any test subscribes, so this opening isn't reported and the tests can
        // count lines from zero.
        Engine::SceneManager::LoadSceneImmediate("Home");
    }
    // Reads the whole record anew on each call, so the result holds all events sent up to then, in
    // order.
    static std::vector<json> Sent() { return Engine::Services::ReadJsonLines(Engine::Analytics::RECORD_FILE); }
    static json Param(const char* name, const char* type, json value) {
        return {{"name", name}, {"type", type}, {"value", std::move(value)}};
    }
};

// Works on whole pieces, since a Cyrillic letter takes two bytes in UTF-8 and the fill constructor
// of std::string repeats a single char.
std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}
}  // namespace

TEST_F(Sink, CutsNamesAndTypesAndTrimsTheFields) {
    struct Case {
        std::string event;
        std::optional<Fields> fields;
        json expected;  // the line in analytics.jsonl
    };
    const std::string text150 = Repeat("abcdefghij", 15);
    // Names are cut to 40 characters, not bytes: 40 Cyrillic letters are 80 bytes. Values are
    // trimmed before they are cut to 100, for a cut that came first would have spent two places of
    // `note` on its leading spaces. A bool goes out as the text "True", and 12.5 and 0.25 are
    // exact in binary, so they can be compared directly.
    const Case cases[] = {
        {std::string(45, 'e'), std::nullopt, {{"event", std::string(40, 'e')}, {"params", json::array()}}},
        {Repeat("\u0416", 45), Fields{}, {{"event", Repeat("\u0416", 40)}, {"params", json::array()}}},
        {"Level",
         Fields{{"stars", Value{int32_t{3}}},
                {"big", Value{int64_t{2000000000}}},
                {"time", Value{12.5f}},
                {"ratio", Value{0.25}},
                {"won", Value{true}},
                {"note", Value{"  " + text150 + "\n"}},
                {"word", Value{std::string(" \u0416\u0416 ")}}},
         {{"event", "Level"},
          {"params",
           {Param("stars", "int", 3), Param("big", "int", 2000000000), Param("time", "double", 12.5),
            Param("ratio", "double", 0.25), Param("won", "string", "True"), Param("note", "string", text150.substr(0, 100)),
            Param("word", "string", "\u0416\u0416")}}}},
    };
    for (const auto& c : cases) AnalyticsBackend::Log(c.event, c.fields);
    auto sent = Sent();
    // Stops here on a wrong count, as the loop below uses the index of a sent line for `cases`
    // too.
    ASSERT_EQ(sent.size(), std::size(cases));
    for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i], cases[i].expected) << i;
}

TEST_F(Sink, ScreenViewsGoAsTheStandardEventAndFailuresAreNotSent) {
    AnalyticsBackend::Log("LogScreen", Fields{{"message", Value{std::string("Maze")}}});
    AnalyticsBackend::Log("LogScreen", Fields{{"level", Value{int32_t{2}}}, {"message", Value{std::string("Maze_2")}}});
    AnalyticsBackend::Log("LogScreen", Fields{{"level", Value{int32_t{2}}}});        // no "message"
    // 5000000000 is above 2147483647, the largest 32-bit value. The whole event is given up, not
    // just the field.
    AnalyticsBackend::Log("Score", Fields{{"points", Value{int64_t{5000000000}}}});  // past 32 bits
    Engine::Analytics::Settings().fail = true;
    AnalyticsBackend::Log("Score", std::nullopt);  // the service fails
    Engine::Analytics::Settings().fail = false;
    // A screen view that isn't collected is dropped quietly: it adds neither a line nor an
    // exception to the counts below.
    AnalyticsBackend::collectScreenView = false;
    AnalyticsBackend::Log("LogScreen", Fields{{"message", Value{std::string("Piano")}}});

    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0],
              (json{{"event", "screen_view"},
                    {"params", {Param("screen_class", "string", "game.scene"), Param("screen_name", "string", "Maze")}}}));
    // The class and the name come first, whatever the order of the fields. "message" turns into
    // screen_name and the rest, here `level`, follows.
    EXPECT_EQ(sent[1]["params"], (json{Param("screen_class", "string", "game.scene"), Param("screen_name", "string", "Maze_2"),
                                       Param("level", "int", 2)}));
    // One each for the missing message, the number that is too large and the failing service.
    EXPECT_EQ(Logs().Count(Engine::LogType::Exception), 3);
    EXPECT_TRUE(Logs().Contains("AnalyticsBackend Score overflow_error - Value was either too large or too small for an Int32."));
}

TEST_F(Sink, SubscribesOnceAndSendsWhatTheFrameworkReports) {
    AnalyticsBackend::Subscribe();
    // If the second call subscribed again, Custom and the screen view would both be recorded
    // twice, four lines instead of two.
    AnalyticsBackend::Subscribe();
    AnalyticsManager::Log("Custom", "hello");
    Engine::SceneManager::Register("Maze", [] {});
    Engine::SceneManager::LoadSceneImmediate("Maze");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (json{{"event", "Custom"}, {"params", {Param("message", "string", "hello")}}}));
    EXPECT_EQ(sent[1]["event"], "screen_view");
    EXPECT_EQ(sent[1]["params"][1], Param("screen_name", "string", "Maze"));
}

TEST_F(Sink, SamplesScreenViewsByTheRemoteFactor) {
    struct Case {
        int factor;
        int expectedOutOf400;  // runs that report screen views; -1: about a quarter
    };
    // Off mobile platforms no remote value is known, so the factor in use decides.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    // A factor of 4 keeps about one run in four. With 1, 0 or a negative factor every run reports,
    // so a bad remote value can't switch screen views off.
    const Case cases[] = {{1, 400}, {0, 400}, {-3, 400}, {4, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        // The same seed for each row makes the draws repeatable and independent of the rows before
        // it.
        Engine::Random::InitState(11);
        int collecting = 0;
        AnalyticsBackend::screenViewReduceFactor = c.factor;  // as if the remote value said so
        for (int run = 0; run < 400; ++run) {
            AnalyticsBackend::RefreshCollectScreenViewEvent();
            collecting += AnalyticsBackend::collectScreenView ? 1 : 0;
        }
        if (c.expectedOutOf400 >= 0) {
            EXPECT_EQ(collecting, c.expectedOutOf400);
        } else {
            // 400 runs over 4 give 100. The standard deviation is below 9, so 35 leaves about four
            // of them on either side.
            EXPECT_NEAR(collecting, 100, 35);
        }
    }
}

TEST_F(Sink, DecidesAgainWhenTheRemoteValuesArrive) {
    // The key's first letter is the Cyrillic Es; a Latin "C" is another key.
    std::ofstream(DataFolder() / "RemoteValues.json")
        << "{\"CuttingScreenViewEvent\": 1, \"\xD0\xA1uttingScreenViewEvent\": 1000}";
    // The seed fixes the draw, so the one run in a thousand that would report doesn't turn up by
    // chance.
    Engine::Random::InitState(3);
    AnalyticsBackend::Subscribe();
    EXPECT_TRUE(AnalyticsBackend::collectScreenView) << "before the values: every screen view";
    FinishPlugins();
    // Also proves which key was read: the Latin one holds 1, and with that every run would go on
    // reporting.
    EXPECT_FALSE(AnalyticsBackend::collectScreenView) << "one run in a thousand; not this one";
    AnalyticsManager::Log("LogScreen", "Maze");
    AnalyticsManager::Log("Custom", "still sent");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["event"], "Custom");
}
