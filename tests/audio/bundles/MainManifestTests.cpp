/*
 * Checks how the main manifest is fetched, cached, renewed and turned into a list of languages. A
 * stored counter takes part in the manifest's version, so raising it forces a download while an
 * unchanged one lets the cache answer. The counter rises when the last check is old enough or a
 * renewal is forced online, but it is saved only after the new manifest has arrived. The tests
 * control the clock, the preferences, the network state and the server, then read the state, the
 * counter and the cache files.
 */
#include "audio/bundles/MainManifest.h"

#include <gtest/gtest.h>

#include <chrono>

#include "BundleFixture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "framework/utils/Utils.h"

#ifdef ZELQ_LOOPBACK_SERVER
namespace {
using namespace BundleTest;
using std::chrono::hours;

// Turns the manifest logic on and replaces the system clock by the member now, so a test lets days
// pass by changing that value.
class Manifest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        bundles.manifest_state = ManifestLogic::CheckAll;
        UseBundles();
        // The lambda reads now at each call through this, so later changes take effect without
        // setting the clock again.
        Engine::Time::SetSystemClock([this] { return now; });
    }
    void TearDown() override {
        // The clock points into this object and is taken out before the fixture is destroyed; a
        // later time query would otherwise read freed memory.
        Engine::Time::SetSystemClock(nullptr);
        BundleFixture::TearDown();
    }
    // A fixed instant, 20000 days after the clock's epoch, makes ages exact and independent of the
    // day on which the tests run.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(hours(24 * 20000));
};

TEST_F(Manifest, DisabledLogicAnswersNoneAtOnce) {
    bundles.manifest_state = ManifestLogic::Disabled;
    UseBundles();
    int calls = 0;
    // Filled beforehand, so that a null afterwards shows that the callback really delivered one.
    ManifestPtr got = std::make_shared<Engine::AssetBundleManifest>();
    auto loader = MainManifest::GetManifest([&](ManifestPtr m) { ++calls, got = m; }, false);
    EXPECT_FALSE(loader);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(got);
    EXPECT_EQ(MainManifest::GetState(), MainManifest::State::NotFound);
    EXPECT_THROW(MainManifest::GetManifest(ManifestCallback{}, false), Engine::ArgumentNullException);
}

// One starting point for the counter rule. An empty optional leaves the preference unwritten,
// which is different from storing 0.
struct CounterCase {
    // Also becomes part of the test's name, where googletest accepts no spaces.
    const char* name;
    std::optional<int> storedCounter;
    std::optional<int> storedDaysAgo;
    bool force;
    bool offline;
    int expectedCounter;
};

class ManifestCounter : public Manifest, public ::testing::WithParamInterface<CounterCase> {};

// Checks both the version requested at once and the counter stored later. For example, a counter
// of 4 checked 8 days ago becomes 5, so the request goes out for H(5 % 15 + 1) = H(6), while the
// preference still reads 4 until the manifest is there.
TEST_P(ManifestCounter, MovesOnWithAgeOrForceWhileOnline) {
    const auto& c = GetParam();
    if (c.storedCounter) Engine::PlayerPrefs::SetInt(MainManifest::lastManifestCachePref, *c.storedCounter);
    if (c.storedDaysAgo) {
        auto today = now;
        // The clock is turned back for a moment so that the helper writes the check time as if it
        // had run that many days ago; then the present returns.
        now -= hours(24 * *c.storedDaysAgo);
        Zelq::Utils::SetCurrentTimeToPref(MainManifest::timeCheckManifestPref);
        now = today;
    }
    Offline(c.offline);
    Serve("AndroidBundles", ManifestBundle({{"english.locale", H(7)}}));
    const int before = Engine::PlayerPrefs::GetInt(MainManifest::lastManifestCachePref);
    auto loader = MainManifest::GetManifest([](ManifestPtr) {}, c.force);
    ASSERT_TRUE(loader);  // the fetch starts in every case
    // The version word is the global assets version (1 here) times counter + 1.
    EXPECT_EQ(loader->bundle_hash, H(static_cast<uint32_t>(c.expectedCounter % 15 + 1)));
    EXPECT_EQ(loader->identifier(), UrlOf("AndroidBundles"));
    EXPECT_EQ(loader->allowed_attempts, 0);
    EXPECT_FALSE(loader->allow_update_app_dialogue);
    // Stored once the manifest has come under the new counter, not before.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MainManifest::lastManifestCachePref), before);
    // Waiting for any state but Empty also ends the offline case, in which the served manifest may
    // not be reached.
    ASSERT_TRUE(Pump([] { return MainManifest::GetState() != MainManifest::State::Empty; }));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MainManifest::lastManifestCachePref), c.expectedCounter);
}

