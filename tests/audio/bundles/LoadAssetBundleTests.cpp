/*
 * Drives LoadAssetBundle from start to callback against a scripted loopback server and checks what
 * it delivers, logs, reports and caches. A test scripts the server's answer for a path, starts a
 * loader, then pumps frames until the outcome has been called. After that it compares request
 * counts, request headers, event texts and the cache files with what that answer should have
 * caused. The server works in wall-clock time while frames advance the engine's clock, so tests
 * about time-outs pick pacing and frame length together. Without ZELQ_LOOPBACK_SERVER none of the
 * tests are compiled.
 */
#include "audio/bundles/LoadAssetBundle.h"

#include <gtest/gtest.h>

#include <chrono>

#include "BundleFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/warnings/WarningPanel.h"
#include "framework/warnings/WarningTestKit.h"

#ifdef ZELQ_LOOPBACK_SERVER
namespace {
using namespace BundleTest;

// Adds the bundle under test and three ways to load it: Start launches a loader at once, Loader
// only prepares one, and Run launches a prepared one and waits for its callback. The loader is
// kept in a shared pointer so that a test can read its counters after it has finished.
class Download : public BundleFixture {
protected:
    // Attempts count from the start of the routine, so they are set before it.
    std::shared_ptr<LoadAssetBundle> Start(const std::string& file, Outcome& outcome, int attempts = 3) {
        auto loader = std::make_shared<LoadAssetBundle>(UrlOf(file));
        // The callback is attached before LoadAsync because a load can finish inside that call, as
        // the offline test without waiting shows; a later registration would miss it.
        loader->OnComplete(outcome.Catch())->AllowRestartAfterError(attempts);
        loader->LoadAsync();
        return loader;
    }
    // The first clip has 4000 samples of two bytes, about 8 KB, so cuts at 64, 100 or 3000 bytes
    // all leave an incomplete archive. The time limits in the pacing tests are worked out from
    // this size; check them when changing it.
    const Bytes voices = Archive({{"314.wav", Wav(4000)}, {"vn_qiv-12.wav", Wav()}});
    // The voices with one bit flipped inside the first clip's data: the archive still opens.
    Bytes Flipped() const {
        Bytes bytes = voices;
        // XOR changes one bit and leaves the length alone, so neither a byte count nor a missing
        // end can reveal the damage. Only a checksum of the contents can.
        bytes[AsText(voices).find("314.wav") + 500] ^= 0x01;
        return bytes;
    }
    // Runs a loader to its end; the outcome's bundle, or null.
    BundlePtr Run(const std::shared_ptr<LoadAssetBundle>& loader, float frame = 0.25f) {
        Outcome outcome;
        loader->OnComplete(outcome.Catch())->LoadAsync();
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a BundlePtr. The wait also keeps the local outcome alive until the
        // callback has written to it.
        EXPECT_TRUE(Pump([&] { return outcome.calls > 0; }, frame));
        return outcome.bundle;
    }
    // Leaves the loader unstarted, so a test can still set a manifest hash or other options before
    // handing it to Run.
    std::shared_ptr<LoadAssetBundle> Loader(const std::string& file, int attempts = 3) {
        auto loader = std::make_shared<LoadAssetBundle>(UrlOf(file));
        loader->AllowRestartAfterError(attempts);
        return loader;
    }
};

// Each round stores an older version, serves a bad body to a loader with one extra attempt, then
// serves the right body to a fresh loader. The bad rounds must leave the old version untouched;
// the good one must replace it.
TEST_F(Download, ABodyThatFailsItsCheckCostsAnAttemptAndNeverReachesTheCache) {
    const Bytes lastGood = Archive({{"314.wav", Wav(100)}});
    const Bytes otherBundle = Archive({{"click.wav", Wav()}});
    // The MD5 of the intact archive serves both as the expected checksum and as the version under
    // which the bundle is cached when the manifest supplies it.
    const auto md5 = Engine::Hash128::Compute(voices);
    struct Case {
        const char* name;
        Bytes served;
        bool manifestHash;  // the version hash came from the manifest
        const char* why;
    };
    // The first case has no manifest hash, so the damage has to be found by the archive's own
    // entry checksums. The third body is a perfectly valid archive that only the comparison with
    // the manifest's MD5 can tell from the right one.
    const Case cases[] = {
        {"flipped byte, archive checked", Flipped(), false, "an entry fails its checksum"},
        {"flipped byte, manifest hash", Flipped(), true, "its MD5 "},
        {"another bundle, manifest hash", otherBundle, true, "its MD5 "},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The index moves on here, so inside the first round the file is voices0.locale and index
        // is already 1. The totals below rely on that: after round three they expect three events
        // and three cache files.
        const std::string file = "voices" + std::to_string(index++) + ".locale";
        const Engine::Hash128 version = c.manifestHash ? md5 : H(1);
        // The stored version differs from the wanted one, H(5) against H(1) or one MD5 against
        // another. With equal versions the loader could answer from the cache and never request
        // the bad body.
        const Engine::Hash128 lastVersion = c.manifestHash ? Engine::Hash128::Compute(lastGood) : H(5);
        ASSERT_TRUE(Engine::Caching::Store(UrlOf(file), lastVersion, lastGood));
        Serve(file, c.served);

        auto loader = Loader(file, 1);
        if (c.manifestHash) loader->SetManifestHash(md5);
        EXPECT_FALSE(Run(loader));
        EXPECT_EQ(server.RequestCount(PathOf(file)), 2);  // each bad body used an attempt
        EXPECT_TRUE(Logs().Contains("Bundle refused (" + std::string(c.why)));
        // The count runs over all rounds and grows by one in each, although two bodies were
        // refused in it. The repeated failure of the same file is not reported a second time.
        EXPECT_EQ(Count("Bundle is Null|Code:200"), index);
        // Nothing of it landed; the last good version is still there as it was.
        EXPECT_EQ(CacheFiles().size(), static_cast<size_t>(index));
        EXPECT_TRUE(CachedAs(file, lastVersion, lastGood));

        // The refused loader is finished, so a new one makes this request. Because the new version
        // takes the place of the old, each file still owns one cache entry and the next round's
        // total stays equal to index.
        Serve(file, voices);
        auto again = Loader(file);
        if (c.manifestHash) again->SetManifestHash(md5);
        auto bundle = Run(again);
        ASSERT_TRUE(bundle);
        EXPECT_TRUE(bundle->LoadAudioClip("314"));
        EXPECT_TRUE(CachedAs(file, version, voices));
        EXPECT_FALSE(Engine::Caching::IsVersionCached(UrlOf(file), lastVersion));  // replaced by the new version
    }
}

// The damaged copy is stored under H(1), the version the loader wants. Using it unchecked would
// show up as zero requests; the expected single request shows that the copy was examined, dropped
// and fetched anew.
TEST_F(Download, ADamagedCachedVersionIsRemovedAndDownloadedAgain) {
    ASSERT_TRUE(Engine::Caching::Store(UrlOf("english.locale"), H(1), Flipped()));
    Serve("english.locale", voices);
    auto bundle = Run(Loader("english.locale"));
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(
        Logs().Contains("Cached bundle is damaged and removed (an entry fails its checksum): " + UrlOf("english.locale")));
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 1);
    EXPECT_TRUE(CachedAs("english.locale", H(1), voices));
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{CacheFile("english.locale", H(1))}));
}

