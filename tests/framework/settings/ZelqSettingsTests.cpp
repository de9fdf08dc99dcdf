/*
 * Checks how the settings record is read, stored and acted on: a JSON record laid over built-in
 * defaults, version numbers and store links derived from the settings and the platform, and
 * startup steps that obey them. A test either fills a local ZelqSettingsData and inspects it
 * directly, or hands it to ZelqSettings::Set, after which other code sees it as the current
 * settings. Refused input is judged twice, by the value that stays and by the warning in the
 * captured log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/StartupHooks.h"
#include "framework/settings/ZelqSettings.h"
#include "support/EngineTest.h"

using namespace Zelq;

class Settings : public ZelqTest::EngineTest {};

// A freshly built record has three audio groups, as RecordDefaults shows, so a count of four
// proves that the shipped list replaced the default one.
TEST_F(Settings, ShippedRecordOverridesDefaultsAndHasFourAudioGroups) {
    const auto& s = ZelqSettings::settings();
    ASSERT_EQ(s.audio_groups.size(), 4u);
    EXPECT_TRUE(s.audio_groups[2].isMusicLike);
    EXPECT_FLOAT_EQ(s.audio_groups[0].volume_multiplier, 0.8f);
    EXPECT_EQ(s.click_btn_sound, "Button - Click");
}

TEST_F(Settings, RecordDefaults) {
    ZelqSettingsData d;
    EXPECT_EQ(d.first_scene_name, "MainMenu");
    EXPECT_FLOAT_EQ(d.transition_duration, 0.5f);
    ASSERT_EQ(d.audio_groups.size(), 3u);
    EXPECT_TRUE(d.audio_groups[2].isSoloGroup);
    EXPECT_EQ(d.available_languages, (std::vector{Languages::Language::English, Languages::Language::Russian}));
    EXPECT_EQ(d.localized_text_path.prefix, "LanguageText/Text");
    EXPECT_EQ(d.resized_capture_hotkey, 293);
}

TEST_F(Settings, WrongTypesKeepDefaultsWithAWarning) {
    ZelqSettingsData d;
    // Enumerations may be given by name or by number within one list: 30 is read as Russian. The
    // refused transition_duration does not stop the other fields of the same record from being
    // taken.
    d.ReadFrom(nlohmann::json::parse(R"({"transition_duration": "slow", "first_scene_name": "Boot",
        "available_languages": ["German", 30], "locale_text_format": "XmlSingleRoot"})"));
    EXPECT_FLOAT_EQ(d.transition_duration, 0.5f);
    EXPECT_EQ(d.first_scene_name, "Boot");
    EXPECT_EQ(d.available_languages, (std::vector{Languages::Language::German, Languages::Language::Russian}));
    EXPECT_EQ(d.locale_text_format, TextFormat::XmlSingleRoot);
    EXPECT_TRUE(Logs().Contains("transition_duration"));
}

TEST_F(Settings, NumbersThatDoNotFitAndMalformedGroupsOrPathsKeepDefaultsWithAWarning) {
    struct Case {
        const char* json;
        const char* field;
    };
    // A list is taken whole or not at all: the row with a valid group followed by "loud" must
    // leave the three default groups, not the one good entry. The numeric rows lie outside the
    // field's range, such as -1 for an unsigned value or 1e10 for an int.
    const Case cases[] = {
        {R"({"custom_global_assets_version": 1e300})", "custom_global_assets_version"},
        {R"({"custom_global_assets_version": -1})", "custom_global_assets_version"},
        {R"({"resized_capture_hotkey": 1e10})", "resized_capture_hotkey"},
        {R"({"locale_text_format": 1e300})", "locale_text_format"},
        {R"({"audio_groups": [5]})", "audio_groups"},
        {R"({"audio_groups": [{"isMusicLike": 3}]})", "audio_groups"},
        {R"({"audio_groups": [{"volume_multiplier": 0.5}, "loud"]})", "audio_groups"},
        {R"({"localized_text_path": 5})", "localized_text_path"},
        {R"({"localized_text_path": {"prefix": 5}})", "localized_text_path"},
        {R"({"asssetbundle_pathes": [{"prefix": "a"}, 0]})", "asssetbundle_pathes"},
        {R"({"asssetbundle_pathes": [{"postfix": []}]})", "asssetbundle_pathes"},
    };
    for (const auto& c : cases) {
        // Without clearing, a warning from an earlier row about the same field would satisfy the
        // check at the end of this one.
        Logs().Clear();
        ZelqSettingsData d;
        const ZelqSettingsData defaults;
        EXPECT_NO_THROW(d.ReadFrom(nlohmann::json::parse(c.json))) << c.json;
        EXPECT_EQ(d.custom_global_assets_version, defaults.custom_global_assets_version) << c.json;
        EXPECT_EQ(d.resized_capture_hotkey, defaults.resized_capture_hotkey) << c.json;
        EXPECT_EQ(d.audio_groups.size(), defaults.audio_groups.size()) << c.json;
        EXPECT_EQ(d.localized_text_path.prefix, defaults.localized_text_path.prefix) << c.json;
        EXPECT_EQ(d.asssetbundle_pathes.size(), defaults.asssetbundle_pathes.size()) << c.json;
        EXPECT_TRUE(Logs().Contains(std::string("ProjectSettings: the field ") + c.field)) << c.json;
    }
    // The counterpart with valid values. The single group replaces the three defaults instead of
    // being appended to them, and the paths keep their order.
    ZelqSettingsData d;
    d.ReadFrom(nlohmann::json::parse(R"({"custom_global_assets_version": 7, "audio_groups": [{"isSoloGroup": true}],
                                          "asssetbundle_pathes": [{"prefix": "a"}, {"postfix": "b"}]})"));
    EXPECT_EQ(d.custom_global_assets_version, 7u);
    ASSERT_EQ(d.asssetbundle_pathes.size(), 2u);
    EXPECT_EQ(d.asssetbundle_pathes[1].postfix, "b");
    ASSERT_EQ(d.audio_groups.size(), 1u);
    EXPECT_TRUE(d.audio_groups[0].isSoloGroup);
}

TEST_F(Settings, GlobalAssetsVersionAndFolder) {
    struct Case {
        uint32_t custom;
        uint32_t version;
        std::string folder;
    };
    Engine::Application::SetVersion("1.0.3");
    // 0xFFFFFFFF gives version 1 and an empty folder name, 0 falls back on the application version
    // with its dots dropped (1.0.3 becomes 103), and 7 stands for itself in both results.
    for (const Case& c : {Case{0xFFFFFFFFu, 1, ""}, Case{0, 103, "103"}, Case{7, 7, "7"}}) {
        ZelqSettingsData d;
        d.custom_global_assets_version = c.custom;
        EXPECT_EQ(d.global_assets_version(), c.version) << c.custom;
        EXPECT_EQ(d.global_assets_version_folder(), c.folder) << c.custom;
    }
}

TEST_F(Settings, VersionNumbers) {
    // The digits are joined and read as one number, so 7.11.0 becomes 7110 and a leading v drops
    // out. Text without digits, or a number that needs more than 32 bits, gives 1.
    EXPECT_EQ(ConstSettings::GetVersionNumber("7.11.0"), 7110u);
    EXPECT_EQ(ConstSettings::GetVersionNumber(""), 1u);
    EXPECT_EQ(ConstSettings::GetVersionNumber("beta"), 1u);
    EXPECT_EQ(ConstSettings::GetVersionNumber("4294967296"), 1u) << "above 32 bits";
    EXPECT_EQ(ConstSettings::GetVersionNumber("v4294967295"), 4294967295u);
}

TEST_F(Settings, MarketLinksPerPlatform) {
    EXPECT_EQ(ConstSettings::GetUTMLink("com.x.y", "OpenSelf", "zelq_referral", ""),
              "market://details?id=com.x.y&referrer=utm_source%3DOpenSelf%26utm_medium%3Dzelq_referral");
    // An empty source drops the whole referrer part, even though a medium and a campaign are
    // given.
    EXPECT_EQ(ConstSettings::GetUTMLink("com.x.y", "", "m", "c"), "market://details?id=com.x.y");
    EXPECT_EQ(ConstSettings::GetMarketURL("a"), "");
    EXPECT_TRUE(Logs().Contains("ConstSettings: GetMarketURL( app_alias ) is empty"));
    Engine::Application::SetPlatform(Engine::RuntimePlatform::WindowsPlayer);
    EXPECT_EQ(ConstSettings::GetMarketURL("com.x.y"), "");
    Engine::Application::SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(ConstSettings::GetUTMLink("123", "s", "m", "c"), std::string(ConstSettings::appleStoreUrl) + "123");
    EXPECT_EQ(ConstSettings::GetApplicationAlias(), "") << "no store record on iOS";
}

TEST_F(Settings, StorageIconPathUsesTheAliasUpToItsFirstSlash) {
    auto p = ConstSettings::GetStorageIconPath("abc/def");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->ends_with("/ZelqPromo/abc.png"));
    // Checked after the call, because asking for the path must also leave its folder in place for
    // whoever writes the icon.
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder() / "ZelqPromo"));
    EXPECT_FALSE(ConstSettings::GetStorageIconPath(""));
}

TEST_F(Settings, ClosedGateSkipsGatedHooksOnly) {
    ZelqSettingsData d;
    d.static_awake_initialization = false;
    EXPECT_TRUE(AwakeStatic::enabled) << "open until the settings load";
    ZelqSettings::Set(d);
    std::vector<std::string> ran;
    using Engine::StartupHooks::When;
    Engine::StartupHooks::Add(When::AfterSceneLoad, "Gated", [&] {
        // With the gate closed, Done has to end the hook here, so the line after it does not run.
        // The runner must then still go on to the next hook.
        AwakeStatic::Done(typeid(Settings));
        ran.push_back("gated");
    });
    Engine::StartupHooks::Add(When::AfterSceneLoad, "Ungated", [&] { ran.push_back("ungated"); });
    Engine::StartupHooks::Run(When::AfterSceneLoad);
    EXPECT_EQ(ran, std::vector<std::string>{"ungated"});
    EXPECT_TRUE(Logs().Contains("SkipAwakeStatic: by Zelq Settings."));
}

TEST_F(Settings, SplashMovieWithAPathIsSkippedWithAWarning) {
    SceneManagement::SplashMovie::Play();
    // Play has to stay silent on the settings the fixture starts with. Checking this first ties
    // the later warning to the path set below.
    EXPECT_TRUE(Logs().Entries().empty());
    ZelqSettingsData d;
    d.splash_video_path = "intro.mp4";
    ZelqSettings::Set(d);
    SceneManagement::SplashMovie::Play();
    EXPECT_TRUE(Logs().Contains("intro.mp4"));
}
