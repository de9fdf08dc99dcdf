/*
 * Checks how the app's store record is found, refreshed and kept, with a loopback server playing
 * both stores. A read tries memory, then the cache file, then the built-in resource; a refresh
 * downloads a page, parses it and, on success, replaces the record, the cache and the stored time.
 * The usual path through a test is to script a response, call Refresh, pump with WaitRefresh and
 * look at `results`. The clock is the fixture's `now`, so the tests decide how much time has
 * passed. The developer page lookup, the store language codes and the old version check are
 * covered at the end.
 */
#include "engagement/store/ApplicationInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../EngagementTestKit.h"
#include "engine/core/Reset.h"
#include "engagement/store/AccountInfo.h"
#include "engagement/store/ApplicationInfoLoader.h"
#include "engagement/store/CheckVersionModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "framework/utils/Utils.h"
#include "support/LoopbackServer.h"

#ifdef ZELQ_LOOPBACK_SERVER
namespace {
using namespace std::chrono_literals;
using Engine::RuntimePlatform;
using Zelq::AppStore::AccountInfo;
using Zelq::AppStore::ApplicationInfo;
using Zelq::AppStore::ApplicationInfoLoader;
using ZelqTest::PumpUntil;
using Record = std::shared_ptr<ApplicationInfo>;

// Binary mode keeps the bytes of the page as they are. A fixture that cannot be opened gives an
// empty string, not an error.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(ZELQ_TEST_SOURCES) + "/engagement/store/pages/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Store : public EngagementTest::ServicesTest {
protected:
    // The server has to be running before its address and certificate file are asked for. Both
    // stores share the one server and are told apart by path.
    void SetUp() override {
        ServicesTest::SetUp();
        ASSERT_TRUE(server.Start());
        Engine::Net::SetExtraCaFile(server.CaFile());
        Zelq::AppStore::SetStoreSites({.android = server.Url(""), .ios = server.Url("")});
        Engine::Time::SetSystemClock([this] { return now; });
    }
    void TearDown() override {
        server.Stop();
        // The clock function captures this fixture, so it must be gone before the fixture is
        // destroyed.
        Engine::Time::SetSystemClock(nullptr);
        ServicesTest::TearDown();
    }
    // Starts a refresh whose result lands in `results`.
    std::shared_ptr<Engine::Net::WebRequest> Refresh(bool force = false) {
        // The returned request is null when no download was needed; the callback is answered in
        // both cases.
        return ApplicationInfo::UpdateCurrent([this](Record r) { results.push_back(std::move(r)); }, force);
    }
    bool WaitRefresh() {
        // The loader exists only while a refresh runs, so its absence marks the end, whether the
        // refresh succeeded or failed.
        return PumpUntil([] { return !ApplicationInfo::loader(); });
    }
    void Forget() {  // a new run: nothing in memory
        // The reset takes the platform, the store sites and the clock with it, so they are set
        // again here. The cache file stays on disk, as it would between two runs of the app.
        Engine::ResetAllState();
        Engine::Application::SetPlatform(RuntimePlatform::Android);
        Zelq::AppStore::SetStoreSites({.android = server.Url(""), .ios = server.Url("")});
        Engine::Time::SetSystemClock([this] { return now; });
    }
    std::filesystem::path Cache() const { return CacheFolder() / "AppStoreInfo.json"; }
    void WriteCache(const std::string& text) { std::ofstream(Cache(), std::ios::binary) << text; }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ZelqTest::LoopbackServer server;
    // Stands still unless a test moves it, which keeps the two-day limit exact to the second.
    std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + 9h;
    std::vector<Record> results;
    // Paths without a query: the server's scripts, counters and recorded requests are looked up by
    // them.
    static constexpr const char* ANDROID_PAGE = "/store/apps/details";
    static constexpr const char* IOS_LOOKUP = "/us/lookup";
};
}  // namespace