// Chunked framing carries no total length, so progress can be noticed only by counting received
// bytes. The body needs about 60000 / 40000 = 1.5 seconds of wall clock, while the pumped frames
// carry the engine's clock beyond the watchdog's limit.
TEST_F(Download, WithoutALengthTheWatchdogCountsBytesAndTheNoteShowsThem) {
    project.asset_bundle_request_timeout = 0;  // the watchdog alone: 5 s without a byte ends it
    UseProject();
    const Bytes big = Archive({{"314.wav", Wav(30000)}});
    // 60 KB at 40 KB/s: far longer in game time than 5 s, the bytes moving all along.
    server.Script(PathOf("english.locale"), {.body = AsText(big),
                                             .contentType = "application/octet-stream",
                                             .framing = ZelqTest::Framing::Chunked,
                                             .bytesPerSecond = 40000});
    Outcome outcome;
    auto loader = Start("english.locale", outcome);
    std::vector<std::string> notes;
    const double start = Engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(Pump([&] {
        // Notes are gathered on every frame, since the text of a running download is gone from
        // view once it ends; empty notes from before the first bytes are left out.
        if (auto note = loader->GetProgressBytesString(); !note.empty()) notes.push_back(note);
        return outcome.calls > 0;
    }));
    ASSERT_TRUE(outcome.bundle);
    // Without this bound the test could pass simply because the download ended before the watchdog
    // was due.
    EXPECT_GT(Engine::Time::realtimeSinceStartup() - start, LoadAssetBundle::STALL_EXTRA);
    EXPECT_EQ(Count("Timeout"), 0);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 1);
    // An empty list would let the loop below pass without checking a single note.
    ASSERT_FALSE(notes.empty());
    for (auto& note : notes) EXPECT_TRUE(note.ends_with(" Kb") && note.find('/') == std::string::npos) << note;
    // No fraction can be worked out without a length, yet a finished load still has to report full
    // progress.
    EXPECT_EQ(loader->progress(), 1.0f);
    EXPECT_TRUE(CachedAs("english.locale", H(1), big));
}

