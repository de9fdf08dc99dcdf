#include "engagement/remoteconfig/RemoteConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../EngagementTestKit.h"
#include "engine/core/Reset.h"
#include "engagement/remoteconfig/ConfigService.h"
#include "engine/core/SceneManager.h"
#include "engine/services/CallRecord.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace {
using Zelq::RemoteServices::ConfigService;
using Zelq::Services::KeyNotFoundException;
using Zelq::Services::RemoteConfig;

class Remote : public EngagementTest::ServicesTest {
protected:
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // later call can read it. A second call replaces the whole content.
    void Serve(const std::string& json) { std::ofstream(DataFolder() / "RemoteValues.json") << json; }
    // One key for each kind of conversion: a boolean kept as text, a JSON object kept inside a
    // string, and a number above 2147483647, which a 32-bit int cannot hold.
    static constexpr const char* VALUES =
        R"({"Count": 7, "Flag": "true", "Name": "bee", "Map": "{\"a\": 1, \"b\": \"two\"}", "Big": 5000000000, "Bad": "x"})";
};
}  // namespace

TEST_F(Remote, OffMobilePlatformsEveryReadGivesItsDefault) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    Serve(VALUES);
    // The served file says 7 and "bee", so 3 and "fox" can only be the callers' own defaults.
    EXPECT_EQ(RemoteConfig::GetInt("Count", 3), 3);
    EXPECT_EQ(RemoteConfig::GetString("Name", "fox"), "fox");
    EXPECT_TRUE(RemoteConfig::GetBool("Flag", true));
    EXPECT_EQ(RemoteConfig::GetDictionary("Map", {{"z", 0}}).count("z"), 1u);
    // With the third argument true, a value that cannot be had is an exception and the default is
    // ignored.
    EXPECT_THROW(RemoteConfig::GetInt("Count", 3, true), KeyNotFoundException);
    EXPECT_TRUE(RemoteConfig::IsUpdated());
    int ran = 0;
    RemoteConfig::Update([&] { ++ran; });
    EXPECT_EQ(ran, 1) << "at once";
    EXPECT_EQ(RemoteConfig::GetService()->identifier(), "RemoteConfig update");
}

TEST_F(Remote, ValuesArriveAfterActivationAndFetchWithTheHandlersOnTheNextFrame) {
    Serve(VALUES);
    int ran = 0;
    // The handlers add 1 and 10, so the later sum of 11 shows that each ran exactly once.
    RemoteConfig::Update([&] { ++ran; });
    RemoteConfig::Update([&] { ran += 10; });
    EXPECT_FALSE(RemoteConfig::IsUpdated());
    EXPECT_EQ(RemoteConfig::GetInt("Count", 3), 0) << "the SDK's own default before the values are active";

    Engine::Platform::JoinWorkers();
    // The done state is set before the handlers run: for the rest of this frame IsUpdated is true
    // while ran is still 0.
    EXPECT_TRUE(RemoteConfig::IsUpdated());
    EXPECT_EQ(ran, 0) << "handed to the main thread, not run on the SDK's";
    StepFrames(1);
    EXPECT_EQ(ran, 11);

    struct IntCase {
        const char* key;
        bool throwOnNotFound;
        std::optional<int> value;  // nullopt: throws
    };
    // The caller's default is -1, which tells it apart from the SDK's 0. 5000000000 does not fit
    // an int, so "Big" gives -1 or throws, just as the text "x" does. "Missing" reads as 0 even
    // with throwOnNotFound set.
    const IntCase ints[] = {
        {"Count", false, 7},         {"Big", false, -1},    {"Bad", false, -1}, {"Bad", true, std::nullopt},
        {"Big", true, std::nullopt}, {"Missing", false, 0},  // a key the service does not know reads as the SDK's default
        {"Missing", true, 0},
    };
    for (const auto& c : ints) {
        SCOPED_TRACE(c.key);
        if (c.value) {
            EXPECT_EQ(RemoteConfig::GetInt(c.key, -1, c.throwOnNotFound), *c.value);
        } else {
            EXPECT_ANY_THROW(RemoteConfig::GetInt(c.key, -1, c.throwOnNotFound));
        }
    }
    EXPECT_EQ(RemoteConfig::GetString("Name", "fox"), "bee");
    EXPECT_EQ(RemoteConfig::GetString("Count"), "7");
    EXPECT_TRUE(RemoteConfig::GetBool("Flag", false));
    EXPECT_TRUE(RemoteConfig::GetBool("Bad", true)) << "no boolean: the default";
    // The value is a string that is parsed as JSON a second time, and its members keep their own
    // types.
    auto map = RemoteConfig::GetDictionary("Map");
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map["a"], 1);
    EXPECT_EQ(map["b"], "two");
    EXPECT_EQ(RemoteConfig::GetDictionary("Name", {{"d", 1}}).count("d"), 1u) << "no JSON object: the default";

    RemoteConfig::Update([&] { ran += 100; });
    EXPECT_EQ(ran, 111) << "once done, at once";
}

