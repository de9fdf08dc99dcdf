#pragma once
// The remote-configuration service of the analytics and remote-configuration SDK. Made once per
// run: it activates the values kept from an earlier fetch, then fetches fresh ones and activates
// them; once both tasks have ended (with or without success) it is done, and every handler
// registered so far is handed to the next-frame queue. The tasks end on the SDK's worker threads;
// only the next-frame queue crosses to the main thread. Reads are on the main thread.
#include <atomic>
#include <memory>
#include <vector>

#include "engagement/remoteconfig/RemoteConfig.h"

namespace Engine::RemoteValues {
class Instance;
}

namespace Zelq::RemoteServices {

class ConfigService final : public Services::RemoteConfig::IService, public std::enable_shared_from_this<ConfigService> {
public:
    // Starts the two tasks. Throws when the SDK cannot start.
    static std::shared_ptr<ConfigService> Create();

    [[nodiscard]] std::string identifier() const override { return "Remote Config update"; }
    [[nodiscard]] bool isDone() const override { return m_IsDone.load(); }
    [[nodiscard]] float progress() const override { return isDone() ? 1.0f : 0.0f; }
    [[nodiscard]] std::string GetProgressBytesString() const override { return {}; }
    // Waits a frame at a time until done.
    Engine::Routine GetEnumerator() override;
    void Dispose() override {}
    [[nodiscard]] std::string ClassName() const override { return "Zelq.RemoteServices.ConfigService"; }

    // Lock-free; a handler added after the hand-over goes to the next-frame queue itself.
    void AddOnUpdated(const Engine::Action& handler) override;
    void RemoveOnUpdated(const Engine::Action& handler) override;

    // For a key the service does not know: the SDK's defaults (empty text, 0, false), no error.
    std::string GetString(const std::string& key) override;
    // The value as a 64-bit integer; outside the 32-bit range it throws std::out_of_range.
    int GetInt(const std::string& key) override;
    bool GetBool(const std::string& key) override;
    // The text parsed as a JSON object; anything else throws.
    Services::RemoteConfig::Dictionary GetDictionary(const std::string& key) override;

    // Handlers waiting for the hand-over.
    [[nodiscard]] size_t PendingHandlerCount() const;

    explicit ConfigService(Engine::RemoteValues::Instance& remote);  // use Create

private:
    using Handlers = std::vector<Engine::Action>;
    void Start();
    // On the SDK's thread, after the fetch: done, then every handler to the next-frame queue.
    void HandOver();

    Engine::RemoteValues::Instance& remote;
    std::atomic<bool> m_IsDone{false};
    // Null once handed over, so a late registration knows it missed the hand-over.
    std::atomic<std::shared_ptr<const Handlers>> m_OnUpdated{std::make_shared<const Handlers>()};
};

}  // namespace Zelq::RemoteServices
