/*
 * Checks the path of downloaded bundles: archives built in memory are opened with LoadFromMemory,
 * their entries looked up by name, verified and unloaded, and a manifest pairs bundle names with
 * hashes. The same hashes, together with a file name taken from the address, pick the stored
 * version in the cache. Much of the input is damaged or hostile on purpose, and the tests expect
 * an empty result and often a log message in answer. What a bundle or manifest can still use is
 * kept when a single entry is refused.
 */
#include "engine/bundles/AssetBundle.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BundleArchive.h"
#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/Hash128.h"
#include "engine/core/Application.h"
#include "engine/image/Png.h"
#include "support/EngineTest.h"

namespace {
using namespace BundleTest;
using Engine::AssetBundle;
using Engine::AssetBundleManifest;
using Engine::Hash128;

// Gives the tests the engine's log capture, which many of them check. The hash test needs no
// engine and uses plain TEST.
class Bundles : public ZelqTest::EngineTest {};

// The colour doesn't matter; the tests look only at the width and height that come back.
Bytes Png(int w, int h) { return Engine::EncodePng(Engine::Image(w, h, {255, 0, 0, 255})); }

TEST(Hash128, PrintsAndParsesWordsInOrder) {
    // Words go from most to least significant, each as eight hex digits, so the 2 in the last word
    // ends the text.
    auto h = Hash128::FromWords(0, 0, 0, 2);
    EXPECT_EQ(h.ToString(), "00000000000000000000000000000002");
    auto mixed = Hash128::FromWords(0x01234567, 0x89abcdef, 0xdeadbeef, 0x00000010);
    auto parsed = Hash128::Parse("0123456789ABCDEFdeadbeef00000010");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, mixed);
    EXPECT_EQ(mixed.ToString(), "0123456789abcdefdeadbeef00000010");
    // Each one breaks a different rule: no text, too short, the right 32 characters with a 'g'
    // among them, and 33 digits. Parse takes the whole text or nothing.
    for (const char* bad : {"", "123", "0123456789abcdefdeadbeef0000001g", "0123456789abcdefdeadbeef000000100"})
        EXPECT_FALSE(Hash128::Parse(bad)) << bad;
    EXPECT_FALSE(Hash128{}.isValid());
    // The MD5 of "abc".
    EXPECT_EQ(Hash128::Compute(ToBytes("abc")).ToString(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(Bundles, AssetsAreFoundByNameWithoutExtensionIgnoringCase) {
    auto bytes = Archive({{"314.wav", Wav()}, {"Flag.png", Png(4, 2)}, {"AssetBundleManifest", ToBytes("{}")}}, true);
    auto bundle = AssetBundle::LoadFromMemory("english.locale", bytes);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "english.locale");
    // Names keep the archive's order and their own case, though lookups ignore case: "flag" below
    // finds Flag.png. The manifest entry has no extension and is still accepted.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"314", "Flag", "AssetBundleManifest"}));
    EXPECT_EQ(bundle->GetAudioClipNames(), (std::vector<std::string>{"314"}));

    auto clip = bundle->LoadAudioClip("314");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "314");
    EXPECT_EQ(clip->samples(), 480);
    auto sprite = bundle->LoadSprite("flag");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->width(), 4);
    EXPECT_EQ(sprite->texture()->height(), 2);
    // A name of the wrong kind answers nothing.
    EXPECT_FALSE(bundle->LoadSprite("314"));
    EXPECT_FALSE(bundle->LoadAudioClip("missing"));

    // After unloading, the bundle object stays usable for questions but hands out no more assets.
    bundle->Unload(false);
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_FALSE(bundle->LoadAudioClip("314"));
    EXPECT_EQ(clip->samples(), 480);  // what was loaded lives on
}

TEST_F(Bundles, EntriesOutsideTheTopLevelOrOfUnknownKindAreRefused) {
    auto bytes = Archive({{"../../evil.wav", Wav()}, {"sub/inner.wav", Wav()}, {"run.sh", ToBytes("echo")}, {"ok.wav", Wav()}});
    auto bundle = AssetBundle::LoadFromMemory("b", bytes);
    ASSERT_TRUE(bundle);
    // Refusal works entry by entry: three of the four are dropped and the bundle still opens with
    // the one that passes.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"ok"}));
    EXPECT_TRUE(Logs().Contains("entry '../../evil.wav' refused (inside a folder)"));
    EXPECT_TRUE(Logs().Contains("entry 'run.sh' refused (unknown kind)"));
    // Nothing was written anywhere under an entry's name.
    EXPECT_FALSE(std::filesystem::exists(CacheFolder() / "evil.wav"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "evil.wav"));
}

