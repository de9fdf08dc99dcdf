/*
 * Exercises the loading of text tables, from resources and from a loopback server, and the manager
 * that puts a loaded table into use. A loader gets a path, a format, a callback and a language;
 * LoadAsync starts it, and stepping frames or pumping the network drives it until isDone. For a
 * downloaded table the order is cache file, server, built-in copy, and the callback then reports
 * the table or the failure. If a language fails altogether, the manager turns to the main
 * language. The application version, resource root and settings are global and must be in place
 * before a load starts.
 */
#include "framework/localization/LoadableLangText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "LocalizationFixture.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/scenes/LoaderHooks.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "support/LoopbackServer.h"

namespace {
using namespace LocalizationTest;
namespace fs = std::filesystem;
using Zelq::LocalizationManager;
using Zelq::PathInfo;
using Zelq::TextFormat;
using Zelq::Localization::LoadableLangText;
using Zelq::Localization::LocalizationResources;
using Zelq::Localization::LocalizationText;

// Builds a table with one entry: Table("hi", "Hello") gives
// {"data":[{"key":"hi","text":"Hello"}]}. Key and text go in unescaped, so neither may contain a
// quote or a backslash.
std::string Table(const std::string& key, const std::string& text) {
    return R"({"data":[{"key":")" + key + R"(","text":")" + text + R"("}]})";
}
// Binary mode keeps the bytes as they are on disk, so the result can be compared with a server
// body. A file that can't be opened reads as an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a loader reported.
struct Outcome {
    // A count and not a flag, so a test can tell a single report from none or from a repeated one.
    int calls = 0;
    bool success = false;
    std::shared_ptr<LocalizationText> table;
    L lang = L::None;
    // The callback writes through this, so the Outcome must stay where it is and outlive any
    // loader that may still report.
    LoadableLangText::LoadResult Callback() {
        return [this](std::shared_ptr<LocalizationText> t, bool ok, L l) {
            ++calls;
            success = ok;
            table = std::move(t);
            lang = l;
        };
    }
};

class BuiltInTables : public Fixture {};

TEST_F(BuiltInTables, CachePathIsFileNamePlusVersion) {
    // The version is part of the cache file name, so it is fixed before the path is asked for.
    Engine::Application::SetVersion("1.0.3");
    auto path = LoadableLangText::GetCachePath("https://cdn.example.org/texts/Textenglish");
    ASSERT_TRUE(path);
    // The last part of the address, the version and ".t" are joined: Textenglish + 1.0.3 + .t. The
    // folder exists once the path is answered, so a writer need not create it.
    EXPECT_EQ(*path, Engine::Application::temporaryCachePath().string() + "/CachedText/Textenglish1.0.3.t");
    EXPECT_TRUE(fs::is_directory(Engine::Application::temporaryCachePath() / "CachedText"));
}

TEST_F(BuiltInTables, ShippedTablesLoadAndFollowTheLanguage) {
    Use(Settings({L::English, L::Russian}, TextFormat::JsonSingleRoot));
    // No frame is stepped before the checks: with shipped tables the text is in use by the time
    // Initialize or SetLanguage returns.
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), L::Russian);
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), L::Russian);
    EXPECT_EQ(LocalizationManager::GetString("play_btn"), "Играть");
    ASSERT_TRUE(Zelq::SceneManagement::LoaderHooks::Get().isCurrentLanguageRussian);
    EXPECT_TRUE(Zelq::SceneManagement::LoaderHooks::Get().isCurrentLanguageRussian());

    Languages::SetLanguage(L::English);
    EXPECT_EQ(LocalizationManager::GetString("play_btn"), "Play");
    EXPECT_EQ(LocalizationManager::GetString("no_such_key", "Designer text"), "Designer text");
    EXPECT_FALSE(Zelq::SceneManagement::LoaderHooks::Get().isCurrentLanguageRussian());

    // Both shipped tables carry the same keys, so no language shows "####" where another has text.
    std::set<std::string> en, ru;
    // The table is replaced when the language changes, so the English keys are copied out before
    // the switch to Russian.
    for (auto& d : LocalizationManager::localization_text()->data) en.insert(d.key);
    Languages::SetLanguage(L::Russian);
    for (auto& d : LocalizationManager::localization_text()->data) ru.insert(d.key);
    EXPECT_EQ(en, ru);
    for (const char* key : {"play_btn", "quit_dialogue", "album"}) EXPECT_TRUE(en.contains(key)) << key;
}

