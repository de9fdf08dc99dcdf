/*
 * Gives bundle tests a local server to download from, settings that point at it, and a log of the
 * analytics values reported. SetUp starts the server and fills the settings, and StartRun hands
 * them to the program; Restart goes through StartRun again after wiping the engine's state. A test
 * changes project or bundles, passes them on with UseProject or UseBundles, scripts answers with
 * Serve and waits with Pump. Serving, request counts and cache look-ups build on the same PathOf,
 * so their addresses agree.
 */
#pragma once
// Shared set-up of the content-bundle tests: bundles on, the content server on a loopback HTTPS
// server under "/cdn/", the network forced reachable, analytics "asset_bundle" values captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "audio/bundles/BundlesManager.h"
#include "audio/bundles/LoadAssetBundle.h"
#include "audio/bundles/ManagedBundle.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequest.h"
#include "engine/bundles/BundleArchive.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/settings/ZelqSettings.h"
#include "support/LoopbackServer.h"

namespace BundleTest {

using namespace Zelq::AssetBundles;
using L = Languages::Language;

// What a completion received.
struct Outcome {
    int calls = 0;
    BundlePtr bundle;
    // The callback points back at this Outcome, so the object must stay in place until the load
    // has answered. A second call replaces the bundle but still shows in the count.
    BundleCallback Catch() {
        return [this](BundlePtr b) {
            ++calls;
            bundle = std::move(b);
        };
    }
};

class BundleFixture : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The server comes up before its address goes into the settings. If it fails, the
        // assertion leaves SetUp and GoogleTest skips the test body, though TearDown still runs.
        ASSERT_TRUE(server.Start());
        project.asset_bundle_storage_enabled = true;
        project.global_bundle_storage_path = server.Url("/cdn/");
        project.available_languages = {L::English, L::Russian};
        project.localized_local_storage.clear();
        bundles.debug_mode = true;
        StartRun();
    }
    // What a start of the program sets up; the folders and the preferences file stay.
    void StartRun() {
        Engine::Net::SetExtraCaFile(server.CaFile());
        Engine::Net::SetForcedReachability(Engine::Net::NetworkReachability::ViaLocalAreaNetwork);
        UseProject();
        UseBundles();
        // Events without fields are passed over. Restart does not empty the list, so Count covers
        // the runs before and after it.
        Zelq::AnalyticsManager::AddLogEventListener(
            [this](const std::string&, const std::optional<Zelq::AnalyticsManager::Fields>& fields) {
                if (!fields) return;
                for (auto& [name, value] : *fields)
                    if (name == LoadAssetBundle::analyticsTable) events.push_back(Zelq::AnalyticsManager::ValueToString(value));
            });
        // Empty builders are enough here: the tests need scene names to switch between, not scene
        // content.
        for (const char* scene : {"InitScene", "MainMenu", "Piano"}) Engine::SceneManager::Register(scene, [] {});
        Engine::SceneManager::LoadSceneImmediate("MainMenu");
    }
    // The program ends (its preferences saved) and starts again: the bundle records are read anew,
    // so nothing of the last run's loads is left in them.
    void Restart() {
        // Preferences are written before the reset and read back after it, so they cross the
        // restart through the file and not through memory.
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
        Engine::ResetAllState();
        Engine::PlayerPrefs::Load();
        // Each record becomes a new object, so a pointer taken before the restart still refers to
        // the old one; fetch it again from bundles. Only the settings listed here are carried
        // over: one added to ManagedBundle must be copied here too, or it falls back to its
        // default.
        for (auto& record : bundles.bundles) {
            auto fresh = std::make_shared<ManagedBundle>(record->path);
            fresh->versionFolder = record->versionFolder;
            fresh->allowRestartAfterErrorAttemts = record->allowRestartAfterErrorAttemts;
            fresh->dependentScenesArray = record->dependentScenesArray;
            fresh->dependentAllScenes = record->dependentAllScenes;
            fresh->localized = record->localized;
            fresh->awakePrepare = record->awakePrepare;
            fresh->unloadOnOtherScenes = record->unloadOnOtherScenes;
            record = fresh;
        }
        StartRun();
    }
    void TearDown() override {
        Engine::Net::SetForcedReachability(std::nullopt);
        Engine::Net::SetExtraCaFile({});
        EngineTest::TearDown();
    }

    void UseProject() { Zelq::ZelqSettings::Set(project); }
    void UseBundles() { BundlesManager::SetSettings(bundles); }
    // False goes back to the forced local network, not to the real state of the machine.
    static void Offline(bool offline) {
        Engine::Net::SetForcedReachability(offline ? Engine::Net::NetworkReachability::NotReachable
                                                   : Engine::Net::NetworkReachability::ViaLocalAreaNetwork);
    }

    // Server paths and addresses of files in the platform folder.
    static std::string PathOf(const std::string& file) { return "/cdn/AndroidBundles/" + file; }
    std::string UrlOf(const std::string& file) const { return server.Url(PathOf(file)); }
    void Serve(const std::string& file, const Bytes& bytes) {
        server.Script(PathOf(file), {.body = AsText(bytes), .contentType = "application/octet-stream"});
    }
    // A manifest bundle listing (name, hash) pairs.
    static Bytes ManifestBundle(const std::vector<Engine::AssetBundleManifest::Entry>& entries) {
        return Archive({{"AssetBundleManifest", ToBytes(Engine::AssetBundleManifest::Write(entries))}});
    }
    // The number fills the last word, so H(1) and H(2) stand for two different versions.
    static Engine::Hash128 H(uint32_t v) { return Engine::Hash128::FromWords(0, 0, 0, v); }

    // Every file of the bundle cache as "<bundle>/<file>", sorted: nothing half-written, nothing else.
    static std::vector<std::string> CacheFiles() {
        // With the error code, a cache folder that does not exist yet gives an empty list instead
        // of an exception.
        std::vector<std::string> files;
        std::error_code ec;
        for (auto& item : std::filesystem::recursive_directory_iterator(Engine::Caching::Root(), ec))
            if (item.is_regular_file())
                files.push_back(std::filesystem::relative(item.path(), Engine::Caching::Root()).generic_string());
        // Directory order is unspecified, so comparing with a fixed list needs the sort.
        std::sort(files.begin(), files.end());
        return files;
    }
    static std::string CacheFile(const std::string& bundle, const Engine::Hash128& hash) {
        return bundle + "/" + hash.ToString() + ".bundle";
    }
    // The cache holds exactly `bytes` for this version.
    ::testing::AssertionResult CachedAs(const std::string& file, const Engine::Hash128& hash, const Bytes& bytes) const {
        auto stored = Engine::Caching::Load(UrlOf(file), hash);
        if (!stored) return ::testing::AssertionFailure() << file << " is not cached at " << hash.ToString();
        if (*stored != bytes) return ::testing::AssertionFailure() << file << " is cached with other bytes";
        return ::testing::AssertionSuccess();
    }

    int Count(const std::string& value) const { return static_cast<int>(std::count(events.begin(), events.end(), value)); }
    // The limit of twenty seconds lets a load that never answers fail the test; callers must check
    // the result.
    bool Pump(const std::function<bool()>& done, float frame = 0.25f) {
        return ZelqTest::PumpUntil(done, std::chrono::seconds(20), frame);
    }

    ZelqTest::LoopbackServer server;
    Zelq::ZelqSettingsData project;
    BundlesSettingsData bundles;
    std::vector<std::string> events;
};

}  // namespace BundleTest