// The time-out limits the time without data and not the whole duration: four seconds of steady
// bytes must survive a limit of two.
TEST_F(Download, ASlowDownloadThatKeepsMovingOutlastsTheTimeOut) {
    // A time-out of two seconds, so a busy machine that stalls the server for a second does not end it.
    project.asset_bundle_request_timeout = 2;
    UseProject();
    // 8 KB at 2 KB/s: about four seconds for a time-out of two.
    server.Script(PathOf("english.locale"),
                  {.body = AsText(voices), .contentType = "application/octet-stream", .bytesPerSecond = 2000});
    const auto start = std::chrono::steady_clock::now();
    auto bundle = Run(Loader("english.locale"));
    ASSERT_TRUE(bundle);
    // Measured on the steady clock because the server paces itself in real time. More than 8000
    // bytes at 2000 per second take over four seconds, so three leaves a margin and still lies
    // above the time-out of two.
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 1);
    EXPECT_EQ(Count("Timeout"), 0);
    EXPECT_TRUE(CachedAs("english.locale", H(1), voices));
}

// A cut body must be recognised however its end is marked, lead to the same three events, and be
// completed from the bytes already received instead of from the start.
TEST_F(Download, ABodyCutOffIsReportedOneWayInEveryFramingAndContinuedByRange) {
    struct Case {
        const char* name;
        ZelqTest::Framing framing;
        std::string length;  // as the log line shows it
    };
    const Case cases[] = {
        {"length", ZelqTest::Framing::Length, std::to_string(voices.size())},
        {"chunked", ZelqTest::Framing::Chunked, "unknown"},
        {"close", ZelqTest::Framing::Close, "unknown"},  // the archive's missing end shows the cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("cut-") + c.name + ".locale";
        const ZelqTest::ScriptedResponse whole{
            .body = AsText(voices), .contentType = "application/octet-stream", .framing = c.framing};
        // The cut answer comes late, so the whole one is in place before the immediate repeat.
        ZelqTest::ScriptedResponse cut = whole;
        cut.delaySeconds = 0.3;
        // The cut falls inside the first clip. The same 3000 must come back in the log line and as
        // the start of the Range request.
        cut.truncateAfter = 3000;
        server.Script(PathOf(file), cut);
        // Events pile up over the three cases, so the comparison below takes only those added
        // since this point.
        const size_t eventsBefore = events.size();
        Outcome outcome;
        auto loader = Start(file, outcome);
        bool healed = false;
        ASSERT_TRUE(Pump([&] {
            // The swap waits for the first request to be counted; earlier, the loader would
            // receive the whole body at once and nothing would be cut. The flag makes the swap
            // happen once.
            if (!healed && server.RequestCount(PathOf(file)) >= 1) {
                server.Script(PathOf(file), whole);
                healed = true;
            }
            return outcome.calls > 0;
        }));
        ASSERT_TRUE(outcome.bundle);
        EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(eventsBefore), events.end()),
                  (std::vector<std::string>{"Started", "Not fully downloaded", "Done"}));
        EXPECT_TRUE(Logs().Contains("Bundle was loaded not fully: " + UrlOf(file) + ":3000/" + c.length));
        EXPECT_EQ(server.RequestCount(PathOf(file)), 2);
        EXPECT_EQ(server.RequestHeader(PathOf(file), "Range"), "bytes=3000-");
        // If-Range asks the server to send the remainder only if the file is still the same, and
        // the whole file otherwise. Without it, halves of two different versions could be joined.
        EXPECT_FALSE(server.RequestHeader(PathOf(file), "If-Range").empty());
        // Started with three attempts; the one repeat used one of them, so two remain.
        EXPECT_EQ(loader->attempts_left, 2);
        // Comparing the bytes shows that the 3000 kept and the continued part were joined without
        // a gap or an overlap.
        EXPECT_TRUE(CachedAs(file, H(1), voices));
    }
}