TEST_F(BuiltInTables, InTheInitialisationSceneTheTableWaitsForTheFirstSwitch) {
    using Zelq::SceneManagement::SceneLoaderBase;
    Engine::SceneManager::Register("InitScene", [] {});
    Engine::SceneManager::Register("MainMenu", [] {});
    // This scene must be current before Initialize runs, because that call then leaves the table
    // unloaded and marks the resources as waiting. The switch to another scene is what loads them.
    Engine::SceneManager::LoadSceneImmediate("InitScene");
    Use(Settings({L::English, L::Russian}, TextFormat::JsonSingleRoot));
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), L::English);
    EXPECT_EQ(LocalizationManager::localization_text(), nullptr);
    EXPECT_TRUE(SceneLoaderBase::IsResourcesAreWaiting());

    SceneLoaderBase::SwitchToScene("MainMenu");
    ASSERT_TRUE(StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }));
    EXPECT_EQ(LocalizationManager::GetString("play_btn"), "Play");
}

TEST_F(BuiltInTables, MissingOrBrokenTableFallsBackToTheMainLanguage) {
    // Must come before WriteResource, which writes below the folder chosen here.
    OwnResources();
    // The file name is the configured prefix, the language in lower case and the extension:
    // LanguageText/Text + english + .json.
    WriteResource("LanguageText/Textenglish.json", Table("hi", "Hello"));
    WriteResource("LanguageText/Textgerman.json", R"({"data":[{"key":"hi","text":"Hallo"})");  // cut short
    // Russian is listed but gets no file, so the test covers both a table that does not parse,
    // German, and one that is absent. Both are logged with the same message.
    Use(Settings({L::English, L::German, L::Russian}, TextFormat::JsonSingleRoot));
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), L::German);
    EXPECT_EQ(LocalizationManager::GetString("hi"), "Hello");
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), L::English);
    EXPECT_TRUE(Logs().Contains("Text file for German not found !"));

    // A failure keeps the table in use; the main language is not fetched again once it is loaded.
    Languages::SetLanguage(L::Russian);
    EXPECT_TRUE(Logs().Contains("Text file for Russian not found !"));
    EXPECT_EQ(LocalizationManager::GetString("hi"), "Hello");
}

TEST_F(BuiltInTables, UnsupportedFormatLogsAndNeverCallsBack) {
    Outcome outcome;
    auto loader = std::make_shared<LoadableLangText>(PathInfo("LanguageText/Text", ""), TextFormat::Obsolete, outcome.Callback(),
                                                     L::English);
    // Checked before LoadAsync, so the complaint has to come from the constructor.
    EXPECT_TRUE(Logs().Contains("LoadableLangText are not supported text format Obsolete"));
    loader->LoadAsync();
    // Waits on isDone because the callback stays silent here; code that waited for a report would
    // never go on.
    StepUntil([&] { return loader->isDone(); });
    EXPECT_TRUE(loader->isDone());
    EXPECT_EQ(outcome.calls, 0);
}

#ifdef ZELQ_LOOPBACK_SERVER
// Sends every text request to a loopback server under a fixed version, so cache names are
// predictable. Tests script the answers by request path and count the requests to tell a cached
// table from a fetched one.
class DownloadedTables : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        OwnResources();
        ASSERT_TRUE(server.Start());
        // Makes the web client accept the certificate of the loopback server. The setting is
        // global, so TearDown takes it back.
        Engine::Net::SetExtraCaFile(server.CaFile());
        Engine::Application::SetVersion("1.0.3");
        auto data = Settings({L::English, L::German}, TextFormat::JsonSingleRoot);
        data.localized_local_storage.clear();  // every language comes from the text server
        data.localized_text_path = PathInfo(server.Url("/texts/Text"), "");
        Use(data);
    }
    void TearDown() override {
        server.Stop();
        Engine::Net::SetExtraCaFile({});
        Fixture::TearDown();
    }
    // Runs one load to its end and returns the finished loader. It pumps the network, since the
    // answer comes over a real socket. The wait is checked with EXPECT because ASSERT can't be
    // used in a function that returns a value.
    std::shared_ptr<LoadableLangText> Start(Outcome& outcome, L lang = L::English) {
        auto loader = std::make_shared<LoadableLangText>(Zelq::ZelqSettings::settings().localized_text_path,
                                                         TextFormat::JsonSingleRoot, outcome.Callback(), lang);
        loader->LoadAsync();
        EXPECT_TRUE(ZelqTest::PumpUntil([&] { return loader->isDone(); }));
        return loader;
    }
    // The path is worked out anew on each call, so after SetVersion the same name leads to a
    // different file.
    std::string CacheFile(const std::string& name) const { return *LoadableLangText::GetCachePath(server.Url("/texts/" + name)); }
    ZelqTest::LoopbackServer server;
};