TEST_F(Store, TheRecordComesFromMemoryThenTheCacheThenTheResource) {
    WriteCache(R"({"trackName": "Cached", "bundleId": "com.zelq.colouringbook", "trackId": 42})");
    Record cached = ApplicationInfo::GetCurrent();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->trackName, "Cached");
    EXPECT_EQ(cached->trackId, "42") << "ids written as numbers read as text";
    std::filesystem::remove(Cache());
    // The file is gone, so the same pointer can only come from memory.
    EXPECT_EQ(ApplicationInfo::GetCurrent(), cached) << "kept in memory";

    struct Case {
        RuntimePlatform platform;
        const char* cache;      // nullptr: no cache file
        const char* trackName;  // nullptr: no record
        bool logsTheBrokenCache;
    };
    // A cut-off text and a JSON array are both no record: they are logged and the resource takes
    // over. Linux has no resource to fall back on, yet a good cache is still read there.
    const Case cases[] = {
        {RuntimePlatform::Android, "{\"trackName\": \"Cach", "Zelq Colouring Book", true},
        {RuntimePlatform::Android, "[1, 2]", "Zelq Colouring Book", true},
        {RuntimePlatform::IPhonePlayer, nullptr, "Zelq Colouring Book", false},
        {RuntimePlatform::LinuxPlayer, nullptr, nullptr, false},
        {RuntimePlatform::LinuxPlayer, "{\"trackName\": \"Cached\"}", "Cached", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cache ? c.cache : "no cache");
        // Without this the record of the case before would answer from memory. It also sets
        // Android, so the case's platform has to follow it.
        Forget();
        Engine::Application::SetPlatform(c.platform);
        Logs().Clear();
        std::filesystem::remove(Cache());
        if (c.cache) WriteCache(c.cache);
        Record r = ApplicationInfo::GetCurrent();
        if (c.trackName) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->trackName, c.trackName);
        } else {
            EXPECT_FALSE(r);
        }
        EXPECT_EQ(Logs().Contains("Read AppStore Info from Cache"), c.logsTheBrokenCache);
    }
}

TEST_F(Store, AnAndroidPageIsScrapedByItsMarkersAndCached) {
    server.Script(ANDROID_PAGE, {.body = Fixture("android-app.html"), .contentType = "text/html"});
    auto request = Refresh();
    ASSERT_TRUE(request);
    ASSERT_TRUE(WaitRefresh());
    EXPECT_EQ(server.RequestTarget(ANDROID_PAGE), "/store/apps/details?id=com.zelq.colouringbook&hl=en");
    EXPECT_EQ(server.RequestHeader(ANDROID_PAGE, "User-Agent"),
              "Mozilla/5.0 (Windows; U; WindowsNT 5.1; en-US; rv1.8.1.6) Gecko/20070725 Firefox/2.0.0.6");

    ASSERT_EQ(results.size(), 1u);
    Record r = results[0];
    ASSERT_TRUE(r);
    EXPECT_EQ(r->artworkUrl100, "https://img.example.test/zelq-icon=w240-h480") << "the first icon of 240 pixels";
    EXPECT_EQ(r->trackName, "Zelq Colouring Book") << "without its character references";
    EXPECT_EQ(r->artistId, "store/apps/developer?id=Zelq+Studio");
    EXPECT_EQ(r->imageURL(), "https://img.example.test/shot-1=w526-h296");
    EXPECT_EQ(r->description,
              "Colour animals, cars and fruit with big soft brushes, play seven music toys and solve puzzles m...")
        << "120 characters are cut to 95 and three dots";
    EXPECT_EQ(r->version, "2.4.1");
    EXPECT_EQ(r->bundleId, "com.zelq.colouringbook");
    // The callback and later readers share one object, so a change made through one is seen by the
    // other.
    EXPECT_EQ(ApplicationInfo::GetCurrent(), r);

    // Cached with the time, in the record's field order.
    EXPECT_EQ(Read(Cache()), r->ToJson().dump());
    // A search that may match only at position 0, which is a test for the beginning of the text.
    EXPECT_EQ(Read(Cache()).rfind("{\"artworkUrl100\":", 0), 0u);
    // The time is kept as decimal text, in microseconds since the epoch.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(ApplicationInfo::updateTimeStampPref),
              std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count()));
    Forget();
    EXPECT_EQ(ApplicationInfo::GetCurrent()->version, "2.4.1") << "the next run reads the cache";
}

