/*
 * Checks how remote values are read as text, boolean or whole number, and how they travel from the
 * service to the program. A JSON file in the data folder plays the service; a fetch stores what it
 * read, and an activation makes stored values visible to GetValue. Tasks end on worker threads, so
 * the tests join the workers before they look at results.
 */
#include "engine/services/RemoteValues.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/core/Reset.h"
#include "engine/platform/WorkerThreads.h"
#include "engine/services/CallRecord.h"
#include "support/EngineTest.h"

namespace {
using namespace std::chrono_literals;
using Engine::RemoteValues::DefaultInstance;
using Engine::RemoteValues::Settings;
using Engine::RemoteValues::Task;
using Engine::RemoteValues::Value;

class RemoteValues : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Settings().delay = 5ms;
    }
    void Write(const char* file, const std::string& json) { std::ofstream(DataFolder() / file) << json; }
    // Runs the task to its end and reports the thread its continuation ran on.
    std::thread::id Finish(const std::shared_ptr<Task>& task) {
        std::thread::id where;
        // The continuation writes to a local by reference, so the workers have to be joined before
        // where is read or goes out of scope.
        task->ContinueWith([&](const Task&) { where = std::this_thread::get_id(); });
        Engine::Platform::JoinWorkers();
        EXPECT_TRUE(task->IsCompleted());
        return where;
    }
};

// One JSON text and what each of the three readers makes of it. The text reader has a result in
// every case, so only the other two are optional.
struct ValueCase {
    const char* json;
    std::string text;
    std::optional<bool> boolean;   // nullopt: throws
    std::optional<int64_t> whole;  // nullopt: throws
};
}  // namespace

TEST(RemoteValue, ReadsAsTextBooleanAndWholeNumberOrThrows) {
    const ValueCase cases[] = {
        {"null", "", false, 0},  // a key the service does not know: the defaults
        {"\"bee\"", "bee", std::nullopt, std::nullopt},
        {"7", "7", std::nullopt, 7},
        {"\"-12\"", "-12", std::nullopt, -12},
        {"1", "1", true, 1},
        {"0", "0", false, 0},
        {"true", "true", true, std::nullopt},
        {"\"Off\"", "Off", false, std::nullopt},
        {"2.5", "2.5", std::nullopt, std::nullopt},
        {"\"99999999999999999999\"", "99999999999999999999", std::nullopt, std::nullopt},
        {"{\"a\":1}", "{\"a\":1}", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        Value v(nlohmann::json::parse(c.json));
        EXPECT_EQ(v.StringValue(), c.text) << c.json;
        if (c.boolean) {
            EXPECT_EQ(v.BooleanValue(), *c.boolean) << c.json;
        } else {
            EXPECT_THROW((void)v.BooleanValue(), std::invalid_argument) << c.json;
        }
        if (c.whole) {
            EXPECT_EQ(v.LongValue(), *c.whole) << c.json;
        } else {
            // Accepts any exception type, unlike the boolean check above: text that is no number
            // and a number too large for int64_t both count as refusals here.
            EXPECT_ANY_THROW((void)v.LongValue()) << c.json;
        }
    }
}

TEST_F(RemoteValues, FetchReadsTheServiceAndTheNextRunActivatesWhatWasFetched) {
    Write("RemoteValues.json", R"({"Count": 7, "Name": "bee"})");
    auto& remote = DefaultInstance();
    EXPECT_NE(Finish(remote.ActivateAsync()), std::this_thread::get_id());
    EXPECT_TRUE(remote.GetValue("Count").IsDefault()) << "nothing fetched before";
    auto fetch = remote.FetchAndActivateAsync();
    Finish(fetch);
    EXPECT_FALSE(fetch->IsFaulted());
    EXPECT_EQ(remote.GetValue("Count").LongValue(), 7);

    // The next run: the service has changed, the stored values come first.
    Engine::ResetAllState();
    // The reset is followed by setting the delay again and by asking for DefaultInstance() afresh;
    // the reference taken in the first run is not used past this point.
    Settings().delay = 5ms;
    Write("RemoteValues.json", R"({"Count": 9})");
    // Values stored by the earlier run stay invisible until ActivateAsync has finished. Then Count
    // is the stored 7, not the 9 now in the service file.
    EXPECT_TRUE(DefaultInstance().GetValue("Count").IsDefault());
    Finish(DefaultInstance().ActivateAsync());
    EXPECT_EQ(DefaultInstance().GetValue("Count").LongValue(), 7);
    EXPECT_EQ(DefaultInstance().GetValue("Name").StringValue(), "bee");

    auto calls = Engine::Services::ReadJsonLines(Engine::RemoteValues::RECORD_FILE);
    // One line each for the first activation, the fetch and the activation after the reset: the
    // record outlives the reset, and GetValue adds nothing to it. Index 1 is therefore the fetch.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], (nlohmann::json{{"call", "FetchAndActivateAsync"}, {"result", "ok"}}));
}

TEST_F(RemoteValues, AFailedFetchKeepsTheValuesAndAFailedStartThrows) {
    // Seeds the stored values directly, as if an earlier run had fetched them. The differing 8 in
    // the service file would show up if the failed fetch had let it through.
    Write("RemoteValuesFetched.json", R"({"Count": 5})");
    Write("RemoteValues.json", R"({"Count": 8})");
    Finish(DefaultInstance().ActivateAsync());
    Settings().failFetch = true;
    auto fetch = DefaultInstance().FetchAndActivateAsync();
    Finish(fetch);
    EXPECT_TRUE(fetch->IsFaulted());
    EXPECT_EQ(fetch->Error(), "the service could not be reached");
    EXPECT_EQ(DefaultInstance().GetValue("Count").LongValue(), 5);

    // A continuation added after the end still runs, on a worker.
    std::thread::id late;
    fetch->ContinueWith([&](const Task& t) {
        EXPECT_TRUE(t.IsFaulted());
        late = std::this_thread::get_id();
    });
    Engine::Platform::JoinWorkers();
    // A default-constructed id belongs to no thread, so this proves that the late continuation ran
    // at all.
    EXPECT_NE(late, std::thread::id());
    EXPECT_NE(late, std::this_thread::get_id());

    // Applies to the next DefaultInstance() call, even though earlier calls in this test
    // succeeded.
    Settings().failCreate = true;
    EXPECT_THROW((void)DefaultInstance(), std::runtime_error);
}