// Here the connection stays open and merely falls silent after 3000 bytes. That must count as a
// time-out, not as a short body, and the bytes received so far must still be used by the retry.
TEST_F(Download, AStallEndsInATimeoutAndTheRetryContinuesWhereTheBodyStopped) {
    project.asset_bundle_request_timeout = 1;
    UseProject();
    server.Script(PathOf("english.locale"), {.body = AsText(voices),
                                             .contentType = "application/octet-stream",
                                             .framing = ZelqTest::Framing::Chunked,
                                             .holdAfter = 3000});
    Outcome outcome;
    auto loader = Start("english.locale", outcome);
    const double start = Engine::Time::realtimeSinceStartup();
    // Frames shorter than the real time they take: libcurl's stall time-out (real time) comes before
    // the watchdog's (game time, the time-out plus 5 s).
    ASSERT_TRUE(ZelqTest::PumpUntil([&] { return Count("Timeout") > 0; }, std::chrono::seconds(20), 1.0f / 400));
    // The limit is 1 + STALL_EXTRA, the moment at which the watchdog would step in. Ending earlier
    // shows that the other time-out did the work.
    EXPECT_LT(Engine::Time::realtimeSinceStartup() - start, 1 + LoadAssetBundle::STALL_EXTRA);
    // The full answer is put in place before the held one is let go, so the retry after the pause
    // finds it.
    Serve("english.locale", voices);
    server.Release(PathOf("english.locale"));
    ASSERT_TRUE(Pump([&] { return outcome.calls > 0; }));
    ASSERT_TRUE(outcome.bundle);
    EXPECT_TRUE(Logs().Contains("Load error: Timeout. URL: " + UrlOf("english.locale")));
    EXPECT_EQ(Count("Not fully downloaded"), 0);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 2);
    EXPECT_EQ(server.RequestHeader(PathOf("english.locale"), "Range"), "bytes=3000-");
    EXPECT_TRUE(CachedAs("english.locale", H(1), voices));
}

// Two servers are needed: the main one, on https, answers with a redirect to a second one on plain
// http that really holds the bundle. The zero request count on the second shows that the refusal
// comes before any contact.
TEST_F(Download, ARedirectToPlainHttpIsRefusedAndNothingIsCached) {
    ZelqTest::LoopbackServer plain(ZelqTest::LoopbackServer::Mode::Http);
    plain.Script(PathOf("english.locale"), {.body = AsText(voices)});
    ASSERT_TRUE(plain.Start());
    server.Script(PathOf("english.locale"), {.status = 302, .headers = {{"Location", plain.Url(PathOf("english.locale"))}}});
    // With no attempts allowed, the first refusal ends the load, which keeps the expected event
    // count at one.
    EXPECT_FALSE(Run(Loader("english.locale", 0)));
    EXPECT_EQ(plain.RequestCount(PathOf("english.locale")), 0);
    EXPECT_TRUE(Logs().Contains("Net: redirect refused (from https to plain http): " + UrlOf("english.locale")));
    EXPECT_EQ(Count("Redirect refused: " + plain.Url(PathOf("english.locale")) + "|Code:302"), 1);
    EXPECT_TRUE(CacheFiles().empty());
}