// The age of two days changes nothing and eight days is due, so the threshold lies between them.
// From 15 the counter returns to 1 instead of reaching 16. Forcing raises it even at age zero, but
// not offline, where 3 stays 3.
INSTANTIATE_TEST_SUITE_P(Cases, ManifestCounter,
                         ::testing::Values(CounterCase{"FirstRun", std::nullopt, std::nullopt, false, false, 1},
                                           CounterCase{"TwoDaysLater", 1, 2, false, false, 1},
                                           CounterCase{"AgedAfterFifteen", 15, 8, false, false, 1},
                                           CounterCase{"AgedMovesOn", 4, 8, false, false, 5},
                                           CounterCase{"ForcedOnline", 3, 0, true, false, 4},
                                           CounterCase{"ForcedOffline", 3, 0, true, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Manifest, OneFetchServesEveryoneAndAnUnchangedCounterComesFromTheCache) {
    Serve("AndroidBundles", ManifestBundle({{"english.locale", H(7)}, {"nonlanguage.locale", H(8)}}));
    std::vector<int> order;
    // Each callback records its number, negative if it got null, so a single list shows the order
    // and the success of both callers.
    MainManifest::GetManifest([&](ManifestPtr m) { order.push_back(m ? 1 : -1); }, false);
    MainManifest::GetManifest([&](ManifestPtr m) { order.push_back(m ? 2 : -2); }, false);
    ASSERT_TRUE(Pump([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainManifest::GetState(), MainManifest::State::Loaded);
    EXPECT_EQ(MainManifest::instance()->GetAssetBundleHash("english.locale"), H(7));
    // No loader comes back because the manifest is already in memory and nothing has to be
    // fetched.
    EXPECT_FALSE(MainManifest::GetManifest([](ManifestPtr) {}, false));  // answered from memory
    EXPECT_EQ(server.RequestCount(PathOf("AndroidBundles")), 1);

    // Next run, a day later, the same counter: the cached manifest answers offline.
    Engine::ResetAllState();
    Zelq::ZelqSettings::Set(project);
    BundlesManager::SetSettings(bundles);
    Engine::Net::SetForcedReachability(Engine::Net::NetworkReachability::NotReachable);
    // Counter 1 with a fresh check time leads to version H(2) again, the one the first fetch was
    // cached under. Any other counter would ask for a version that is not in the cache, and
    // offline that cannot be had.
    Engine::PlayerPrefs::SetInt(MainManifest::lastManifestCachePref, 1);
    Zelq::Utils::SetCurrentTimeToPref(MainManifest::timeCheckManifestPref);
    ManifestPtr cached;
    MainManifest::GetManifest([&](ManifestPtr m) { cached = m; }, false);
    ASSERT_TRUE(Pump([&] { return MainManifest::GetState() != MainManifest::State::Empty; }));
    ASSERT_TRUE(cached);
    EXPECT_EQ(server.RequestCount(PathOf("AndroidBundles")), 1);
}

TEST_F(Manifest, FailedFetchGivesNotFound) {
    int calls = 0;
    // Adding 1 for null and 10 for a manifest lets one number tell both how often and with what
    // the callback came: 1 means one call with null.
    MainManifest::GetManifest([&](ManifestPtr m) { calls += m ? 10 : 1; }, false);
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(MainManifest::GetState(), MainManifest::State::NotFound);
    EXPECT_EQ(server.RequestCount(PathOf("AndroidBundles")), 1);  // no retries, no dialog
    EXPECT_TRUE(Logs().Contains("Not found on the server (HTTP 404): " + UrlOf("AndroidBundles")));
    // The counter stays at 0, so a failed first fetch does not pass for a finished one.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MainManifest::lastManifestCachePref), 0);
}

// The archive itself is sound, so its checksums raise no objection; it is refused because the
// expected manifest is not inside. Caching it would make later starts find the same useless
// bundle.
TEST_F(Manifest, AManifestBundleWithoutAManifestIsNotCached) {
    Serve("AndroidBundles", Archive({{"314.wav", Wav()}}));  // a valid archive, of another bundle
    ManifestPtr got = std::make_shared<Engine::AssetBundleManifest>();
    MainManifest::GetManifest([&](ManifestPtr m) { got = m; }, false);
    ASSERT_TRUE(Pump([] { return MainManifest::GetState() != MainManifest::State::Empty; }));
    EXPECT_FALSE(got);
    EXPECT_TRUE(Logs().Contains("Bundle refused (it holds no readable \"AssetBundleManifest\"): " + UrlOf("AndroidBundles")));
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(Manifest, AServerDownWhenTheManifestComesDueKeepsTheLastGoodOne) {
    const auto voicesHash = H(0xabc);
    Serve("AndroidBundles", ManifestBundle({{"english.locale", voicesHash}}));
    // Performs one complete fetch and waits for its callback, so the locals captured by reference
    // are still alive when it writes to them.
    auto fetch = [&] {
        ManifestPtr got;
        int calls = 0;
        MainManifest::GetManifest(
            [&](ManifestPtr m) {
                got = m;
                ++calls;
            },
            false);
        EXPECT_TRUE(Pump([&] { return calls > 0; }));
        return got;
    };
    auto nextRun = [&](int days) {
        Restart();
        // The clock is installed again after the restart, as SetUp did, before the days are added.
        Engine::Time::SetSystemClock([this] { return now; });
        now += hours(24 * days);
    };
    ASSERT_TRUE(fetch());
    ASSERT_EQ(Engine::PlayerPrefs::GetInt(MainManifest::lastManifestCachePref), 1);
    const std::string storedTime = Engine::PlayerPrefs::GetString(MainManifest::timeCheckManifestPref);
    const auto files = CacheFiles();
    ASSERT_EQ(files, (std::vector<std::string>{CacheFile("AndroidBundles", H(2))}));

    // Eight days later the manifest is due, the network is up and the server is down.
    nextRun(8);
    const std::string manifestUrl = UrlOf("AndroidBundles");
    server.Stop();
    auto kept = fetch();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetAssetBundleHash("english.locale"), voicesHash);
    EXPECT_EQ(MainManifest::GetState(), MainManifest::State::Loaded);
    EXPECT_TRUE(Logs().Contains("The main manifest could not be fetched; the last good one is used: " + manifestUrl));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MainManifest::lastManifestCachePref), 1);
    // A failed fetch must leave the check time alone. Renewing it would make the manifest look
    // fresh, and the run one day later would not ask the server; with the old time it is nine days
    // old and still due.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(MainManifest::timeCheckManifestPref), storedTime);
    EXPECT_EQ(CacheFiles(), files);

    // The next run finds the server back: the counter moves on with the new manifest.
    nextRun(1);
    ASSERT_TRUE(server.Start());
    Serve("AndroidBundles", ManifestBundle({{"english.locale", H(0xdef)}}));
    auto fresh = fetch();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->GetAssetBundleHash("english.locale"), H(0xdef));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MainManifest::lastManifestCachePref), 2);
    // Counter 2 gives H(3), and the copy under H(2) is gone: the last good manifest is given up
    // only once its successor is stored.
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{CacheFile("AndroidBundles", H(3))}));
}

