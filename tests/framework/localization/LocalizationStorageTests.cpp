/*
 * Checks how sound clips are listed, found, decoded and swapped when the language changes.
 * Initialize builds a storage with one table for the current language and one shared by all
 * languages; lookups try the first, then the second, ignoring case. SetLanguage replaces the
 * language table and announces the result through OnLanguageLoaded, which the fixture records in a
 * list. Clip files have to be on disk before Initialize, which lists them, while decoding waits
 * for the first lookup. The last test drives the cache of recent clips alone, without the fixture.
 */
#include "framework/localization/LocalizationStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LocalizationFixture.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/localization/InitLocalization.h"
#include "framework/localization/LanguageAudio.h"
#include "framework/localization/LocalizationManager.h"

namespace {
using namespace LocalizationTest;
using Zelq::LocalizationManager;
using Zelq::Localization::LocalizationResources;

// Provides two available languages, shared clips and a clip named 314 in both languages, then
// leaves Initialize to each test so that the state before it can be tested too.
class ClipStorage : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        OwnResources();
        Use(Settings({L::English, L::Russian}));
        WriteClip("Sounds/NonLanguage/Button - Click.wav");
        WriteClip("Sounds/NonLanguage/Pop.wav");
        WriteClip("Sounds/MultiLanguage/English/314.wav");
        WriteClip("Sounds/MultiLanguage/English/Hello.wav");
        WriteClip("Sounds/MultiLanguage/Russian/314.wav");
        WriteClip("Sounds/MultiLanguage/Russian/Privet.wav");
        // German has a file but is not among the available languages, so tests can show that a
        // folder on disk does not make a language selectable.
        WriteClip("Sounds/MultiLanguage/German/Hallo.wav");
        // Subscribed before any test calls Initialize, so the first announcement is recorded as
        // well.
        LocalizationManager::OnLanguageLoaded() += Engine::Delegate<L>([this](L lang) { loaded.push_back(lang); });
    }
    // Turns an empty clip into text, so a failed lookup shows up as a readable mismatch instead of
    // a null dereference.
    static std::string NameOf(const std::shared_ptr<Engine::AudioClip>& clip) { return clip ? clip->name() : "<none>"; }
    // Announcements in order, repeats included; a repeat is how a refused language change is
    // recognised.
    std::vector<L> loaded;
};

TEST_F(ClipStorage, LanguageTableFirstThenSharedTableIgnoringCase) {
    Engine::Locale::SetForcedLanguage(Engine::SystemLanguage::Russian);
    // None leaves the choice to detection, which finds the Russian device language set above.
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), L::None);

    EXPECT_EQ(Languages::GetLanguage(), L::Russian);
    EXPECT_EQ(loaded, std::vector<L>{L::Russian});
    EXPECT_EQ(NameOf(LocalizationManager::GetSound("privet")), "Privet");
    EXPECT_EQ(NameOf(LocalizationManager::GetSound("BUTTON - CLICK")), "Button - Click");
    EXPECT_EQ(NameOf(Zelq::Audio::LanguageAudio::GetSoundByName("pop", false)), "Pop");
    EXPECT_FALSE(LocalizationManager::GetSound("Hello"));  // another language's voice
    EXPECT_TRUE(Logs().Contains("Zelq Localization \u25BA Sound [Hello] not found!"));
    EXPECT_TRUE(Logs().Contains("Initialization resources for Russian"));
    // The first launch stores the detected language.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("CurrentLanguage"), 30);

    // A change swaps the language table whole and announces the new language.
    Languages::SetLanguage(L::English);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(loaded, (std::vector<L>{L::Russian, L::English}));
    EXPECT_EQ(NameOf(LocalizationManager::GetSound("hello")), "Hello");
    EXPECT_FALSE(LocalizationManager::storage()->languageSounds().contains("privet"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("CurrentLanguage"), 10);
}

TEST_F(ClipStorage, SameLanguageDoesNothingAndUnavailableReannounces) {
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), L::English);
    ASSERT_EQ(loaded, std::vector<L>{L::English});
    // Initialize has logged the very message that must be absent below, so the log is emptied
    // first.
    Logs().Clear();

    Languages::SetLanguage(L::English);
    EXPECT_EQ(loaded, std::vector<L>{L::English});
    EXPECT_FALSE(Logs().Contains("Initialization resources"));

    Languages::SetLanguage(L::German);
    EXPECT_TRUE(Logs().Contains("Language are not available for project German"));
    // The refused change leaves English in place but announces it again, so listeners hear of the
    // language still in force. The earlier request for the same language added no entry.
    EXPECT_EQ(loaded, (std::vector<L>{L::English, L::English}));
    EXPECT_EQ(Languages::GetLanguage(), L::English);
    EXPECT_FALSE(LocalizationManager::GetSound("hallo"));
}