// The server sends 100 of the page's 153 bytes and then holds, so the loader sits in the middle of
// an error body. Those bytes are not part of a bundle and must not move the progress display.
TEST_F(Download, AnErrorPageIsNoProgressAndA404SaysWhy) {
    server.Script(PathOf("english.locale"), {.status = 404, .body = std::string(153, 'x'), .holdAfter = 100});
    Outcome outcome;
    auto loader = Loader("english.locale");
    // The update dialog is turned off because on a 404 it would keep the loader waiting for the
    // user and the callback would not come.
    loader->AllowUpdateApp(false)->OnComplete(outcome.Catch())->LoadAsync();
    ASSERT_TRUE(Pump([&] { return server.RequestCount(PathOf("english.locale")) > 0; }));
    int frames = 0;
    // The predicate is used as a per-frame check: it tests the three values on each of 30 frames
    // and then ends the pump by returning true.
    ASSERT_TRUE(Pump([&] {
        EXPECT_EQ(loader->progress(), 0.0f);
        EXPECT_EQ(loader->downloaded_bytes, 0);
        EXPECT_EQ(loader->GetProgressBytesString(), "");
        return ++frames == 30;
    }));
    server.Release(PathOf("english.locale"));
    ASSERT_TRUE(Pump([&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.bundle);
    EXPECT_TRUE(Logs().Contains("Not found on the server (HTTP 404): " + UrlOf("english.locale")));
    EXPECT_TRUE(CacheFiles().empty());
}

// The content type makes the server compress the answer. The cached bytes must equal the plain
// archive, because a compressed copy would match neither the checks nor a later load from the
// cache.
TEST_F(Download, ACompressingServerDeliversTheBundleAndKnowsWhoAsks) {
    server.Script(PathOf("english.locale"), {.body = AsText(voices), .contentType = "text/plain"});  // the server compresses text
    auto bundle = Run(Loader("english.locale"));
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->LoadAudioClip("vn_qiv-12"));
    EXPECT_TRUE(CachedAs("english.locale", H(1), voices));  // decoded before it was checked and cached
    EXPECT_NE(server.RequestHeader(PathOf("english.locale"), "Accept-Encoding").find("gzip"), std::string::npos);
    EXPECT_TRUE(server.RequestHeader(PathOf("english.locale"), "User-Agent").starts_with("ZelqColouringBook/"));
}

TEST_F(Download, CachedVersionLoadsOfflineWithoutARequest) {
    ASSERT_TRUE(Engine::Caching::Store(UrlOf("english.locale"), H(1), voices));  // the global version is 1
    Offline(true);
    Outcome outcome;
    auto loader = Start("english.locale", outcome);
    // A load from the cache needs no network, so a small limit is enough here, where downloads use
    // Pump.
    ASSERT_TRUE(StepUntil([&] { return outcome.calls > 0; }, 10));
    ASSERT_TRUE(outcome.bundle);
    EXPECT_TRUE(outcome.bundle->LoadAudioClip("vn_qiv-12"));
    EXPECT_TRUE(loader->cached_version);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 0);
    EXPECT_TRUE(events.empty());  // no "Started", no "Done"
}

// Three answers of 500 are followed by a good one, which makes four requests: the first try and
// the three attempts. The last attempt must still be usable although the log already says that
// none are left.
TEST_F(Download, ServerErrorsAreRetriedThreeTimesWithPauses) {
    server.Script(PathOf("english.locale"), {.status = 500, .body = "broken"});
    Outcome outcome;
    const float start = Engine::Time::time();
    bool healed = false;
    auto loader = Start("english.locale", outcome);
    ASSERT_TRUE(Pump([&] {
        // The body is swapped when the third request has been counted; the pause before the fourth
        // leaves time for it.
        if (!healed && server.RequestCount(PathOf("english.locale")) >= 3) {
            Serve("english.locale", voices);
            healed = true;
        }
        return outcome.calls > 0;
    }));
    ASSERT_TRUE(outcome.bundle);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 4);
    // Each of the three repeats must be preceded by a full pause, so the total is at least three
    // pauses on the engine's clock.
    EXPECT_GE(Engine::Time::time() - start, 3 * LoadAssetBundle::RETRY_PAUSE);
    EXPECT_TRUE(Logs().Contains("Attempts left:0"));
    // One event per distinct failure text, between the start and the end.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.front(), "Started");
    EXPECT_NE(events[1].find("|Code:500"), std::string::npos);
    EXPECT_EQ(events.back(), "Done");
    EXPECT_TRUE(Engine::Caching::IsVersionCached(UrlOf("english.locale"), H(1)));
}

