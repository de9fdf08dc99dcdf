#pragma once
// Remote values with defaults. The facade reads through one service, made on first use: on mobile
// platforms the remote-configuration service (ConfigService), elsewhere, or when that cannot be
// made, an inert service that knows no key, so every caller gets its default. Main thread only.
//
//   int factor = RemoteConfig::GetInt("Factor", 1);      // 1 until the remote values say otherwise
//   RemoteConfig::Update(onValuesActive);                // at once, or once the values are active
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Delegate.h"
#include "framework/scenes/Loadable.h"

namespace Zelq::Services {

// What a read of a key the service does not have throws.
struct KeyNotFoundException : std::out_of_range {
    using std::out_of_range::out_of_range;
};

class RemoteConfig {
public:
    using Dictionary = std::map<std::string, nlohmann::json>;

    // A remote-configuration service; also a loadable, so a scene switch can wait for it.
    class IService : public ILoadable {
    public:
        // Runs once the values are active (on the main thread, on a later frame).
        virtual void AddOnUpdated(const Engine::Action& handler) = 0;
        virtual void RemoveOnUpdated(const Engine::Action& handler) = 0;
        virtual std::string GetString(const std::string& key) = 0;
        virtual int GetInt(const std::string& key) = 0;
        virtual bool GetBool(const std::string& key) = 0;
        virtual Dictionary GetDictionary(const std::string& key) = 0;
    };

    // Done from the start; every read throws KeyNotFoundException.
    class InvalidService final : public IService {
    public:
        [[nodiscard]] std::string identifier() const override { return "RemoteConfig update"; }
        [[nodiscard]] bool isDone() const override { return true; }
        [[nodiscard]] float progress() const override { return 1.0f; }
        [[nodiscard]] std::string GetProgressBytesString() const override { return {}; }
        Engine::Routine GetEnumerator() override { return {}; }
        void Dispose() override {}
        void AddOnUpdated(const Engine::Action&) override {}
        void RemoveOnUpdated(const Engine::Action&) override {}
        std::string GetString(const std::string& key) override { throw NotFound(key); }
        int GetInt(const std::string& key) override { throw NotFound(key); }
        bool GetBool(const std::string& key) override { throw NotFound(key); }
        Dictionary GetDictionary(const std::string& key) override { throw NotFound(key); }
        [[nodiscard]] std::string ClassName() const override { return "Zelq.Services.RemoteConfig.InvalidService"; }

    private:
        static KeyNotFoundException NotFound(const std::string& key) {
            return KeyNotFoundException("The given key '" + key + "' was not present in the remote config.");
        }
    };

    // The service, made on first use (see the top of this file); may be empty when the maker
    // gave nothing.
    static std::shared_ptr<IService> GetService();
    // A service exists and its values are active.
    [[nodiscard]] static bool IsUpdated();
    // Runs `callback` once the values are active: at once when they are (or no service can be
    // made), else from the service's hand-over on a later frame.
    static void Update(const Engine::Action& callback);
    // The next scene switch waits behind the loading screen until the values are active.
    static void UpdateWhileSceneLoading();

    // The service's value for `key`; when the read fails (no such key, a conversion error, no
    // service), the default, or the failure again when `throwOnNotFound`.
    static std::string GetString(const std::string& key, const std::string& defaultValue = {}, bool throwOnNotFound = false);
    static int GetInt(const std::string& key, int defaultValue = 0, bool throwOnNotFound = false);
    static bool GetBool(const std::string& key, bool defaultValue = false, bool throwOnNotFound = false);
    static Dictionary GetDictionary(const std::string& key, const Dictionary& defaultValue = {}, bool throwOnNotFound = false);

    // What makes the mobile platforms' service; it may throw or give nothing. The remote-
    // configuration service by default; tests put their own.
    using ServiceMaker = std::function<std::shared_ptr<IService>()>;
    static void SetServiceMaker(ServiceMaker maker);
};

}  // namespace Zelq::Services
