/*
 * Checks how locale names become SystemLanguage values, that the numbers of those values stay
 * fixed, and how the device language is picked from the environment. The name table calls the
 * parser directly, while the device tests set real environment variables and ask for the resulting
 * language. Those variables belong to the whole process, so a guard object clears them before a
 * test and restores them after it. A forced language is a second piece of shared state, which
 * overrides the environment until it is lifted or the engine state is reset.
 */
#include "engine/system/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Reset.h"
#include "support/EngineTest.h"

using Engine::SystemLanguage;
namespace Locale = Engine::Locale;

namespace {

// Sets the locale variables for one test and puts the old values back afterwards.
class LocaleEnvironment {
public:
    // Starts the test with the four variables unset, so the locale of the machine running it has
    // no influence.
    LocaleEnvironment() {
        for (auto& v : m_Vars) {
            // The value is copied before unsetenv, because a pointer from getenv may not survive a
            // change to the environment.
            if (const char* old = std::getenv(v.name)) v.old = old;
            unsetenv(v.name);
        }
    }
    ~LocaleEnvironment() {
        for (auto& v : m_Vars) {
            // An empty optional means the variable did not exist, which differs from existing with
            // an empty value; the latter is put back as empty.
            if (v.old) setenv(v.name, v.old->c_str(), 1);
            else unsetenv(v.name);
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;  // two restorers would fight
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;
    // Use it with the names in m_Vars only, because another name would not be restored and would
    // leak into later tests.
    void Set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    struct Var {
        const char* name;
        std::optional<std::string> old;
    };
    // Listed from strongest to weakest, as the precedence test below shows.
    Var m_Vars[4] = {{"LANGUAGE", {}}, {"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
};

struct LocaleCase {
    const char* name;
    SystemLanguage expected;
};

class LocaleNames : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleNames, MapToTheEngineNumbering) {
    EXPECT_EQ(Locale::FromLocaleName(GetParam().name), GetParam().expected) << GetParam().name;
}

// The language part decides in most rows and its case is ignored, so "RU_ru" is Russian. For
// Chinese the region matters: TW and HK give Traditional, CN gives Simplified and a bare "zh"
// gives Chinese. Encoding and "@" suffixes do not stop a match. Names without a known language,
// such as "C", "_US" or an empty one, give Unknown.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleNames,
    ::testing::Values(LocaleCase{"ru_RU.UTF-8", SystemLanguage::Russian}, LocaleCase{"uk_UA", SystemLanguage::Ukrainian},
                      LocaleCase{"be_BY.UTF-8", SystemLanguage::Belarusian}, LocaleCase{"en_US.UTF-8", SystemLanguage::English},
                      LocaleCase{"de_DE@euro", SystemLanguage::German}, LocaleCase{"pt-BR", SystemLanguage::Portuguese},
                      LocaleCase{"ca_ES.UTF-8", SystemLanguage::Catalan}, LocaleCase{"nb_NO", SystemLanguage::Norwegian},
                      LocaleCase{"sr_RS@latin", SystemLanguage::SerboCroatian}, LocaleCase{"hu_HU", SystemLanguage::Hungarian},
                      LocaleCase{"he_IL", SystemLanguage::Hebrew}, LocaleCase{"iw_IL", SystemLanguage::Hebrew},
                      LocaleCase{"hi_IN", SystemLanguage::Hindi}, LocaleCase{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
                      LocaleCase{"zh_HK", SystemLanguage::ChineseTraditional},
                      LocaleCase{"zh_CN.GB2312", SystemLanguage::ChineseSimplified}, LocaleCase{"zh", SystemLanguage::Chinese},
                      LocaleCase{"RU_ru", SystemLanguage::Russian}, LocaleCase{"C", SystemLanguage::Unknown},
                      LocaleCase{"C.UTF-8", SystemLanguage::Unknown}, LocaleCase{"POSIX", SystemLanguage::Unknown},
                      LocaleCase{"", SystemLanguage::Unknown}, LocaleCase{"kk_KZ", SystemLanguage::Unknown},
                      LocaleCase{"_US", SystemLanguage::Unknown}));

// Code or data that stores a language as a number depends on these values, so inserting an
// enumerator in the middle would break it.
TEST(SystemLanguageNumbers, AreTheFixedEngineNumbers) {
    EXPECT_EQ(static_cast<int>(SystemLanguage::Afrikaans), 0);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Hungarian), 18);
    // Both spellings share the value 18, so NameOf cannot tell them apart and returns "Hungarian"
    // for either.
    EXPECT_EQ(SystemLanguage::Hugarian, SystemLanguage::Hungarian);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Russian), 30);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Vietnamese), 39);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Hindi), 42);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 43);
    EXPECT_EQ(Locale::NameOf(SystemLanguage::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(Locale::NameOf(SystemLanguage::Hugarian), "Hungarian");
    EXPECT_EQ(Locale::NameOf(SystemLanguage::Unknown), "Unknown");
}

class DeviceLanguage : public ZelqTest::EngineTest {
protected:
    // As a member it clears the variables before the test body runs and restores them even when an
    // assertion leaves the body early.
    LocaleEnvironment env;
};

// Each step adds a stronger variable and leaves the weaker ones set, so every new answer proves
// that the added one wins.
TEST_F(DeviceLanguage, FollowsTheEnvironmentInPrecedenceOrder) {
    EXPECT_EQ(Locale::GetSystemLanguage(), SystemLanguage::Unknown);  // nothing set
    env.Set("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(Locale::GetSystemLanguage(), SystemLanguage::French);
    env.Set("LC_MESSAGES", "de_DE.UTF-8");
    EXPECT_EQ(Locale::GetSystemLanguage(), SystemLanguage::German);
    env.Set("LC_ALL", "uk_UA.UTF-8");
    EXPECT_EQ(Locale::GetSystemLanguage(), SystemLanguage::Ukrainian);
    env.Set("LANGUAGE", "::ru:en");  // a preference list; its first non-empty entry wins
    EXPECT_EQ(Locale::GetSystemLanguage(), SystemLanguage::Russian);
}

// LANGUAGE and LC_ALL exist but are empty. They must not end the search with Unknown, so LANG
// still decides.
TEST_F(DeviceLanguage, EmptyVariablesAreSkipped) {
    env.Set("LANGUAGE", "");
    env.Set("LC_ALL", "");
    env.Set("LANG", "sv_SE.UTF-8");
    EXPECT_EQ(Locale::GetSystemLanguage(), SystemLanguage::Swedish);
}

TEST_F(DeviceLanguage, CanBeForcedAndTheForcingIsReset) {
    env.Set("LANG", "en_GB.UTF-8");
    Locale::SetForcedLanguage(SystemLanguage::Hindi);
    EXPECT_EQ(Locale::GetSystemLanguage(), SystemLanguage::Hindi);
    // nullopt lifts the forcing, and the environment decides again.
    Locale::SetForcedLanguage(std::nullopt);
    EXPECT_EQ(Locale::GetSystemLanguage(), SystemLanguage::English);
    // Thai differs from what LANG gives, so English after the reset proves that the forcing was
    // dropped.
    Locale::SetForcedLanguage(SystemLanguage::Thai);
    Engine::ResetAllState();
    EXPECT_EQ(Locale::GetSystemLanguage(), SystemLanguage::English);
}

}  // namespace