TEST_F(Store, ARefreshRunsAtMostEveryTwoDaysUnlessForced) {
    server.Script(ANDROID_PAGE, {.body = Fixture("android-app.html")});
    // Stamps the present time, so the first step is not yet due.
    Zelq::Utils::SetCurrentTimeToPref(ApplicationInfo::updateTimeStampPref);

    struct Step {
        std::chrono::seconds later;  // since the last refresh
        bool force;
        bool requests;
    };
    // The hours count from the last refresh. With the first stamp at hour 0, the forced refresh
    // comes at hour 47 and restarts the count. The next step is at hour 71, only 24 hours later,
    // and makes no request. The last one is 48 hours and one second after the forced refresh, just
    // past the limit.
    const Step steps[] = {
        {0s, false, false},
        {std::chrono::hours(47), false, false},
        {std::chrono::hours(47), true, true},  // forced, and the time restarts
        {std::chrono::hours(24), false, false},
        {std::chrono::hours(48) + std::chrono::seconds(1), false, true},
    };
    int requests = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.later.count());
        const auto start = now;
        now += s.later;
        results.clear();
        auto request = Refresh(s.force);
        EXPECT_EQ(static_cast<bool>(request), s.requests);
        if (s.requests) {
            ++requests;
            ASSERT_TRUE(WaitRefresh());
        } else {
            // No pumping here: the callback has to have run before UpdateCurrent returned.
            ASSERT_EQ(results.size(), 1u) << "answered at once with the record in memory";
            EXPECT_EQ(results[0], ApplicationInfo::GetCurrent());
        }
        EXPECT_EQ(server.RequestCount(ANDROID_PAGE), requests);
        if (!s.requests) now = start;  // the two days count from the last refresh
    }

    // A time that cannot be read counts as passed.
    Engine::PlayerPrefs::SetString(ApplicationInfo::updateTimeStampPref, "yesterday");
    // Not forced, and the clock has not moved since the last refresh, so only the unreadable time
    // can make this one due.
    EXPECT_TRUE(Refresh());
    ASSERT_TRUE(WaitRefresh());
}

TEST_F(Store, CallersDuringARefreshJoinItAndAreToldInOrder) {
    // The response is held back until Release, which keeps the first refresh open while the second
    // caller arrives.
    server.Script(ANDROID_PAGE, {.body = Fixture("android-app.html"), .holdAfter = 100});
    std::vector<std::string> order;
    auto first = ApplicationInfo::UpdateCurrent([&](Record r) { order.push_back("first " + (r ? r->version : "none")); });
    // Even a forced call joins the running refresh and does not start a second download.
    auto second = ApplicationInfo::UpdateCurrent([&](Record r) { order.push_back("second " + (r ? r->version : "none")); }, true);
    EXPECT_EQ(first, second) << "one request";
    server.Release(ANDROID_PAGE);
    ASSERT_TRUE(WaitRefresh());
    EXPECT_EQ(order, (std::vector<std::string>{"first 2.4.1", "second 2.4.1"}));
    EXPECT_EQ(server.RequestCount(ANDROID_PAGE), 1);
    EXPECT_FALSE(ApplicationInfo::loader());
}