TEST_F(DownloadedTables, DownloadIsCachedAndReusedUntilTheVersionChanges) {
    server.Script("/texts/Textenglish.json", {.body = Table("hi", "Hello from the server")});
    Outcome first;
    auto loader = Start(first);
    // The identifier has no extension, though the request made for it ends in .json.
    EXPECT_EQ(loader->identifier(), server.Url("/texts/Textenglish"));
    ASSERT_EQ(first.calls, 1);
    EXPECT_TRUE(first.success);
    EXPECT_EQ(first.table->Get("hi"), "Hello from the server");
    EXPECT_EQ(ReadFile(CacheFile("Textenglish")), Table("hi", "Hello from the server"));
    EXPECT_EQ(server.RequestCount("/texts/Textenglish.json"), 1);

    Outcome cached;
    Start(cached);
    EXPECT_TRUE(cached.success);
    EXPECT_EQ(cached.table->Get("hi"), "Hello from the server");
    EXPECT_EQ(server.RequestCount("/texts/Textenglish.json"), 1);  // no request at all

    // The lookup now wants Textenglish1.1.0.t instead of Textenglish1.0.3.t. That file does not
    // exist yet, so the server is asked a second time.
    Engine::Application::SetVersion("1.1.0");
    Outcome newVersion;
    Start(newVersion);
    EXPECT_TRUE(newVersion.success);
    EXPECT_EQ(server.RequestCount("/texts/Textenglish.json"), 2);
    EXPECT_TRUE(fs::exists(CacheFile("Textenglish")));
}

TEST_F(DownloadedTables, FailedDownloadUsesTheBuiltInTableAndCachesNothing) {
    // The built-in copy is found under the path of the address without its host, hence texts/ and
    // not LanguageText/.
    WriteResource("texts/Textenglish.json", Table("hi", "Built-in hello"));
    struct Case {
        const char* name;
        ZelqTest::ScriptedResponse response;
    };
    // The 404 answer carries a well-formed table, so a loader that looked only at the body would
    // wrongly accept it. The last case ends after 10 bytes of a longer body.
    for (auto& c : {Case{"not found", {.status = 404, .body = Table("hi", "error page")}}, Case{"empty body", {.body = ""}},
                    Case{"malformed body", {.body = "{\"data\":[{\"key\""}},
                    Case{"cut short", {.body = Table("hi", "Hello"), .truncateAfter = 10}}}) {
        server.Script("/texts/Textenglish.json", c.response);
        Outcome outcome;
        Start(outcome);
        ASSERT_EQ(outcome.calls, 1) << c.name;
        // The built-in table counts as success; the caller is not told that the download failed.
        EXPECT_TRUE(outcome.success) << c.name;
        EXPECT_EQ(outcome.table->Get("hi"), "Built-in hello") << c.name;
        StepFrames(2);
        // Two frames have passed, so a late cache write would be seen. An unwanted cache file
        // would also feed the next case and hide its download.
        EXPECT_FALSE(fs::exists(CacheFile("Textenglish"))) << c.name;
    }

    // Without a built-in copy the caller hears of the failure.
    fs::remove(m_Resources / "texts/Textenglish.json");
    Outcome outcome;
    Start(outcome);
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.table, nullptr);
}

TEST_F(DownloadedTables, DamagedCacheIsDeletedAndFetchedAnew) {
    server.Script("/texts/Textenglish.json", {.body = Table("hi", "Fresh")});
    auto file = CacheFile("Textenglish");
    // Opening the file works because CacheFile has already had the folder created.
    std::ofstream(file, std::ios::binary) << "{\"data\":[{";
    Outcome outcome;
    Start(outcome);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.table->Get("hi"), "Fresh");
    EXPECT_TRUE(Logs().Contains("is empty or does not parse; it is deleted"));
    EXPECT_EQ(server.RequestCount("/texts/Textenglish.json"), 1);
    // The damaged file has been replaced by the fetched body, so the next start needs no request.
    EXPECT_EQ(ReadFile(file), Table("hi", "Fresh"));

    // An empty file counts as damaged too.
    std::ofstream(file, std::ios::binary | std::ios::trunc);  // NOLINT(bugprone-unused-raii): opening truncates it
    // With the server failing and no built-in copy, the empty cache file is the only thing left
    // that could be taken for a table. It is deleted even though nothing replaces it.
    server.Script("/texts/Textenglish.json", {.status = 500});
    Outcome failed;
    Start(failed);
    EXPECT_FALSE(failed.success);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(DownloadedTables, ManagerFallsBackToTheMainLanguageWhenADownloadFails) {
    // Only English gets an answer; the German download fails and sets off the fallback.
    server.Script("/texts/Textenglish.json", {.body = Table("hi", "Hello")});
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), L::German);
    // The manager runs its own loaders, so the wait is on the language of the loaded table and not
    // on isDone.
    ASSERT_TRUE(ZelqTest::PumpUntil([] { return LocalizationManager::loaded_text_lang() == L::English; }));
    EXPECT_EQ(LocalizationManager::GetString("hi"), "Hello");
    EXPECT_TRUE(Logs().Contains("Text file for German not found !"));
    EXPECT_EQ(server.RequestCount("/texts/Textgerman.json"), 1);
    EXPECT_EQ(Languages::GetLanguage(), L::German);  // voices stay German; only the texts fell back
}
#endif

}  // namespace