// A name counts as a voice bundle if the part before .locale is a whole language name in any
// letter case, while the extension must match exactly. So RUSSIAN.locale is accepted, but
// german.LOCALE, frenchx.locale and the number 10 go to the other names.
TEST_F(Manifest, LanguagesComeFromVoiceBundleNames) {
    project.localized_local_storage = {L::Russian};
    UseProject();
    auto manifest = Engine::AssetBundleManifest::Parse(Engine::AssetBundleManifest::Write({
        {"english.locale", H(1)},
        {"RUSSIAN.locale", H(1)},
        {"nonlanguage.locale", H(1)},
        {"10.locale", H(1)},
        {"none.locale", H(1)},
        {"german.LOCALE", H(1)},
        {"frenchx.locale", H(1)},
        {"spanish.localex", H(1)},
        {".locale", H(1)},
        {"italian.locale", H(1)},
    }));
    std::vector<std::string> others;
    auto languages = MainManifest::GetAvailableInManifes(manifest, &others);
    ASSERT_TRUE(languages);
    // Russian is both in the local storage and in the manifest but appears once, and it comes
    // first although english.locale stands before it in the manifest.
    EXPECT_EQ(*languages, (std::vector<L>{L::Russian, L::English, L::Italian}));
    EXPECT_EQ(others, (std::vector<std::string>{"nonlanguage.locale", "10.locale", "none.locale", "german.LOCALE",
                                                "frenchx.locale", "spanish.localex", ".locale"}));

    MainManifest::UpdateAvailableLanguagesList(manifest);
    EXPECT_EQ(Languages::available_languages(), (std::vector<L>{L::Russian, L::English, L::Italian}));
    // A null manifest gives no list at all, which callers can tell from an empty one, and the
    // second argument may be null too.
    EXPECT_FALSE(MainManifest::GetAvailableInManifes(nullptr, nullptr));
}
}  // namespace
#endif