TEST_F(Store, AFailedOrEmptyDownloadAnswersNullAndKeepsTheCacheAndTheTime) {
    struct Case {
        const char* name;
        ZelqTest::ScriptedResponse response;
        const char* log;
    };
    // One case for each stage that can fail: the status, the body, and the parsing, where an image
    // of 64 pixels does not count as the icon.
    const Case cases[] = {
        {"not found", {.status = 404, .body = "gone"}, "Load Application Page error:"},
        {"empty", {.body = ""}, "Application info loaded empty data"},
        {"no icon",
         {.body = "<html><body><img src=\"https://img.example.test/a=w64\"></body></html>"},
         "Parse wrong Applciation page"},
    };
    WriteCache(R"({"trackName": "Cached", "version": "1.0.0"})");
    const std::string before = Read(Cache());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Logs().Clear();
        results.clear();
        server.Script(ANDROID_PAGE, c.response);
        // Forced, so that the two-day limit plays no part.
        ASSERT_TRUE(Refresh(true));
        ASSERT_TRUE(WaitRefresh());
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0]);
        EXPECT_TRUE(Logs().Contains(c.log));
        EXPECT_EQ(Read(Cache()), before);
        // With no time stored the next refresh is due at once, so a failure does not cost two days
        // of waiting.
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(ApplicationInfo::updateTimeStampPref));
        EXPECT_EQ(ApplicationInfo::GetCurrent()->trackName, "Cached");
    }
}

TEST_F(Store, APageWithoutTheIconIsDumpedToTheCacheFolder) {
    const std::string page = "<html><body><img src=\"https://img.example.test/a=w64\"><p>changed markup</p></body></html>";
    // Used directly, without a download or a callback, since only the parsing is of interest.
    ApplicationInfoLoader loader(RuntimePlatform::Android, nullptr);
    // The span only points into `page`, which has to outlive the call.
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(page.data()), page.size());
    EXPECT_FALSE(loader.ParseAndroidPage(bytes));
    EXPECT_EQ(Read(CacheFolder() / "LastPageAdContent.data"), page);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "LastPageAdContent.data"))
        << "never in the working folder";
}

TEST_F(Store, HostilePageTextIsReadSafelyAndNeverShapesAnAddress) {
    // Bytes that are no UTF-8, markup in the name, a developer link that climbs out of its path.
    const std::string page = std::string("<html>\xC3\x28\xFF junk <img src=\"https://img.example.test/i=w240\">") +
                             "<h1 itemprop=\"name\"><span>Bad\xE2\x82 <script>alert(1)</script></span></h1>" +
                             "<a href=\"/store/apps/dev/../../admin?x=1#top@evil.test\">x</a></html>";
    server.Script(ANDROID_PAGE, {.body = page});
    ASSERT_TRUE(Refresh());
    ASSERT_TRUE(WaitRefresh());
    ASSERT_TRUE(results[0]);
    Record r = results[0];
    // \xE2\x82 begins a character of three bytes whose third byte is not there. The two bytes
    // become one U+FFFD, written EF BF BD, the space after them stays, and the name stops at the
    // next tag.
    EXPECT_EQ(r->trackName, "Bad\xEF\xBF\xBD ") << "a broken character is replaced, the markup ends the name";
    // The link is kept as it was found. Escaping is left to the code that builds an address from
    // it.
    EXPECT_EQ(r->artistId, "store/apps/dev/../../admin?x=1#top@evil.test");
    // The JSON library refuses to write strings that are not valid UTF-8, so the bad bytes must be
    // replaced before the record is cached.
    EXPECT_NO_THROW((void)ApplicationInfo::Parse(Read(Cache()))) << "the cache is valid JSON";

    auto request = std::make_shared<AccountInfo>(RuntimePlatform::Android, [](std::optional<std::string>) {
                   })->LoadMostImportantApp(r->artistId);
    // Past "store/apps/dev" each "/" becomes %2F, "#" becomes %23 and "@" becomes %40, so the path
    // cannot climb and the query cannot be cut short. The first "?" and the "=" keep their
    // meaning.
    EXPECT_EQ(request->url(), server.Url("/store/apps/dev%2F..%2F..%2Fadmin?x=1%23top%40evil.test&hl=en"));
    // Only the address was wanted, so the download is not waited for.
    request->Abort();

    // A store id of other than digits is never looked up nor given to the store link.
    EXPECT_EQ(ApplicationInfoLoader::GetiOSAppInfoURLByiTunesId("12/../34", Engine::SystemLanguage::English), "");
    EXPECT_EQ(ApplicationInfoLoader::GetiOSAppInfoURLByiTunesId("1234", Engine::SystemLanguage::English),
              server.Url("/us/lookup?id=1234"));
    // The space and the "&" are escaped, so the id stays a single parameter.
    EXPECT_EQ(ApplicationInfoLoader::GetAndroidAppInfoURL("a b&c", Engine::SystemLanguage::Russian),
              server.Url("/store/apps/details?id=a%20b%26c&hl=ru"));
    // `r` is the current record itself, so GetStoreRecord sees this change.
    r->trackId = "12/../34";
    r->bundleId = "com.zelq.colouringbook";
    auto record = ApplicationInfo::GetStoreRecord();
    ASSERT_TRUE(record);
    // The bad id is left out, but there is still a record to work with.
    EXPECT_EQ(record->trackId, "");
    r->trackId = "1234";
    EXPECT_EQ(ApplicationInfo::GetStoreRecord()->trackId, "1234");
}