TEST_F(ClipStorage, NamesDifferingOnlyInCaseCollideAndTheFirstStays) {
    // Needs a file system that tells Hello.wav from hello.wav. Capital H sorts before small h, so
    // Hello takes the key and the later file is refused with a log line.
    WriteClip("Sounds/MultiLanguage/English/hello.wav");  // "Hello.wav" sorts first
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), L::English);
    EXPECT_EQ(NameOf(LocalizationManager::GetSound("HELLO")), "Hello");
    EXPECT_TRUE(Logs().Contains("Zelq Localization \u25BA Can't add sound [hello]"));

    auto extra = Engine::AudioClip::Create("Extra", 1, 1, 48000, std::vector<float>{0.0f});
    LocalizationManager::AddSound(extra, true);
    // Compares pointers: the lookup returns the very clip that was added.
    EXPECT_EQ(LocalizationManager::GetSound("extra"), extra);
    LocalizationManager::AddSound(nullptr, false);
    EXPECT_TRUE(Logs().Contains("You try to add the NULL AudioClip"));
}

TEST_F(ClipStorage, EmptySharedTableAnswersNoneWithoutAnError) {
    // Removed before Initialize, so the shared table is built with nothing in it.
    std::filesystem::remove_all(m_Resources / "Sounds/NonLanguage");
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), L::English);
    std::shared_ptr<Engine::AudioClip> clip;
    // True with an empty clip: an empty shared table counts as an answer, which is why the failed
    // lookup below logs no "not found!" line.
    EXPECT_TRUE(LocalizationManager::storage()->TryGetSoundNonLang("anything", clip));
    EXPECT_FALSE(clip);
    EXPECT_FALSE(LocalizationManager::GetSound("nothing"));
    EXPECT_FALSE(Logs().Contains("not found!"));
    EXPECT_EQ(NameOf(LocalizationManager::GetSound("314")), "314");
}

TEST_F(ClipStorage, BeforeInitialisationEverythingAnswersItsFallback) {
    EXPECT_FALSE(LocalizationManager::GetSound("314"));
    EXPECT_TRUE(Logs().Contains("You try to get the AudioClip [314] early. Resources are still being analyzed."));
    LocalizationManager::AddSound(Engine::AudioClip::Create("X", 1, 1, 48000, std::vector<float>{0.0f}), true);
    EXPECT_TRUE(Logs().Contains("You try to add the AudioClip [X] early."));
    Languages::SetLanguage(L::Russian);  // no storage: refused, not a crash
    EXPECT_TRUE(Logs().Contains("You try to set the language [Russian] early."));
    // French is not in the settings, yet it is returned, because without a storage the detected
    // language is not checked against the list. A stored choice still comes first, as 30 shows.
    Engine::Locale::SetForcedLanguage(Engine::SystemLanguage::French);  // detection without availability check
    EXPECT_EQ(Languages::GetLanguage(), L::French);
    Engine::PlayerPrefs::SetInt("CurrentLanguage", 30);
    EXPECT_EQ(Languages::GetLanguage(), L::Russian);
}

// Goes through the start-up hook in three stages. The storage must still be null after the first
// two, or the last could not prove that Init created it.
TEST_F(ClipStorage, StartupHookHonoursTheGateAndBundleStorage) {
    auto data = Settings({L::English, L::Russian});
    data.asset_bundle_storage_enabled = true;
    Use(data);
    // With bundle storage enabled the hook returns quietly and builds nothing.
    Zelq::Localization::InitLocalization::Init();
    EXPECT_EQ(LocalizationManager::storage(), nullptr);

    data.asset_bundle_storage_enabled = false;
    data.static_awake_initialization = false;
    Use(data);
    // The closed gate is reported by an exception, so whoever calls Init has to expect
    // SkipAwakeStatic.
    EXPECT_THROW(Zelq::Localization::InitLocalization::Init(), Zelq::AwakeStatic::SkipAwakeStatic);
    EXPECT_EQ(LocalizationManager::storage(), nullptr);

    data.static_awake_initialization = true;
    Use(data);
    Zelq::Localization::InitLocalization::Init();
    ASSERT_NE(LocalizationManager::storage(), nullptr);
    EXPECT_EQ(LocalizationManager::storage()->GetLoadedLang(), L::English);
    EXPECT_EQ(NameOf(LocalizationManager::GetSound("pop")), "Pop");
}