TEST_F(Bundles, DamagedArchivesGiveNothing) {
    EXPECT_FALSE(AssetBundle::LoadFromMemory("junk", ToBytes("not a zip at all")));
    EXPECT_TRUE(Logs().Contains("AssetBundle junk: not a readable archive"));
    EXPECT_FALSE(AssetBundle::LoadFromMemory("nothing", {}));
    EXPECT_TRUE(Logs().Contains("AssetBundle nothing: empty (no bytes)"));

    // A flipped byte inside a stored entry fails its checksum on reading.
    auto bytes = Archive({{"clip.wav", Wav()}});
    // The entry is stored uncompressed, so the WAV's own "data" tag can be found in the archive.
    // The tag and its size field take 4 + 4 bytes, which puts offset 10 on the third byte of
    // sound.
    auto at = AsText(bytes).find("data") + 10;
    bytes[at] ^= 0x55;
    auto bundle = AssetBundle::LoadFromMemory("b", bytes);
    // Opening still works, because the damage lies in an entry's content and comes to light only
    // when that entry is read.
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->LoadBytes("clip"));
    EXPECT_TRUE(Logs().Contains("'clip' is damaged"));
}

TEST_F(Bundles, VerifyingReadsEveryEntryAndFindsOneFlippedByte) {
    for (bool deflate : {false, true}) {
        SCOPED_TRACE(deflate ? "deflated" : "stored");
        Bytes noise(4000);  // barely compresses, so its data is long either way
        uint32_t seed = 12345;
        // A fixed seed gives the same noise on each run. The unsigned arithmetic wraps by
        // definition, and the shift keeps the top byte of the 32-bit state.
        for (auto& b : noise) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
        auto bytes = Archive({{"first.wav", Wav(200)}, {"clip.wav", noise}, {"last.wav", Wav(100)}}, deflate);
        auto whole = AssetBundle::LoadFromMemory("whole", bytes);
        ASSERT_TRUE(whole);
        // The noise is no real WAV although its name says so, and it still passes: verifying
        // compares stored bytes with their checksums and doesn't decode sounds.
        EXPECT_TRUE(whole->VerifyEntries());

        // The middle entry's data, past its local header: the archive still opens.
        const auto header = AsText(bytes).find("clip.wav");
        // The first "clip.wav" in the archive is the name in the entry's local header, as the
        // central directory comes at the end. Skipping its 8 characters and 1000 more lands well
        // inside about 4000 bytes of data, away from the structures needed to open the archive.
        bytes[header + 8 + 1000] ^= 0x01;
        auto flipped = AssetBundle::LoadFromMemory("flipped", bytes);
        ASSERT_TRUE(flipped);
        EXPECT_FALSE(flipped->VerifyEntries());
        EXPECT_TRUE(Logs().Contains("AssetBundle flipped: 'clip.wav' is damaged"));
        flipped->Unload(false);
        // An unloaded bundle has nothing left to check, and that counts as a failure, not as a
        // pass.
        EXPECT_FALSE(flipped->VerifyEntries());
    }
}

