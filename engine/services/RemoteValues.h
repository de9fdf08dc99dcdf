#pragma once
// The stand-in of the analytics and remote-configuration SDK's remote values: one default
// instance that activates the values kept from an earlier fetch, fetches fresh ones and activates
// them, and reads a value by key as text, boolean or 64-bit integer. Calls return tasks that end
// on a worker thread after a delay of real time, as the SDK's do, and run their continuations
// there.
//
// The service's side is the JSON object in "RemoteValues.json" in the data folder, else in the
// resource "RemoteValues". A fetch keeps what it got in "RemoteValuesFetched.json" in the data
// folder, which the next run's activation starts from. Every call is recorded in
// "RemoteValues.jsonl" in the data folder. Tests script delays and failures.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::RemoteValues {

inline constexpr const char* SERVER_FILE = "RemoteValues.json";
inline constexpr const char* SERVER_RESOURCE = "RemoteValues";
inline constexpr const char* FETCHED_FILE = "RemoteValuesFetched.json";
inline constexpr const char* RECORD_FILE = "RemoteValues.jsonl";

// One asynchronous call. It ends once, on a worker thread.
class Task {
public:
    [[nodiscard]] bool IsCompleted() const;  // ended, with or without success
    [[nodiscard]] bool IsFaulted() const;
    [[nodiscard]] std::string Error() const;  // empty unless faulted
    // Runs on a worker thread once the task has ended (on a new worker at once when it already has).
    void ContinueWith(std::function<void(const Task&)> continuation);

    // The SDK's side: ends the task and runs the continuations on the calling thread.
    void Finish(bool faulted, std::string error);

private:
    mutable std::mutex m_Mutex;
    bool m_Completed = false;
    bool m_Faulted = false;
    std::string m_Error;
    std::vector<std::function<void(const Task&)>> m_Continuations;
};

// A value as the service holds it. A key the service does not know reads as the SDK's defaults:
// empty text, false, 0.
class Value {
public:
    Value() = default;
    explicit Value(nlohmann::json value) : m_Value(std::move(value)) {}
    // Text as it is; numbers and booleans as their JSON text; objects and arrays as JSON.
    [[nodiscard]] std::string StringValue() const;
    // "true", "1", "yes", "on" (any case) and their opposites; other text throws std::invalid_argument.
    [[nodiscard]] bool BooleanValue() const;
    // The text as a whole decimal integer; throws std::invalid_argument, or std::out_of_range past 64 bits.
    [[nodiscard]] int64_t LongValue() const;
    [[nodiscard]] bool IsDefault() const { return m_Value.is_null(); }

private:
    nlohmann::json m_Value;
};

class Instance {
public:
    // Makes the values kept from the last fetch the active ones.
    std::shared_ptr<Task> ActivateAsync();
    // Reads the service's values and makes them the active ones.
    std::shared_ptr<Task> FetchAndActivateAsync();
    // Of the active values; from any thread.
    [[nodiscard]] Value GetValue(std::string_view key) const;
};

// The default instance; throws std::runtime_error when a test scripts the SDK to fail to start.
[[nodiscard]] Instance& DefaultInstance();

struct Script {
    std::chrono::milliseconds delay{150};  // real time until a task ends
    bool failCreate = false;               // DefaultInstance throws
    bool failActivate = false;             // ActivateAsync ends faulted, the values stay as they were
    bool failFetch = false;                // FetchAndActivateAsync ends faulted ("no connection")
};
// Back to the defaults on reset.
Script& Settings();

}  // namespace Engine::RemoteValues
