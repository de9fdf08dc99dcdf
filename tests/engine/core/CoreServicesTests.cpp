/*
 * Exercises core services: delegates and events, type names, log capture, saved preferences,
 * startup hooks, seeded random numbers and the application's folders. The delegate, event, type
 * name and log capture tests stand alone, without a fixture. The rest run on CoreServices, which
 * gets its data folder, cache folder and captured log from EngineTest.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/TypeName.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {
// Has two methods of the same signature, so that a delegate's equality can be tested against the
// object and against the method separately.
struct Target {
    int calls = 0;
    void Hit() { ++calls; }
    void Other() {}
};
}  // namespace

TEST(Delegate, MethodIdentityAndLambdaIdentity) {
    Target a, b;
    EXPECT_EQ(Action::Bind(&a, &Target::Hit), Action::Bind(&a, &Target::Hit));
    EXPECT_FALSE(Action::Bind(&a, &Target::Hit) == Action::Bind(&b, &Target::Hit));
    EXPECT_FALSE(Action::Bind(&a, &Target::Hit) == Action::Bind(&a, &Target::Other));
    // Two lambdas with the same body still count as different. A copy stays equal to the Action it
    // was made from, which is what lets a listener be found again for removal.
    Action l1 = [] {};
    Action l2 = [] {};
    Action copy = l1;  // NOLINT(performance-unnecessary-copy-initialization): a copy is what is compared
    EXPECT_EQ(l1, copy);
    EXPECT_FALSE(l1 == l2);
    EXPECT_TRUE(Action{} == nullptr);
}

TEST(Event, ListenerRemovingItselfDoesNotStopOthers) {
    Event<int> ev;
    int seen = 0;
    // Declared before it is assigned, so that the lambda can capture it by reference and hand the
    // finished delegate to RemoveListener.
    Delegate<int> self;
    self = Delegate<int>([&](int) { ev.RemoveListener(self); });
    ev.AddListener(self);
    ev.AddListener([&](int v) { seen += v; });
    ev.Invoke(3);
    ev.Invoke(4);
    // The second listener gets both calls, 3 + 4 = 7, although the first one leaves the list
    // during the call with 3.
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(ev.Count(), 1);
}

TEST(Event, StillCompactsAfterAListenerThrew) {
    Event<> ev;
    ev.AddListener([] { throw std::runtime_error("listener failed"); });
    EXPECT_THROW(ev.Invoke(), std::runtime_error);
    ev.RemoveAllListeners();
    // If the throw had left compaction switched off, these fifty add and remove pairs would leave
    // dead slots behind. Count looks at live listeners, SlotCount at the entries that hold them,
    // so both have to come back to 0.
    for (int i = 0; i < 50; ++i) {
        Action a = [] {};
        ev.AddListener(a);
        ev.RemoveListener(a);
    }
    EXPECT_EQ(ev.Count(), 0);
    EXPECT_EQ(ev.SlotCount(), 0) << "removed entries must not pile up";
}

TEST(TypeName, DemangledAndShort) {
    NullReferenceException e;
    EXPECT_EQ(TypeName(e), "Engine::NullReferenceException");
    EXPECT_EQ(ShortTypeName(e), "NullReferenceException");
}

// Workers log (a picture decoder warns from its own thread) while the main thread reads and clears
// its capture, and a capture may go away while a worker is still writing to it. The thread
// sanitizer run reports the race this guards against.
TEST(LogCapture, TakesEntriesFromWorkersWhileTheMainThreadReads) {
    Log::SetPrintToStderr(false);
    std::atomic<bool> stop = false;
    std::atomic<int> written = 0;
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i)
        workers.emplace_back([&] {
            while (!stop) {
                Log::Warning("from a worker");
                ++written;
            }
        });
    LogCapture outer;
    // Goes on until the workers have written 300 warnings, so that reading, clearing and the
    // coming and going of inner really overlap with writing.
    while (written < 300) {
        LogCapture inner;  // comes and goes while the workers write
        EXPECT_GE(outer.Count(LogType::Warning), 0);
        if (outer.Entries().size() > 100) outer.Clear();
    }
    stop = true;
    // The workers must be joined before the last line is logged. Otherwise a late warning could
    // land after it, and back() would not be "last".
    for (auto& w : workers) w.join();
    Log::Warning("last");
    EXPECT_TRUE(outer.Contains("last"));
    EXPECT_EQ(outer.Entries().back().message, "last");
    Log::SetPrintToStderr(true);
}

class CoreServices : public ZelqTest::EngineTest {};

TEST_F(CoreServices, PreferencesRoundTripThroughTheFile) {
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetFloat("f", 0.25f);
    PlayerPrefs::SetString("s", "привет");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Empties the store in memory, so the values read after Load must have come from the file.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "привет");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1) << "another type reads the default";
    // A finished save leaves no temporary file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "PlayerPrefs.json.tmp"));
}

TEST_F(CoreServices, DamagedPreferenceFileGivesAnEmptyStoreAndIsKeptAside) {
    {
        std::ofstream out(DataFolder() / PlayerPrefs::FILE_NAME);
        // The JSON stops before its closing braces, so it can't be parsed as a whole, even though
        // the entry for "a" looks complete.
        out << "{\"int\": {\"a\": 1";
    }
    PlayerPrefs::Load();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(Logs().Count(LogType::Warning), 1);
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "PlayerPrefs.json.damaged"));
    // The store has to stay usable after the damage: a new value can be saved under the normal
    // name and loaded again.
    PlayerPrefs::SetInt("b", 2);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
}

TEST_F(CoreServices, StartupHookFailureIsLoggedAndNextHookRuns) {
    std::vector<std::string> ran;
    StartupHooks::Add(StartupHooks::When::AfterSceneLoad, "First", [&] {
        ran.push_back("first");
        throw ArgumentException("bad");
    });
    // Added between the two AfterSceneLoad hooks but run before them, because Run takes just the
    // hooks of the phase it is given. Within one phase they run in the order they were added.
    StartupHooks::Add(StartupHooks::When::BeforeSceneLoad, "Early", [&] { ran.push_back("early"); });
    StartupHooks::Add(StartupHooks::When::AfterSceneLoad, "Second", [&] { ran.push_back("second"); });
    StartupHooks::Run(StartupHooks::When::BeforeSceneLoad);
    StartupHooks::Run(StartupHooks::When::AfterSceneLoad);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "first", "second"}));
    // The exception from the first hook ends up in the log and does not leave Run, so "second" is
    // still reached.
    EXPECT_TRUE(Logs().Contains("ArgumentException: bad"));
}

TEST_F(CoreServices, RandomIsSeedableAndCountsDraws) {
    Random::InitState(42);
    int a = Random::Range(0, 100);
    float f = Random::Range(0.0f, 1.0f);
    // The same seed replays the same draws. InitState also restarts the count, so DrawCount is 2
    // below although four draws have been made in the test by then.
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 100), a);
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), f);
    EXPECT_EQ(Random::DrawCount(), 2u);
    // A range with equal ends gives that value back.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST_F(CoreServices, ApplicationReportsAndroidAndFreshFolders) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_FALSE(Application::isEditor());
    EXPECT_EQ(Application::persistentDataPath(), DataFolder());
    EXPECT_TRUE(std::filesystem::is_directory(CacheFolder()));
}