// One attempt means one repeat, so two requests in all. A failed load must also report isDone, or
// code that polls the loader would wait forever.
TEST_F(Download, GivesUpWhenTheAttemptsAreUsed) {
    server.Script(PathOf("english.locale"), {.status = 500});
    Outcome outcome;
    auto loader = Start("english.locale", outcome, 1);
    ASSERT_TRUE(Pump([&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.bundle);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 2);
    EXPECT_TRUE(loader->isDone());
}

// With the request time-out at 0, the watchdog has to end a download that stops after 64 bytes.
// Frames of half a second bring the engine's clock to the limit of five seconds after about ten
// frames.
TEST_F(Download, StalledDownloadIsAbortedByTheWatchdog) {
    project.asset_bundle_request_timeout = 0;  // only the watchdog ends it: 0 + 5 s without progress
    UseProject();
    server.Script(PathOf("english.locale"), {.body = AsText(voices), .contentType = "application/octet-stream", .holdAfter = 64});
    Outcome outcome;
    auto loader = Start("english.locale", outcome, 0);
    const double start = Engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(Pump([&] { return outcome.calls > 0; }, 0.5f));
    EXPECT_FALSE(outcome.bundle);
    EXPECT_GE(Engine::Time::realtimeSinceStartup() - start, LoadAssetBundle::STALL_EXTRA);
    EXPECT_TRUE(Logs().Contains("Load error: Timeout. URL: " + UrlOf("english.locale")));
    EXPECT_EQ(Count("Timeout"), 1);
    server.Release(PathOf("english.locale"));
}

// A short body is worth one repeat and one event; the second request gets the complete bundle.
TEST_F(Download, ShortDownloadIsRepeatedAndKeepsNothingOfIt) {
    // The short answer comes late, so the whole one is in place before the immediate repeat.
    server.Script(PathOf("english.locale"),
                  {.body = AsText(voices), .contentType = "application/octet-stream", .delaySeconds = 0.3, .truncateAfter = 100});
    Outcome outcome;
    bool healed = false;
    auto loader = Start("english.locale", outcome);
    ASSERT_TRUE(Pump([&] {
        if (!healed && server.RequestCount(PathOf("english.locale")) >= 1) {
            Serve("english.locale", voices);
            healed = true;
        }
        return outcome.calls > 0;
    }));
    ASSERT_TRUE(outcome.bundle);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 2);
    EXPECT_EQ(Count("Not fully downloaded"), 1);
    EXPECT_TRUE(Logs().Contains("Bundle was loaded not fully: " + UrlOf("english.locale") + ":100/"));
}

