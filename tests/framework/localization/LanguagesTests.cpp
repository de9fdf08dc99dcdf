/*
 * Checks how a language is chosen from the stored number, the device language, the fallbacks and
 * the list of available languages, and the small lookups around that choice. The inputs are shared
 * static state: the installed settings, the CurrentLanguage entry in PlayerPrefs, the forced
 * device language and the platform. The calls under test read that state when they run, so a test
 * can change one input and ask again without rebuilding anything. Settings go in through Use
 * before the first question that depends on them.
 */
#include "framework/localization/Languages.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "LocalizationFixture.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"

namespace {
using namespace LocalizationTest;
using S = Engine::SystemLanguage;

// One row of the detection table: the inputs, then the language that must come out. The name
// becomes part of the generated test name, so it has to be unique and made of letters and digits.
struct DetectCase {
    const char* name;
    std::vector<L> available;
    // A raw number and not an L, so a row can store one that names no language, such as 999.
    int stored;  // 0: no stored choice
    S device;
    // With false the answer is not held against the available list, so it may be an unlisted
    // language or None.
    bool checkAvailable;
    L expected;
};

class LanguageDetection : public Fixture, public ::testing::WithParamInterface<DetectCase> {};

TEST_P(LanguageDetection, FollowsStoredChoiceDeviceFallbacksAndMainLanguage) {
    const auto& c = GetParam();
    // The platform can change what the device language means, as the Hindi test below shows, so it
    // is pinned for every row.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    Use(Settings(c.available));
    if (c.stored) Engine::PlayerPrefs::SetInt("CurrentLanguage", c.stored);
    Engine::Locale::SetForcedLanguage(c.device);
    EXPECT_EQ(Languages::DetectLanguage(c.checkAvailable), c.expected);
}

const std::vector<L> EN_RU{L::English, L::Russian};

// The rows follow the order of the search: stored choice, device language, a related language,
// main language. In numbers, 10 is English, 15 German and 30 Russian. With English and Russian
// listed and 15 stored, German is unavailable, so the device's Russian is taken. With German and
// Russian listed and a French device nothing matches and English is absent, so the first entry,
// German, wins.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageDetection,
    ::testing::Values(DetectCase{"StoredChoiceWins", EN_RU, 30, S::English, true, L::Russian},
                      DetectCase{"StoredChoiceNoLongerAvailableFallsToDevice", EN_RU, 15, S::Russian, true, L::Russian},
                      DetectCase{"StoredNumberOfNoLanguageIsIgnored", EN_RU, 999, S::English, true, L::English},
                      DetectCase{"AvailableDeviceLanguage", EN_RU, 0, S::Russian, true, L::Russian},
                      DetectCase{"UkrainianReadsRussian", EN_RU, 0, S::Ukrainian, true, L::Russian},
                      DetectCase{"BelarusianReadsRussian", EN_RU, 0, S::Belarusian, true, L::Russian},
                      DetectCase{"LatvianReadsRussian", EN_RU, 0, S::Latvian, true, L::Russian},
                      DetectCase{"LithuanianReadsRussian", EN_RU, 0, S::Lithuanian, true, L::Russian},
                      DetectCase{"UkrainianWithoutRussianIsEnglish", {L::English}, 0, S::Ukrainian, true, L::English},
                      DetectCase{"UnavailableDeviceLanguageIsEnglish", EN_RU, 0, S::French, true, L::English},
                      DetectCase{"MainLanguageIsFirstWithoutEnglish", {L::German, L::Russian}, 0, S::French, true, L::German},
                      DetectCase{"CatalanReadsSpanish", {L::English, L::Spanish}, 0, S::Catalan, true, L::Spanish},
                      DetectCase{
                          "ChineseTraditionalReadsChinese", {L::English, L::Chinese}, 0, S::ChineseTraditional, true, L::Chinese},
                      DetectCase{"UnnamedLanguageFallsToMain", {L::Russian, L::German}, 0, S::Unknown, true, L::Russian},
                      DetectCase{"AfrikaansIsNone", EN_RU, 0, S::Afrikaans, false, L::None},
                      DetectCase{"UncheckedKeepsUnavailableDevice", EN_RU, 0, S::French, false, L::French},
                      DetectCase{"UncheckedKeepsUkrainian", EN_RU, 0, S::Ukrainian, false, L::Ukrainian},
                      DetectCase{"UncheckedStillTakesStoredChoice", EN_RU, 30, S::French, false, L::Russian}),
    [](const auto& info) { return std::string(info.param.name); });

using Languages_ = Fixture;