TEST_F(Store, OfALargePageOnlyTheEndIsRead) {
    const std::string good = Fixture("android-app.html");
    ApplicationInfoLoader loader(RuntimePlatform::Android, nullptr);
    auto parse = [&](const std::string& page) {
        return loader.ParseAndroidPage(std::span(reinterpret_cast<const std::uint8_t*>(page.data()), page.size()));
    };
    // Longer than the part of a page that gets parsed. Put after the page it pushes the markers
    // out of reach; put before it, it is skipped and the markers are found.
    const std::string padding(400000, ' ');
    EXPECT_FALSE(parse(good + padding + "<p>")) << "the markers lie before the part that is read";
    auto late = parse(padding + good);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->version, "2.4.1");
}

TEST_F(Store, TheIOSLookupGivesTheFirstResult) {
    Engine::Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    server.Script(IOS_LOOKUP, {.body = Fixture("ios-lookup.json"), .contentType = "application/json"});
    ASSERT_TRUE(Refresh());
    ASSERT_TRUE(WaitRefresh());
    // The lookup goes by bundle id, as no numeric store id is known yet.
    EXPECT_EQ(server.RequestTarget(IOS_LOOKUP), "/us/lookup?bundleId=com.zelq.colouringbook");
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->trackId, "1234567890");
    EXPECT_EQ(results[0]->artistId, "987654321");
    EXPECT_EQ(results[0]->ipadScreenshotUrls.size(), 2u);
    EXPECT_EQ(ApplicationInfo::GetStoreRecord()->trackId, "1234567890");

    // Two different failures: a valid answer that lists no application, and a text that breaks off
    // and is no JSON at all.
    const std::pair<const char*, const char*> broken[] = {
        {R"({"resultCount": 0, "results": []})", "AppiOSLookup is empty"},
        {R"({"results": [)", "Parse Application Page"},
    };
    for (const auto& [body, log] : broken) {
        SCOPED_TRACE(body);
        results.clear();
        server.Script(IOS_LOOKUP, {.body = body});
        // The refresh above has just stored its time, so without force no request would be made.
        ASSERT_TRUE(Refresh(true));
        ASSERT_TRUE(WaitRefresh());
        EXPECT_FALSE(results[0]);
        EXPECT_TRUE(Logs().Contains(log));
    }
    EXPECT_EQ(ApplicationInfo::GetCurrent()->trackId, "1234567890") << "a failed refresh keeps the record";
}