TEST_F(ClipStorage, SetLanguageByNameMatchesExactly) {
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), L::Russian);
    // No language has this exact name, so the call changes nothing; case is not ignored here as it
    // is for clip names.
    Languages::SetLanguageByName("english");
    EXPECT_EQ(Languages::GetLanguage(), L::Russian);
    Languages::SetLanguageByName("English");
    EXPECT_EQ(Languages::GetLanguage(), L::English);
    EXPECT_EQ(Languages::GetLanguageName(), "English");
}

TEST_F(ClipStorage, FailingListenerIsDroppedAndOthersStillHear) {
    // Joins behind the recording listener and throws at the first announcement.
    LocalizationManager::OnLanguageLoaded() += Engine::Delegate<L>([](L) { throw std::runtime_error("listener broke"); });
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), L::English);
    Languages::SetLanguage(L::Russian);
    EXPECT_EQ(loaded, (std::vector<L>{L::English, L::Russian}));
    // There were two announcements but one exception, so the listener was removed after its first
    // failure.
    EXPECT_EQ(Logs().Count(Engine::LogType::Exception), 1);
}

// Files are read when first asked for, so start-up and memory do not carry every voice.
TEST_F(ClipStorage, FilesDecodeOnFirstLookupAndABadOneOnce) {
    // Starts like a WAV file but holds no valid clip, so it is listed by name and fails when it is
    // decoded.
    WriteResource("Sounds/MultiLanguage/English/Broken.wav", "RIFF not really");
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), L::English);
    EXPECT_FALSE(Logs().Contains("Broken"));  // nothing decoded yet

    auto hello = LocalizationManager::GetSound("hello");
    ASSERT_TRUE(hello);
    // WriteClip writes 480 samples, so this shows that the file was really decoded.
    EXPECT_EQ(hello->samples(), 480);
    EXPECT_EQ(LocalizationManager::GetSound("HELLO"), hello);  // one clip, not a second decode

    // Counts the errors that name this file, so other errors in the log can't disturb the
    // comparison.
    const auto decodeErrors = [this] {
        const auto errors = Logs().Messages(Engine::LogType::Error);
        return std::count_if(errors.begin(), errors.end(),
                             [](const std::string& m) { return m.find("can not decode Broken") != std::string::npos; });
    };
    EXPECT_FALSE(LocalizationManager::GetSound("broken"));
    EXPECT_EQ(decodeErrors(), 1);
    EXPECT_FALSE(LocalizationManager::GetSound("broken"));
    // The failure is remembered: the second lookup is empty again but adds no error.
    EXPECT_EQ(decodeErrors(), 1);  // not read again
}

TEST(RecentClips, KeepsTheLastUsedUpToItsBudget) {
    // A mono frame is one float of 4 bytes, so dividing the budget by 4 and by 4 again gives the
    // frames that fill a quarter of it. Four clips fit and the fifth forces one out.
    constexpr int FRAMES = static_cast<int>(Zelq::Localization::RecentClips::BUDGET / 4 / 4);  // a quarter each
    std::vector<float> samples(FRAMES, 0.0f);
    // Weak pointers, so the test itself keeps no clip alive. The local clip ends with each pass,
    // and what can still be locked afterwards is held by recent.
    std::vector<std::weak_ptr<Engine::AudioClip>> made;
    Zelq::Localization::RecentClips recent;
    for (int i = 0; i < 5; ++i) {
        auto clip = Engine::AudioClip::Create("c" + std::to_string(i), FRAMES, 1, 48000, samples);
        recent.Use(clip);
        made.push_back(clip);
        // From oldest to newest the order becomes c1, c0, then c2 and c3 fill the budget. Adding
        // c4 makes five quarters, so c1 is dropped and c0 stays.
        if (i == 1) recent.Use(made[0].lock());  // used again: now the newest but one
    }
    EXPECT_TRUE(made[0].lock());     // kept by its second use
    EXPECT_TRUE(made[1].expired());  // the least recently used went
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(made[static_cast<size_t>(i)].lock()) << i;
    EXPECT_LE(recent.bytes(), Zelq::Localization::RecentClips::BUDGET);

    // Five quarters of the budget in one clip. Everything older is dropped, but the newest is kept
    // even though it does not fit.
    auto huge = Engine::AudioClip::Create("huge", FRAMES * 5, 1, 48000, std::vector<float>(FRAMES * 5, 0.0f));
    recent.Use(huge);  // larger than the budget alone: kept, as the newest, and alone
    // Gives up the test's own reference, so the clip is now held by recent. The byte count is then
    // its frames times 4 bytes, with nothing else added.
    huge.reset();
    EXPECT_EQ(recent.bytes(), static_cast<size_t>(FRAMES) * 5 * 4);
    EXPECT_TRUE(made[4].expired());
}

}  // namespace
