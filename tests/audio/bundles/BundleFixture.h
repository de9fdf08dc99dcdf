#pragma once
// Shared set-up of the content-bundle tests: bundles on, the content server on a loopback HTTPS
// server under "/cdn/", the network forced reachable, analytics "asset_bundle" values captured.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/bundles/BundlesManager.h"
#include "audio/bundles/LoadAssetBundle.h"
#include "engine/bundles/BundleCache.h"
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
        ASSERT_TRUE(server.Start());
        Engine::Net::SetExtraCaFile(server.CaFile());
        Engine::Net::SetForcedReachability(Engine::Net::NetworkReachability::ViaLocalAreaNetwork);
        project.asset_bundle_storage_enabled = true;
        project.global_bundle_storage_path = server.Url("/cdn/");
        project.available_languages = {L::English, L::Russian};
        project.localized_local_storage.clear();
        UseProject();
        bundles.debug_mode = true;
        UseBundles();
        Zelq::AnalyticsManager::AddLogEventListener(
            [this](const std::string&, const std::optional<Zelq::AnalyticsManager::Fields>& fields) {
                if (!fields) return;
                for (auto& [name, value] : *fields)
                    if (name == LoadAssetBundle::analyticsTable) events.push_back(Zelq::AnalyticsManager::ValueToString(value));
            });
        for (const char* scene : {"InitScene", "MainMenu", "Piano"}) Engine::SceneManager::Register(scene, [] {});
        Engine::SceneManager::LoadSceneImmediate("MainMenu");
    }
    void TearDown() override {
        Engine::Net::SetForcedReachability(std::nullopt);
        Engine::Net::SetExtraCaFile({});
        EngineTest::TearDown();
    }

    void UseProject() { Zelq::ZelqSettings::Set(project); }
    void UseBundles() { BundlesManager::SetSettings(bundles); }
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
    static Engine::Hash128 H(uint32_t v) { return Engine::Hash128::FromWords(0, 0, 0, v); }

    int Count(const std::string& value) const { return static_cast<int>(std::count(events.begin(), events.end(), value)); }
    bool Pump(const std::function<bool()>& done, float frame = 0.25f) {
        return ZelqTest::PumpUntil(done, std::chrono::seconds(20), frame);
    }

    ZelqTest::LoopbackServer server;
    Zelq::ZelqSettingsData project;
    BundlesSettingsData bundles;
    std::vector<std::string> events;
};

}  // namespace BundleTest
