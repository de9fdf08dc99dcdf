#pragma once
// The update check as a loadable: the first scene switch waits behind the loading screen while the
// store's update flow runs, showing the download's progress and byte count. The update plug-in
// writes the fields from its own thread, so each is an atomic value (the flag with full barriers)
// or guarded, and the loading screen reads them each frame on the main thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "framework/scenes/Loadable.h"

namespace Zelq::Services {

class InAppUpdateLoadable;

// What checks for a newer version: the update plug-in on a device.
class IInAppUpdatePlatform {
public:
    virtual ~IInAppUpdatePlatform() = default;
    // Starts the check; the answer comes through the loadable's callbacks. May throw.
    virtual void CheckForUpdates(const std::shared_ptr<InAppUpdateLoadable>& loadable) = 0;
};

class InAppUpdateLoadable final : public ILoadable, public std::enable_shared_from_this<InAppUpdateLoadable> {
public:
    static constexpr const char* IDENTIFIER = "Update application version";

    explicit InAppUpdateLoadable(std::shared_ptr<IInAppUpdatePlatform> platform);

    [[nodiscard]] std::string identifier() const override { return IDENTIFIER; }
    [[nodiscard]] bool isDone() const override { return !isUpdateInProgress.load(); }
    [[nodiscard]] float progress() const override { return m_Progress.load(std::memory_order_relaxed); }  // 0..1
    [[nodiscard]] std::string GetProgressBytesString() const override;
    // Checks once (when a platform is set), then waits a frame at a time while the update runs.
    Engine::Routine GetEnumerator() override;
    // Ends the wait: the platform is let go and the update counts as done.
    void Dispose() override;
    [[nodiscard]] std::string ClassName() const override { return "Zelq.Services.InAppUpdateLoadable"; }

    // From the plug-in's thread (or the main thread).
    // No update, or the user declined it: the switch goes on.
    void OnSkipped();
    // A download of `totalBytes` begins.
    void OnBeginLoadUpdate(int64_t totalBytes);
    // `loadedBytes` of the total have arrived: progress and the byte text follow.
    void OnLoadProgressChanged(int64_t loadedBytes);

    [[nodiscard]] std::shared_ptr<IInAppUpdatePlatform> platform() const;
    [[nodiscard]] int64_t totalBytes() const { return m_TotalBytes.load(); }

    std::atomic<bool> isUpdateInProgress{true};

private:
    void ClearPlatform();

    mutable std::mutex m_Mutex;  // the platform and the byte text
    std::shared_ptr<IInAppUpdatePlatform> m_Platform;
    std::string m_ProgressString = "...";
    std::atomic<int64_t> m_TotalBytes{0};
    std::atomic<float> m_Progress{0.0f};
};

}  // namespace Zelq::Services