TEST_F(Store, TheDeveloperPageNamesItsFirstApplication) {
    struct Case {
        RuntimePlatform platform;
        const char* path;
        std::string body;
        std::optional<std::string> id;
    };
    const std::string iosApp = server.Url("/us/app/zelq-maze/id555");
    const std::string androidList = "<a href=\"/store/apps/details?id=com.zelq.maze\"><div>Maze</div></a>";
    // The JSON in the attribute has its quotes written as &quot;, as they have to be inside a
    // quoted attribute.
    const std::string iosList = "<a href=\"" + iosApp + "\" data-x=\"{&quot;targetId&quot;:&quot;555&quot;}\">";
    // The spaces decide where the link lies. On Android a link at offset 190100 of some 210000
    // characters is found, one at the front of 230000 is skipped, and a page of about 1000 is too
    // short to be searched. On iOS the link is found at offset 15000 of some 100000, and a page of
    // nothing but spaces gives no id.
    const Case cases[] = {
        {RuntimePlatform::Android, "/store/apps/developer", std::string(190100, ' ') + androidList + std::string(20000, ' '),
         "com.zelq.maze"},
        {RuntimePlatform::Android, "/store/apps/developer", androidList + std::string(230000, ' '),
         std::nullopt},  // in the skipped front
        {RuntimePlatform::Android, "/store/apps/developer", std::string(1000, ' ') + androidList, std::nullopt},  // too short
        {RuntimePlatform::IPhonePlayer, "/us/developer/id987654321", std::string(15000, ' ') + iosList + std::string(85000, ' '),
         "555"},
        {RuntimePlatform::IPhonePlayer, "/us/developer/id987654321", std::string(99000, ' '), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.Script(c.path, {.body = c.body});
        // The outer optional tells whether the callback has run, the inner one whether it brought
        // an id. One level could not tell "no answer yet" from "no application".
        std::optional<std::optional<std::string>> got;
        const std::string account = c.platform == RuntimePlatform::Android ? "store/apps/developer?id=Zelq+Studio" : "987654321";
        // The test keeps no pointer to the AccountInfo, so the running request has to keep it
        // alive until the callback. `got` is captured by reference and must stay in scope while
        // the loop pumps.
        std::make_shared<AccountInfo>(c.platform, [&](std::optional<std::string> id) {
            got = id;
        })->LoadMostImportantApp(account);
        ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
        EXPECT_EQ(*got, c.id);
    }
    // The "+" of the scraped link is sent unchanged, and the language is added as one more
    // parameter.
    EXPECT_EQ(server.RequestTarget("/store/apps/developer"), "/store/apps/developer?id=Zelq+Studio&hl=en");

    std::optional<std::optional<std::string>> got;
    std::make_shared<AccountInfo>(RuntimePlatform::Android, [&](std::optional<std::string> id) {
        got = id;
    })->LoadMostImportantApp("store/apps/dev?id=404");
    // Nothing is scripted for this path, so the download fails. The callback still has to come,
    // with no id, or a caller would wait forever.
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(*got);
    EXPECT_TRUE(Logs().Contains("Load Account page error:"));
}

TEST(StoreLanguage, CodesOfBothStores) {
    using L = Engine::SystemLanguage;
    // The columns are the language, the code for the Android store and the code for the iOS store.
    // The two can differ, as "sv" and "se" do for Swedish. Ukrainian gets the same codes as
    // English.
    const std::tuple<L, const char*, const char*> cases[] = {
        {L::Arabic, "ar", "bh"}, {L::Swedish, "sv", "se"}, {L::Japanese, "ja", "jp"},  {L::Russian, "ru", "ru"},
        {L::Dutch, "nl", "nl"},  {L::English, "en", "us"}, {L::Ukrainian, "en", "us"},
    };
    for (const auto& [lang, android, ios] : cases) {
        EXPECT_EQ(Zelq::AppStore::GetLanguageISO2(lang, RuntimePlatform::Android), android);
        EXPECT_EQ(Zelq::AppStore::GetLanguageISO2(lang, RuntimePlatform::IPhonePlayer), ios);
    }
}

TEST_F(Store, TheOldVersionCheckIsInert) {
    EXPECT_FALSE(Zelq::CheckVersionModule::IsAvailableUpdateApp());
    auto* go = Engine::GameObject::Create("UpdateButton");
    go->AddComponent<Zelq::UpdateAppButton>();
    // No frame is stepped: adding the component is enough to switch its object off.
    EXPECT_FALSE(go->activeSelf());
}
#endif
