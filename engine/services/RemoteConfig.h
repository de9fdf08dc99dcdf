#pragma once
// The stand-in of the second remote-configuration service client: a fetch with user and
// application attributes that completes (on the main thread, on a later frame) with the origin of
// its values, and integers read by key. Values come from "RemoteConfig.json" in the persistent
// data folder, else from the resource "RemoteConfig"; tests can make a fetch fail or be slow.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.h"

namespace Engine::RemoteConfig {

enum class ConfigOrigin { Default, Cached, Remote };

struct FetchResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
    bool success = true;
};

Event<FetchResponse>& FetchCompleted();
// Starts a fetch; it completes after `Settings().delayFrames` frames.
void FetchConfigs(const std::map<std::string, std::string>& userAttributes,
                  const std::map<std::string, std::string>& appAttributes);
[[nodiscard]] int GetInt(const std::string& key, int defaultValue = 0);
[[nodiscard]] int FetchCount();

struct TestSettings {
    bool fail = false;    // complete from the defaults (all values absent)
    int delayFrames = 1;  // frames until the completion
};
TestSettings& Settings();

}  // namespace Engine::RemoteConfig