// On Android a Hindi device language is not taken at face value: the display language source is
// asked and the name it returns decides.
TEST_F(Languages_, HindiOnAndroidAsksTheSystemLocale) {
    Use(Settings({L::English, L::Hindi}));
    Engine::Locale::SetForcedLanguage(S::Hindi);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);

    Languages::SetDisplayLanguageSource([] { return std::string("Hindi"); });
    EXPECT_EQ(Languages::DetectLanguage(true), L::Hindi);
    Languages::SetDisplayLanguageSource([] { return std::string("Kazakh"); });
    EXPECT_EQ(Languages::GetSystemLanguage(), L::Kazakh);
    // A name that matches no language gives English, not None, and an exception from the source
    // ends the same way without reaching the caller.
    Languages::SetDisplayLanguageSource([] { return std::string("Klingon"); });
    EXPECT_EQ(Languages::GetSystemLanguage(), L::English);
    Languages::SetDisplayLanguageSource([]() -> std::string { throw std::runtime_error("no locale class"); });
    EXPECT_EQ(Languages::GetSystemLanguage(), L::English);
    // Clearing the source also leaves none of these lambdas installed after the test.
    Languages::SetDisplayLanguageSource(nullptr);
    EXPECT_EQ(Languages::GetSystemLanguage(), L::Hindi);  // the engine's own name of the device language

    // Elsewhere the engine's Hindi is no member and is available nowhere.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    // Compared as a number because 42 has no enumerator. It differs from L::Hindi, so the
    // availability check below fails even though Hindi is listed.
    EXPECT_EQ(static_cast<int>(Languages::GetSystemLanguage()), 42);
    EXPECT_EQ(Languages::DetectLanguage(true), L::English);
    EXPECT_TRUE(Logs().Contains("Device language is 42"));
}

TEST_F(Languages_, MainAndNextLanguage) {
    Use(Settings({}));
    EXPECT_EQ(Languages::GetMainLanguage(), L::English);
    Use(Settings({L::Russian, L::German}));
    EXPECT_EQ(Languages::GetMainLanguage(), L::Russian);

    Use(Settings({L::English, L::German, L::Russian}));
    // German is at index 1 of three, so the next is index 2, Russian; from index 2 the step leads
    // back to index 0.
    Engine::PlayerPrefs::SetInt("CurrentLanguage", 15);
    EXPECT_EQ(Languages::GetNextLanguage(), L::Russian);
    Engine::PlayerPrefs::SetInt("CurrentLanguage", 30);
    EXPECT_EQ(Languages::GetNextLanguage(), L::English);  // the last one wraps round
    // The stored number outranks the device language, so it has to go before French can become the
    // current language.
    Engine::PlayerPrefs::DeleteKey("CurrentLanguage");
    Engine::Locale::SetForcedLanguage(S::French);  // not listed: the answer is the current one
    EXPECT_EQ(Languages::GetNextLanguage(), L::French);
}

TEST_F(Languages_, LocalStorageOverridesAndDeviceGroups) {
    auto data = Settings({L::English, L::Russian});
    // The order is reversed against the available list: English is index 0 there and 1 here, so
    // the answer 1 proves which list is searched.
    data.localized_local_storage = {L::Russian, L::English};
    Use(data);
    EXPECT_EQ(Languages::IndexOfLocalStorage(L::English), 1);
    EXPECT_EQ(Languages::IndexOfLocalStorage(L::German), -1);
    EXPECT_EQ(Languages::IndexOfLocalStorage(L::None), -1);
    EXPECT_TRUE(Languages::IsLocalStorage(L::Russian));
    EXPECT_FALSE(Languages::IsAvailable(L::German));

    // Latvian has a substitute; a language without one, like Polish, comes back unchanged.
    EXPECT_EQ(Languages::GetOverrideLanguage(L::Latvian), L::Russian);
    EXPECT_EQ(Languages::GetOverrideLanguage(L::Polish), L::Polish);

    for (auto [device, muslim] :
         {std::pair{S::Arabic, true}, {S::Indonesian, true}, {S::Turkish, true}, {S::Russian, false}, {S::English, false}}) {
        Engine::Locale::SetForcedLanguage(device);
        EXPECT_EQ(Languages::IsMuslim(), muslim) << Engine::Locale::NameOf(device);
    }
}

TEST_F(Languages_, SaveSettingStoresTheNumberAndSavesOnceNextFrame) {
    Use(Settings({L::English, L::Russian}));
    // Taken as a baseline, so the test depends on the growth of the counter and not on its
    // starting value.
    int saves = Engine::PlayerPrefs::SaveCount();
    Languages::SaveSetting(L::Russian);
    Languages::SaveSetting(L::English);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("CurrentLanguage"), 10);
    // The new number is readable at once, while the write is put off. Two frames give a second
    // write time to show itself, so the count proves that both calls shared one.
    StepFrames(2);
    EXPECT_EQ(Engine::PlayerPrefs::SaveCount(), saves + 1);
}

// ToEnum trims blanks, ignores case and returns its second argument when nothing matches. Parse is
// exact unless its flag is set, and reports a miss as nullopt.
TEST_F(Languages_, NamesAndEnumParsing) {
    EXPECT_EQ(Languages::Name(L::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(Zelq::Utils::ToEnum("  kazakh ", L::None), L::Kazakh);
    EXPECT_EQ(Zelq::Utils::ToEnum("Elvish", L::English), L::English);
    EXPECT_EQ(Languages::Parse("english"), std::nullopt);
    EXPECT_EQ(Languages::Parse("english", true), L::English);
}

}  // namespace
