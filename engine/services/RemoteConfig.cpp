/*
 * Simulates a configuration fetch that ends some frames after it was asked for, then serves the
 * integers it brought. FetchConfigs sets a countdown in the shared state, a frame hook counts it
 * down during Update, and Complete replaces the values before it tells the listeners. GetInt
 * therefore goes on answering from the previous fetch until the countdown ends.
 */
#include "engine/services/RemoteConfig.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/formats/JsonNumbers.h"

namespace Engine::RemoteConfig {
namespace {
struct State {
    Event<FetchResponse> completed;
    std::map<std::string, int> values;
    TestSettings settings;
    // Frames left until the fetch completes; -1 means that no fetch is under way.
    int pendingFrames = -1;
    int fetches = 0;
};
State& S() {
    static ClassWide<State> s([](auto& s) {
        s.completed.RemoveAllListeners();
        s.values.clear();
        s.settings = {};
        s.pendingFrames = -1;
        s.fetches = 0;
    });
    return *s;
}

std::optional<nlohmann::json> ReadValues() { return Resources::LoadJsonFromDataOrResource("RemoteConfig"); }

void Complete() {
    auto& s = S();
    FetchResponse response;
    s.values.clear();
    auto json = s.settings.fail ? std::nullopt : ReadValues();
    if (json && !json->is_object()) {
        Log::Warning("RemoteConfig: the configuration is not a JSON object; the defaults are used");
        json.reset();
    }
    if (json) {
        // Values that are not integers, or that ToInteger cannot give as an int, are left out, so
        // GetInt answers with the caller's default for them.
        for (auto& [k, v] : json->items())
            if (auto n = v.is_number_integer() ? Json::ToInteger<int>(v) : std::nullopt) s.values[k] = *n;
        response.origin = ConfigOrigin::Remote;
    } else {
        // Missing or unusable configuration still counts as a success with default origin; only a
        // scripted failure clears the success flag.
        response.origin = ConfigOrigin::Default;
        response.success = !s.settings.fail;
    }
    s.completed.Invoke(response);
}

void EnsureHook() {
    static bool added = false;
    if (added) return;
    added = true;
    Frame::AddHook(Frame::Phase::Update, "RemoteConfig", [] {
        auto& s = S();
        if (s.pendingFrames < 0) return;
        if (--s.pendingFrames <= 0) {
            // Cleared before Complete, so a listener that starts another fetch does not have its
            // countdown wiped.
            s.pendingFrames = -1;
            Complete();
        }
    });
}
}  // namespace

Event<FetchResponse>& FetchCompleted() { return S().completed; }
TestSettings& Settings() { return S().settings; }
int FetchCount() { return S().fetches; }

void FetchConfigs(const std::map<std::string, std::string>&, const std::map<std::string, std::string>&) {
    EnsureHook();
    ++S().fetches;
    // At least one frame, so a delay of 0 acts like 1; a delay of 3 completes on the hook's third
    // run. A call during a pending fetch restarts the countdown, and both calls share one
    // completion.
    S().pendingFrames = std::max(1, S().settings.delayFrames);
}

int GetInt(const std::string& key, int defaultValue) {
    auto it = S().values.find(key);
    return it == S().values.end() ? defaultValue : it->second;
}

}  // namespace Engine::RemoteConfig
