/*
 * Checks which debug channels print, what their lines look like and how caught exceptions are
 * worded. A channel's state comes from the build type, the settings flags and overrides set from
 * code, and the tests change one of these before reading IsEnabled or the captured log. The
 * captured entries carry type, message and stack trace, so both the wording and the severity are
 * compared.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/TypeName.h"
#include "framework/debug/CatchedException.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/settings/ZelqSettings.h"
#include "support/EngineTest.h"

using namespace Zelq;
using namespace Zelq::Utility;
using Engine::LogType;

class DebugChannels : public ZelqTest::EngineTest {};

// In a release build the Game channel drops plain lines but still lets warnings through, so
// exactly one entry is left.
TEST_F(DebugChannels, ReleaseBuildPrintsWarningsButNotGameLines) {
    Engine::Application::SetDevelopmentBuild(false);
    ZelqDebugExtensions::Log(ZelqDebug::Game, "hidden");
    ZelqDebugExtensions::Warning(ZelqDebug::Game, "shown");
    ASSERT_EQ(Logs().Entries().size(), 1u);
    EXPECT_EQ(Logs().Entries()[0].type, LogType::Warning);
    EXPECT_EQ(Logs().Entries()[0].message, "Zelq Game \u25BA shown");
}

TEST_F(DebugChannels, OverrideBeatsTheSettingsFlag) {
    ZelqSettingsData s;
    s.audio_controller_debug = true;
    ZelqSettings::Set(s);
    EXPECT_TRUE(ZelqDebugExtensions::IsEnabled(ZelqDebug::Audio));
    // The settings flag stays true here; the override set from code wins over it, and Log obeys
    // the same answer as IsEnabled.
    ZelqDebugExtensions::SetEnabled(ZelqDebug::Audio, false);
    EXPECT_FALSE(ZelqDebugExtensions::IsEnabled(ZelqDebug::Audio));
    ZelqDebugExtensions::Log(ZelqDebug::Audio, "x");
    EXPECT_TRUE(Logs().Entries().empty());
}

TEST_F(DebugChannels, HiddenToggleOffReturnsToTheDefaultRule) {
    // Both build types are needed: switching the toggle off must give back the build's own rule,
    // true for development and false for release, rather than a fixed false.
    for (bool development : {true, false}) {
        Engine::Application::SetDevelopmentBuild(development);
        ZelqDebugExtensions::SetDebugToggle(true);
        EXPECT_TRUE(ZelqDebugExtensions::DebugToggleShownOn());
        EXPECT_TRUE(ZelqDebugExtensions::IsEnabled(ZelqDebug::Game));
        ZelqDebugExtensions::SetDebugToggle(false);
        EXPECT_EQ(ZelqDebugExtensions::IsEnabled(ZelqDebug::Game), development);
    }
}

TEST_F(DebugChannels, TagsAndTargetNames) {
    EXPECT_EQ(ZelqDebugExtensions::GetTag(ZelqDebug::SceneLoader), "Zelq SceneLoader \u25BA ");
    EXPECT_EQ(ZelqDebugExtensions::GetColoredTag("T", "ff0000"), "<color=#ff0000><b>T \u25BA </b></color>");
    Engine::Application::SetDevelopmentBuild(true);
    struct Speaker {};
    // A target object is printed as its bare type name between tag and text, without the enclosing
    // function or namespace although the type is local.
    ZelqDebugExtensions::Log(ZelqDebug::Game, Speaker{}, ": hello");
    ASSERT_EQ(Logs().Entries().size(), 1u);
    EXPECT_EQ(Logs().Entries()[0].message, "Zelq Game \u25BA Speaker: hello");
}

TEST_F(DebugChannels, CaughtFailuresReadPrefixTypeAndMessage) {
    Utils::LogException(Engine::NullReferenceException(), "SafeEvent");
    Utils::LogException(std::runtime_error("m"));
    const auto e = Logs().Entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].type, LogType::Exception);
    EXPECT_EQ(e[0].message, "SafeEvent NullReferenceException - Object reference not set to an instance of an object");
    // The stack trace of a logged exception ends with this marker.
    EXPECT_TRUE(e[0].stackTrace.ends_with("^^^"));
    EXPECT_EQ(e[1].message, " runtime_error - m") << "an empty prefix leaves the leading blank";
}
