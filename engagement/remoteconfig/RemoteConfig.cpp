/*
 * Gives the program one place to read remote values, with a default for reads that fail.
 * GetService makes the shared service on first use and keeps it, and the typed getters pass
 * through ReadOr, which decides between the value, the default and an exception. Update and
 * UpdateWhileSceneLoading let callers wait for fresh values by callback or as part of a scene
 * load.
 */
#include "engagement/remoteconfig/RemoteConfig.h"

#include "engagement/remoteconfig/ConfigService.h"
#include "engine/core/Application.h"
#include "engine/core/Reset.h"
#include "framework/debug/CatchedException.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace Zelq::Services {
namespace {
struct State {
    std::shared_ptr<RemoteConfig::IService> service;
    RemoteConfig::ServiceMaker maker;
};
State& S() {
    static Engine::ClassWide<State> s;
    return *s;
}

std::shared_ptr<RemoteConfig::IService> MakeDefault() { return RemoteServices::ConfigService::Create(); }

// The read, or the default when it fails and the caller does not want the failure.
template <class T, class Read>
T ReadOr(const T& defaultValue, bool throwOnNotFound, const std::string& key, Read&& read) {
    // A read can be what creates the service and so starts the fetch.
    auto service = RemoteConfig::GetService();
    if (!service) {
        if (throwOnNotFound) throw KeyNotFoundException("No remote config service to read '" + key + "' from.");
        return defaultValue;
    }
    // The default covers any read that throws: a stored 5000000000 read by GetInt with default 7
    // gives 7. With `throwOnNotFound` the original exception goes on unchanged, here
    // std::out_of_range.
    try {
        return read(*service);
    } catch (const std::exception&) {
        if (throwOnNotFound) throw;
        return defaultValue;
    }
}
}  // namespace

std::shared_ptr<RemoteConfig::IService> RemoteConfig::GetService() {
    auto& s = S();
    if (s.service) return s.service;
    // Off mobile the maker is not consulted, so the SDK is never started there.
    if (!Engine::Application::isMobilePlatform()) {
        s.service = std::make_shared<InvalidService>();
        return s.service;
    }
    try {
        s.service = s.maker ? s.maker() : MakeDefault();
    } catch (const std::exception& e) {
        Utils::LogException(e, "RemoteConfig");
        s.service = std::make_shared<InvalidService>();
    }
    return s.service;
}

// Looks at the state directly, so asking does not create the service or start a fetch.
bool RemoteConfig::IsUpdated() { return S().service && S().service->isDone(); }

// The callback runs inside this call when the values are already in, otherwise later from the
// service. Should the service finish between the test and AddOnUpdated, ConfigService queues the
// callback for the next frame, so it is not lost. An empty callback still gets the service
// started.
void RemoteConfig::Update(const Engine::Action& callback) {
    auto service = GetService();
    if (service && !service->isDone()) {
        service->AddOnUpdated(callback);
        return;
    }
    if (callback) callback();
}

void RemoteConfig::UpdateWhileSceneLoading() {
    if (auto service = GetService()) SceneManagement::SceneLoaderBase::AddLoadable(service);
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue, bool throwOnNotFound) {
    return ReadOr(defaultValue, throwOnNotFound, key, [&](IService& s) { return s.GetString(key); });
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue, bool throwOnNotFound) {
    return ReadOr(defaultValue, throwOnNotFound, key, [&](IService& s) { return s.GetInt(key); });
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue, bool throwOnNotFound) {
    return ReadOr(defaultValue, throwOnNotFound, key, [&](IService& s) { return s.GetBool(key); });
}

RemoteConfig::Dictionary RemoteConfig::GetDictionary(const std::string& key, const Dictionary& defaultValue,
                                                     bool throwOnNotFound) {
    return ReadOr(defaultValue, throwOnNotFound, key, [&](IService& s) { return s.GetDictionary(key); });
}

// Has to come before the first GetService; a service already made stays in use.
void RemoteConfig::SetServiceMaker(ServiceMaker maker) { S().maker = std::move(maker); }

}  // namespace Zelq::Services
