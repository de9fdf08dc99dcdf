/*
 * Writes a RemoteConfig.json into the persistent data folder, fetches it and checks the origin and
 * the values that come out. Both tests go through one helper, which hands back the response that a
 * subscriber received.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/services/RemoteConfig.h"
#include "support/EngineTest.h"

namespace {
namespace RC = Engine::RemoteConfig;

class RemoteConfigTest : public ZelqTest::EngineTest {
protected:
    RC::FetchResponse Fetch(const std::string& file) {
        std::ofstream(Engine::Application::persistentDataPath() / "RemoteConfig.json") << file;
        RC::FetchResponse got;
        // Subscribed before the fetch starts, so a response raised at any point up to the second
        // stepped frame lands in got.
        auto sub = RC::FetchCompleted().Subscribe([&](RC::FetchResponse r) { got = r; });
        RC::FetchConfigs({}, {});
        StepFrames(2);
        return got;
    }
};

TEST_F(RemoteConfigTest, ValuesThatAreNoObjectAreRefusedWithAReason) {
    for (const char* file : {"[1, 2]", "7", "\"menu\"", "null"}) {
        Logs().Clear();
        EXPECT_EQ(Fetch(file).origin, RC::ConfigOrigin::Default) << file;
        EXPECT_TRUE(Logs().Contains("RemoteConfig: the configuration is not a JSON object; the defaults are used")) << file;
    }
}

TEST_F(RemoteConfigTest, WholeNumbersThatDoNotFitAnIntAreLeftOut) {
    const auto r = Fetch(R"({"order": 3, "huge": 9000000000, "negative": -9000000000, "float": 1e300})");
    EXPECT_EQ(r.origin, RC::ConfigOrigin::Remote);
    EXPECT_EQ(RC::GetInt("order", -1), 3);
    // 9000000000 exceeds the int maximum of 2147483647, so the caller's -1 comes back while the
    // origin stays Remote.
    EXPECT_EQ(RC::GetInt("huge", -1), -1);
    EXPECT_EQ(RC::GetInt("negative", -1), -1);
    EXPECT_EQ(RC::GetInt("float", -1), -1);
}

}  // namespace