TEST_F(Remote, AFailedFetchStillEndsTheWaitWithTheStoredValues) {
    // The values of an earlier fetch. Count is 5 here and 7 in the served file, so the read below
    // shows which of the two was used.
    std::ofstream(DataFolder() / "RemoteValuesFetched.json") << R"({"Count": 5})";
    Serve(VALUES);
    Engine::RemoteValues::Settings().failFetch = true;
    bool ran = false;
    RemoteConfig::Update([&] { ran = true; });
    FinishPlugins();
    EXPECT_TRUE(ran);
    EXPECT_EQ(RemoteConfig::GetInt("Count", 3), 5);
    auto calls = Engine::Services::ReadJsonLines(Engine::RemoteValues::RECORD_FILE);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1]["result"], "failed");
}

TEST_F(Remote, ASlowFetchHoldsTheSceneSwitchUntilTheValuesAreActive) {
    Engine::SceneManager::Register("InitScene", [] {});
    Engine::SceneManager::Register("MainMenu", [] {});
    Engine::SceneManager::LoadSceneImmediate("InitScene");
    Engine::RemoteValues::Settings().delay = std::chrono::milliseconds(150);
    Serve(VALUES);
    // Asked for before the switch, so that the loader already has the update to wait for when it
    // starts.
    RemoteConfig::UpdateWhileSceneLoading();
    Zelq::SceneManagement::SceneLoaderBase::SwitchToScene("MainMenu");
    int framesWaiting = 0;
    ASSERT_TRUE(StepWhileWaiting([&] {
        if (RemoteConfig::IsUpdated()) return true;
        EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "InitScene");
        ++framesWaiting;
        return false;
    }));
    // With a delay of 150 ms, many frames must pass while the old scene stays active: the wait
    // holds back the switch but does not block the main thread.
    EXPECT_GT(framesWaiting, 10);
    EXPECT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "MainMenu"; }));
    EXPECT_TRUE(RemoteConfig::IsUpdated());
    EXPECT_EQ(RemoteConfig::GetInt("Count", 3), 7);
}

TEST_F(Remote, AServiceThatCannotBeMadeIsLoggedOnceAndEveryCallerGetsItsDefault) {
    Engine::RemoteValues::Settings().failCreate = true;
    EXPECT_EQ(RemoteConfig::GetInt("Count", 3), 3);
    EXPECT_EQ(RemoteConfig::GetString("Name", "fox"), "fox");
    // Two reads but one exception line: the failure is remembered, and the second read does not
    // try to create the service again.
    EXPECT_EQ(Logs().Count(Engine::LogType::Exception), 1);
    EXPECT_TRUE(Logs().Contains("RemoteConfig runtime_error - RemoteValues: the SDK could not start"));
    EXPECT_THROW(RemoteConfig::GetBool("Flag", false, true), KeyNotFoundException);

    // A maker that gives nothing leaves the service empty and asks again next time.
    Engine::ResetAllState();
    // The reset also drops the platform, and off mobile platforms the reads would give their
    // defaults for another reason.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    int asked = 0;
    RemoteConfig::SetServiceMaker([&]() -> std::shared_ptr<RemoteConfig::IService> {
        ++asked;
        return nullptr;
    });
    EXPECT_EQ(RemoteConfig::GetInt("Count", 3), 3);
    EXPECT_FALSE(RemoteConfig::IsUpdated());
    bool ran = false;
    RemoteConfig::Update([&] { ran = true; });
    // Without a service there is nothing to wait for, so the handler runs inside Update and the
    // caller's flow goes on.
    EXPECT_TRUE(ran);
    EXPECT_EQ(asked, 2);
}

TEST_F(Remote, AHandlerAddedAfterTheHandOverStillRunsAndARemovedOneDoesNot) {
    Serve(VALUES);
    auto service = std::dynamic_pointer_cast<ConfigService>(RemoteConfig::GetService());
    ASSERT_TRUE(service);
    int ran = 0;
    // Kept in a variable because the same handler has to be given to both AddOnUpdated and
    // RemoveOnUpdated.
    Engine::Action removed([&] { ran += 100; });
    service->AddOnUpdated(removed);
    service->AddOnUpdated([&] { ++ran; });
    service->RemoveOnUpdated(removed);
    EXPECT_EQ(service->PendingHandlerCount(), 1u);
    Engine::Platform::JoinWorkers();
    // The hand-over empties the list before any handler has run, so a handler added from here on
    // can no longer rely on that list.
    EXPECT_EQ(service->PendingHandlerCount(), 0u);
    // Registered by a caller that saw the service not done a moment ago.
    service->AddOnUpdated([&] { ran += 10; });
    StepFrames(1);
    // 1 from the handler handed over and 10 from the late one; the removed handler would have
    // added 100.
    EXPECT_EQ(ran, 11);
    EXPECT_EQ(service->progress(), 1.0f);
}
