/*
 * Covers the general toolbox: text to enumeration members and back, list copies, hashing, screen
 * ratios, and values kept in PlayerPrefs such as the identifier and the time of a last event. Pure
 * functions run over tables of inputs and expected results. Stored values are written at once but
 * saved on a later frame, so those tests step frames and compare the save counter. Time comes from
 * a replaceable clock, which lets a test move it by assigning a variable.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/utils/Utils.h"
#include "support/EngineTest.h"
#include "TestEnum.h"

using namespace Zelq;
using ZelqTest::Small;
using ZelqTest::TestScene;
using namespace std::chrono_literals;

namespace {
class UtilsTest : public ZelqTest::EngineTest {};
}  // namespace

TEST_F(UtilsTest, ToEnumParsesNamesIgnoringCaseAndNumbers) {
    struct Case {
        const char* text;
        TestScene expected;
    };
    // Spaces around the text are ignored but not those inside it. A number may carry one sign; a
    // trailing letter, a second sign or a value too large for int makes the whole text invalid,
    // and the given default is returned.
    const Case cases[] = {
        {"mainmenu", TestScene::MainMenu},
        {"MAINMENU", TestScene::MainMenu},
        {"MainMenu", TestScene::MainMenu},
        {" Colouring ", TestScene::Colouring},
        {"initscene", TestScene::InitScene},
        {"2", TestScene::MainMenu},
        {"+3", TestScene::Colouring},
        {"nowhere", TestScene::None},
        {"", TestScene::None},
        {"Main Menu", TestScene::None},
        {"2x", TestScene::None},
        {"+-2", TestScene::None},
        {"99999999999", TestScene::None},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::ToEnum(c.text, TestScene::None), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(Utils::ToEnum("unknown", TestScene::InitScene), TestScene::InitScene);
    EXPECT_EQ(Utils::ToEnum<TestScene>("nowhere"), TestScene::None) << "the zero value is the default default";
    // Like the platform, a number is taken even when no member has it; out of the type's range it fails.
    EXPECT_EQ(static_cast<int>(Utils::ToEnum("7", TestScene::None)), 7);
    // Small rests on unsigned char, so -1 and 256 lie just outside its range of 0 to 255. The
    // default is One because a 256 cut down to eight bits would become Zero, which a default of
    // Zero would hide.
    EXPECT_EQ(Utils::ToEnum("-1", Small::One), Small::One);
    EXPECT_EQ(Utils::ToEnum("256", Small::One), Small::One);
    EXPECT_EQ(Utils::ToEnum("one", Small::Zero), Small::One);
}

TEST_F(UtilsTest, EnumNamesAndTheSetOfNames) {
    EXPECT_EQ(EnumToString(TestScene::Colouring), "Colouring");
    EXPECT_EQ(EnumToString(static_cast<TestScene>(12)), "12");
    std::set<std::string> names;
    // The set holds member names rather than values, so adding MainMenu twice leaves one entry.
    Utils::Add(names, TestScene::MainMenu);
    Utils::Add(names, TestScene::MainMenu);
    Utils::Add(names, TestScene::None);
    EXPECT_EQ(names, (std::set<std::string>{"MainMenu", "None"}));
}

TEST_F(UtilsTest, TextDumpsListOneLinePerElement) {
    EXPECT_EQ(Utils::ConvertToString(std::vector<std::string>{"x", "y"}), "Length = 2\n0:\tx\n1:\ty\n");
    EXPECT_EQ(Utils::ConvertToString(std::vector<int>{}), "Length = 0\n");
    EXPECT_EQ(Utils::ConvertToString(std::vector<TestScene>{TestScene::MainMenu}), "Length = 1\n0:\tMainMenu\n");
    // For a map the key takes the place of the index at the start of each line.
    // EnumerableToString, further down, writes the same lines without the length header.
    EXPECT_EQ(Utils::ConvertToString(std::map<std::string, float>{{"a", 1.5f}, {"b", 2.0f}}), "Length = 2\na:\t1.5\nb:\t2\n");
    EXPECT_EQ(Utils::ConvertToString(std::map<int, bool>{{3, true}}), "Length = 1\n3:\tTrue\n");
    EXPECT_EQ(Utils::EnumerableToString(std::set<int>{5, 7}), "0:\t5\n1:\t7\n");
    EXPECT_EQ(Utils::EnumerableToString(std::vector<int>{}), "");
}

TEST_F(UtilsTest, CopiesAddAndRemove) {
    const std::vector<int> v = {1, 2, 3};
    EXPECT_EQ(Utils::CopyArray(std::span<const int>(v)), v);
    // A std::set iterates in sorted order, so the copy of {3, 1} is {1, 3}.
    EXPECT_EQ(Utils::CopyList(std::set<int>{3, 1}), (std::vector<int>{1, 3}));
    EXPECT_EQ(Utils::CopyAndAddToEnd(std::span<const int>(v), 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Utils::CopyAndAddToEnd(std::span<const int>(), 4), (std::vector<int>{4}));
    // Index 3 is one past the end and -1 lies before the start; both give a full copy instead of
    // an error.
    for (const auto& [index, expected] : {std::pair{0, std::vector<int>{2, 3}}, {2, {1, 2}}, {3, {1, 2, 3}}, {-1, {1, 2, 3}}})
        EXPECT_EQ(Utils::CopyAndRemoveAt(std::span<const int>(v), index), expected) << index;
}

TEST_F(UtilsTest, UnencodeHtmlRemovesNumericEntities) {
    // Numeric entities are removed, not decoded: &#39; leaves nothing behind, where a decoder
    // would put an apostrophe.
    const std::pair<const char*, const char*> cases[] = {
        {"a&#39;b", "ab"},
        {"&#1;&#2;x&#x27;", "x"},
        {"plain text", "plain text"},
        {"a&amp;b", "a&amp;b"},  // only entities that start with "&#"
        {"x&#;y", "xy"},
        {"&#&#39;;", ";"},                   // the first "&#" runs to the first ';'
        {"keep&#39 rest", "keep&#39 rest"},  // no ';' follows: kept
        {"a&#39;b&#40", "ab&#40"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Utils::UnencodeHtml(in), out) << in;
}

TEST_F(UtilsTest, Md5SumIsLowerCaseHexOfTheUtf8Bytes) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"Привет", "8a669e9418750c81ab90ae159a8ec410"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Utils::Md5Sum(in), out) << in;
}

TEST_F(UtilsTest, UidIsMadeOnceStoredAndSaved) {
    Engine::Random::InitState(1);
    const std::string uid = Utils::GetUID();
    // The fixed 4 and the [89ab] are the version and variant marks of a random UUID.
    EXPECT_TRUE(std::regex_match(uid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << uid;
    EXPECT_EQ(Engine::Random::DrawCount(), 0u) << "the game's seeded source is left alone";
    EXPECT_EQ(Engine::PlayerPrefs::GetString("UID"), uid);
    EXPECT_EQ(Utils::GetUID(), uid);

    // Read before any frame has run, since GetUID only asks for a save. Two frames are stepped to
    // show that the request is carried out once and not repeated.
    const int saves = Engine::PlayerPrefs::SaveCount();
    StepFrames(2);
    EXPECT_EQ(Engine::PlayerPrefs::SaveCount(), saves + 1) << "one save on the next frame";

    // With the key gone a different identifier appears, so the stored preference is the only place
    // that holds the old one.
    Engine::PlayerPrefs::DeleteKey("UID");
    EXPECT_NE(Utils::GetUID(), uid) << "a new identifier each time one is made";
}

TEST_F(UtilsTest, UidKeepsAStoredValueAndReplacesAnEmptyOne) {
    Engine::PlayerPrefs::SetString("UID", "device-from-before");
    EXPECT_EQ(Utils::GetUID(), "device-from-before");
    Engine::PlayerPrefs::SetString("UID", "");
    // An empty stored value counts as missing. 36 is 32 hex digits plus 4 hyphens.
    EXPECT_EQ(Utils::GetUID().size(), 36u);
}

TEST_F(UtilsTest, HasTimePassedComparesWithTheStoredTime) {
    auto now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
    // The callback captures now by reference, so each later assignment to now moves the clock seen
    // by Utils.
    Engine::Time::SetSystemClock([&] { return now; });

    // With nothing stored, the third argument is the answer, and it defaults to true. The overload
    // that takes a plain int counts the delay in days.
    EXPECT_TRUE(Utils::HasTimePassed("last", 1h));
    EXPECT_FALSE(Utils::HasTimePassed("last", 1h, false));
    EXPECT_TRUE(Utils::HasTimePassed("last", 3));

    Utils::SetCurrentTimeToPref("last");
    const int saves = Engine::PlayerPrefs::SaveCount();
    StepFrames(1);
    EXPECT_EQ(Engine::PlayerPrefs::SaveCount(), saves + 1);

    struct Case {
        std::chrono::system_clock::duration later;
        std::chrono::microseconds delay;
        bool passed;
    };
    // The elapsed time must exceed the delay: 2h against 2h has not passed, while one microsecond
    // more has. A negative delay has therefore passed at once.
    const Case cases[] = {
        {0h, 0h, false},      {1us, 0h, true}, {1h, 2h, false},       {2h, 2h, false},
        {2h + 1us, 2h, true}, {0h, -1h, true}, {48h, 24h * 3, false}, {73h, 24h * 3, true},
    };
    const auto stored = now;
    for (const auto& c : cases) {
        now = stored + c.later;
        EXPECT_EQ(Utils::HasTimePassed("last", c.delay, false), c.passed);
    }
    now = stored + 24h * 2 + 1s;
    // The fallback is the opposite of the expected answer here and in the next line, so a stored
    // time that failed to read would show.
    EXPECT_TRUE(Utils::HasTimePassed("last", 2, false));
    EXPECT_FALSE(Utils::HasTimePassed("last", 3, true));
    // The largest int in days is about 1.9e20 microseconds, while 64 bits hold about 9.2e18, so
    // the delay cannot simply be converted.
    EXPECT_FALSE(Utils::HasTimePassed("last", std::numeric_limits<int>::max(), true)) << "no overflow";
    EXPECT_TRUE(Utils::HasTimePassed("last", std::numeric_limits<int>::min(), false));
}

TEST_F(UtilsTest, HasTimePassedFallsBackOnUnreadableValues) {
    // Digits followed by letters, or too many digits for the time value, are refused as a whole.
    // Both fallbacks are tried, because only an answer that follows the argument proves that the
    // stored text was not used.
    for (const char* stored : {"", "yesterday", "12abc", "99999999999999999999999"}) {
        Engine::PlayerPrefs::SetString("t", stored);
        EXPECT_TRUE(Utils::HasTimePassed("t", 1h, true)) << stored;
        EXPECT_FALSE(Utils::HasTimePassed("t", 1h, false)) << stored;
    }
    Engine::PlayerPrefs::SetInt("t", 5);
    EXPECT_FALSE(Utils::HasTimePassed("t", 1h, false));
    EXPECT_EQ(Logs().Entries().size(), 0u) << "no log for an unreadable time";
}

TEST_F(UtilsTest, AspectDeltaMapsTheBoundsToZeroAndOne) {
    // Ratios beyond the bounds are clamped: 2.0 lies above 16:9 and gives 1, and 1.0 lies below
    // 4:3 and gives 0. The halfway ratio, about 1.556, gives 0.5.
    const std::tuple<float, float> cases[] = {
        {4.0f / 3.0f, 0.0f}, {16.0f / 9.0f, 1.0f}, {2.0f, 1.0f}, {1.0f, 0.0f}, {(4.0f / 3.0f + 16.0f / 9.0f) / 2.0f, 0.5f},
    };
    for (const auto& [aspect, delta] : cases) {
        EXPECT_NEAR(Utils::GetAspectDelta(aspect, 4.0f / 3.0f, 16.0f / 9.0f), delta, 1e-5f) << aspect;
        EXPECT_NEAR(Utils::GetAspectDelta(aspect, 16.0f / 9.0f, 4.0f / 3.0f), delta, 1e-5f) << "bounds either way";
    }
    EXPECT_EQ(Utils::GetAspectDelta(1.5f, 1.5f, 1.5f), 0.0f) << "equal bounds give 0, not NaN";
    EXPECT_EQ(Utils::GetAspectDelta(std::nanf(""), 1.0f, 2.0f), 0.0f);

    // The form without arguments takes the ratio from the screen, with 4:3 and 16:9 as bounds.
    // 2400x1080 is about 2.22 and is clamped to 1; a 0x0 screen has no ratio and must give 0.
    for (auto [w, h, delta] : {std::tuple{1024, 768, 0.0f}, {1920, 1080, 1.0f}, {2400, 1080, 1.0f}, {0, 0, 0.0f}}) {
        Engine::Screen::SetSize(w, h);
        EXPECT_NEAR(Utils::GetAspectDelta(), delta, 1e-5f) << w << "x" << h;
    }
}

TEST_F(UtilsTest, LogExceptionIsReachableFromTheToolbox) {
    Utils::LogException(Engine::NullReferenceException(), "SafeEvent");
    ASSERT_EQ(Logs().Count(Engine::LogType::Exception), 1);
    // rfind with position 0 can match only at the start, so this checks for a prefix and not just
    // for the word somewhere in the message.
    EXPECT_EQ(Logs().Messages(Engine::LogType::Exception)[0].rfind("SafeEvent ", 0), 0u);
}