// The server cuts every answer, so the repeats for short bodies must be bounded by the same
// attempts as other failures. Otherwise this load would never end.
TEST_F(Download, ShortDownloadsRepeatOnlyWithinTheAttempts) {
    server.Script(PathOf("english.locale"),
                  {.body = AsText(voices), .contentType = "application/octet-stream", .truncateAfter = 100});
    Outcome outcome;
    auto loader = Start("english.locale", outcome);
    ASSERT_TRUE(Pump([&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.bundle);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 4);  // the first try and three attempts
    EXPECT_FALSE(Engine::Caching::IsVersionCached(UrlOf("english.locale"), H(1)));
}

TEST_F(Download, FailureOnTheMainServerSwitchesEveryLaterLoadToTheAlternative) {
    ZelqTest::LoopbackServer down;
    ASSERT_TRUE(down.Start());
    // Starting and stopping a server yields an address on which nothing listens any more, so
    // connections to it fail.
    const std::string deadRoot = down.Url("/cdn/");
    down.Stop();
    project.global_bundle_storage_path = deadRoot;
    UseProject();
    bundles.global_bundle_storage_alernativePath = server.Url("/cdn/");
    UseBundles();
    Serve("english.locale", voices);
    Serve("nonlanguage.locale", voices);

    Outcome first, second;
    // The loader is given the dead address; finding the bundle on the alternative root is its own
    // work. No attempts are set, so the count checked below is the default.
    auto a = std::make_shared<LoadAssetBundle>(deadRoot + "AndroidBundles/english.locale");
    a->OnComplete(first.Catch())->LoadAsync();
    ASSERT_TRUE(Pump([&] { return first.calls > 0; }));
    ASSERT_TRUE(first.bundle);
    EXPECT_TRUE(LoadAssetBundle::isUsingAlternativeServer());
    EXPECT_TRUE(Logs().Contains("Change server from: " + deadRoot + " to: " + server.Url("/cdn/")));
    EXPECT_EQ(a->attempts_left, 3);  // the switch used no attempt

    // The second loader also starts from the dead address. It must go directly to the alternative
    // server, which is why the number of switch events stays at one.
    auto b = std::make_shared<LoadAssetBundle>(deadRoot + "AndroidBundles/nonlanguage.locale");
    b->OnComplete(second.Catch())->LoadAsync();
    ASSERT_TRUE(Pump([&] { return second.calls > 0; }));
    ASSERT_TRUE(second.bundle);
    EXPECT_EQ(server.RequestCount(PathOf("nonlanguage.locale")), 1);
    EXPECT_EQ(Count("Change server"), 1);
}

// Two reasons keep the dialog away: the caller forbids it, or the platform is a desktop one. In
// both cases the 404 is final after one request, since repeating it would use up time for the same
// answer.
TEST_F(Download, NotFoundWithoutTheDialogAnswersNone) {
    ZelqTest::RegisterTestWarningPanel();
    struct Case {
        const char* name;
        bool allowDialog;
        Engine::RuntimePlatform platform;
    };
    for (const Case& c : {Case{"refused", false, Engine::RuntimePlatform::Android},
                          Case{"desktop", true, Engine::RuntimePlatform::WindowsPlayer}}) {
        SCOPED_TRACE(c.name);
        Engine::Application::SetPlatform(c.platform);
        Outcome outcome;
        auto loader = std::make_shared<LoadAssetBundle>(UrlOf(std::string("missing-") + c.name));
        loader->AllowUpdateApp(c.allowDialog)->OnComplete(outcome.Catch())->LoadAsync();
        ASSERT_TRUE(Pump([&] { return outcome.calls > 0; }));
        EXPECT_FALSE(outcome.bundle);
        EXPECT_FALSE(Zelq::WarningPanel::IsShown());
        EXPECT_EQ(server.RequestCount(PathOf(std::string("missing-") + c.name)), 1);
    }
    // The platform is global state, so it is set back to Android for what runs next; the dialog
    // test below sets none itself.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
}

// Nothing is served at this path, so the answer is a 404, and with the dialog allowed the loader
// stays suspended while the panel is shown. Closing it gives null without another request, even
// though attempts are left.
TEST_F(Download, NotFoundShowsTheUpdateDialogAndClosingItEndsTheWait) {
    ZelqTest::RegisterTestWarningPanel();
    Outcome outcome;
    auto loader = Start("english.locale", outcome);
    ASSERT_TRUE(Pump([&] { return Zelq::WarningPanel::IsShown(); }));
    auto* panel = Zelq::WarningPanel::Current();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->warning_text->text(), "Please update!");
    EXPECT_EQ(Count("Not found " + UrlOf("english.locale")), 1);

    StepFrames(120);  // the dialog holds the loader as long as it is up
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 1);

    ZelqTest::TapPanel(panel);  // the user closes it
    ASSERT_TRUE(StepUntil([&] { return outcome.calls > 0; }, 10));
    EXPECT_FALSE(outcome.bundle);
    EXPECT_TRUE(loader->isDone());
}

// The callback must arrive within LoadAsync itself: calls is checked with no frame pumped in
// between.
TEST_F(Download, OfflineWithoutWaitingSkipsAtOnce) {
    Offline(true);
    Outcome outcome;
    auto loader = std::make_shared<LoadAssetBundle>(UrlOf("english.locale"));
    loader->SetWaitNetworkReachable(false)->OnComplete(outcome.Catch())->LoadAsync();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.bundle);
    EXPECT_TRUE(Logs().Contains("Skip Load: " + UrlOf("english.locale") + " Not Reachable network"));
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 0);
}

// By default a loader waits for the network. During 60 offline frames it sends nothing, and once
// the network is back the same loader goes on without being started again.
TEST_F(Download, OfflineWithWaitingRequestsNothingUntilTheNetworkReturns) {
    Offline(true);
    Serve("english.locale", voices);
    Outcome outcome;
    auto loader = Start("english.locale", outcome);
    StepFrames(60);
    EXPECT_EQ(server.RequestCount(PathOf("english.locale")), 0);
    EXPECT_FALSE(Zelq::WarningPanel::IsShown());  // started directly: no dialog
    Offline(false);
    ASSERT_TRUE(Pump([&] { return outcome.calls > 0; }));
    EXPECT_TRUE(outcome.bundle);
}
}  // namespace
#endif