TEST_F(Bundles, ManifestKeepsOrderAndRefusesHostileNames) {
    // A well-formed hash, so that the entries with bad names can be refused for the name alone.
    const std::string h = "000000000000000000000000000000aa";
    auto manifest = AssetBundleManifest::Parse(R"({"bundles":[
        {"name":"russian.locale","hash":")" + h +
                                               R"("},
        {"name":"../../../etc/passwd","hash":")" +
                                               h + R"("},
        {"name":"a/b.locale","hash":")" + h + R"("},
        {"name":"a\\b","hash":")" + h + R"("},
        {"name":"..","hash":")" + h + R"("},
        {"name":"","hash":")" + h + R"("},
        {"name":"bell\u0007.locale","hash":")" +
                                               h + R"("},
        {"name":"english.locale","hash":"zz"},
        {"name":"english.locale","hash":"000000000000000000000000000000bb"},
        {"name":"english.locale","hash":")" + h +
                                               R"("},
        {"hash":")" + h + R"("}
    ]})");
    ASSERT_TRUE(manifest);
    // The first english.locale has the unreadable hash "zz" and is dropped without taking the
    // name. The second is therefore accepted with ...bb, and the third is the duplicate: the first
    // valid entry wins.
    EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"russian.locale", "english.locale"}));
    EXPECT_EQ(manifest->GetAssetBundleHash("english.locale").ToString(), "000000000000000000000000000000bb");
    // An unknown name gives an invalid hash, so callers have to check isValid before using it.
    EXPECT_FALSE(manifest->GetAssetBundleHash("german.locale").isValid());
    EXPECT_TRUE(Logs().Contains("bundle name refused: '../../../etc/passwd'"));
    // The bell character is written out as \x07, so a hostile name can't put control characters
    // into the log.
    EXPECT_TRUE(Logs().Contains("bundle name refused: 'bell\\x07.locale'"));
    EXPECT_TRUE(Logs().Contains("duplicate bundle english.locale refused"));

    // The first text is valid JSON with an array where an object is needed, the second breaks off
    // early. Neither gives a manifest, in contrast to a single bad entry, which is just skipped.
    EXPECT_FALSE(AssetBundleManifest::Parse("[1,2]"));
    EXPECT_FALSE(AssetBundleManifest::Parse("{\"bundles\":"));

    // What the bundle tool writes reads back the same.
    auto again = AssetBundleManifest::Parse(AssetBundleManifest::Write(manifest->entries()));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetAllAssetBundles(), manifest->GetAllAssetBundles());
}

TEST_F(Bundles, CacheKeepsVersionsByFileNameAndHash) {
    namespace C = Engine::Caching;
    // Only english.locale counts from this address: the host, the folders and the query after '?'
    // are left out of the cache path.
    const std::string url = "https://cdn.example.org/AndroidBundles/2/english.locale?token=1";
    auto v1 = Hash128::FromWords(0, 0, 0, 1), v2 = Hash128::FromWords(0, 0, 0, 2);
    EXPECT_FALSE(C::IsVersionCached(url, v1));
    ASSERT_TRUE(C::Store(url, v1, ToBytes("one")));
    ASSERT_TRUE(C::Store(url, v2, ToBytes("two")));
    EXPECT_TRUE(std::filesystem::is_regular_file(C::Root() / "english.locale" / (v2.ToString() + ".bundle")));
    // Another host with the same file name and hash finds the stored copy, so a bundle needn't be
    // fetched again when its address changes.
    EXPECT_EQ(AsText(*C::Load("https://other.example.org/english.locale", v1)), "one");

    // Keeps the version named here and removes its siblings; the call after it leaves none.
    C::ClearOtherCachedVersions(url, v2);
    EXPECT_FALSE(C::IsVersionCached(url, v1));
    EXPECT_TRUE(C::IsVersionCached(url, v2));
    C::ClearAllCachedVersions(url);
    EXPECT_FALSE(C::IsVersionCached(url, v2));
}

TEST_F(Bundles, CacheRefusesAddressesWithoutAPlainFileName) {
    namespace C = Engine::Caching;
    auto v = Hash128::FromWords(0, 0, 0, 1);
    // In turn: no file name after the last slash, a parent folder, the same without a host, a
    // backslash that some systems read as a separator, and a line break inside the name.
    for (const char* address :
         {"https://cdn.example.org/", "https://cdn.example.org/..", "..", "https://h/a\\..", "https://h/x\ny"}) {
        EXPECT_FALSE(C::Store(address, v, ToBytes("x"))) << address;
        EXPECT_FALSE(C::IsVersionCached(address, v)) << address;
        EXPECT_FALSE(C::ClearAllCachedVersions(address)) << address;
    }
    EXPECT_TRUE(Logs().Contains("bundle file name refused"));
    // Nothing landed beside or above the cache root.
    EXPECT_FALSE(std::filesystem::exists(C::Root()));
}
}  // namespace
