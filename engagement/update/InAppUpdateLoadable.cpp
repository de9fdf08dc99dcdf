/*
 * Holds the scene switch until isUpdateInProgress turns false. The routine starts the platform's
 * check once and then polls the flag; the callbacks move the progress and byte text meanwhile, and
 * a skipped or failed check ends the wait through Dispose.
 */
#include "engagement/update/InAppUpdateLoadable.h"

#include <algorithm>

#include "framework/debug/ZelqDebug.h"

namespace Zelq::Services {

InAppUpdateLoadable::InAppUpdateLoadable(std::shared_ptr<IInAppUpdatePlatform> platform) : m_Platform(std::move(platform)) {}

std::string InAppUpdateLoadable::GetProgressBytesString() const {
    std::scoped_lock lock(m_Mutex);
    return m_ProgressString;
}

std::shared_ptr<IInAppUpdatePlatform> InAppUpdateLoadable::platform() const {
    std::scoped_lock lock(m_Mutex);
    return m_Platform;
}

void InAppUpdateLoadable::ClearPlatform() {
    std::shared_ptr<IInAppUpdatePlatform> gone;
    std::scoped_lock lock(m_Mutex);
    gone.swap(m_Platform);  // released after the lock, in case it is the last owner
}

namespace {
// Takes the pointer by value: the coroutine frame keeps its own copy, so the loadable lives as
// long as the routine waiting on it.
Engine::Routine CheckAndWait(std::shared_ptr<InAppUpdateLoadable> self) {
    // This copy keeps the platform alive through the call, even if a callback clears m_Platform
    // meanwhile.
    if (auto platform = self->platform()) {
        try {
            platform->CheckForUpdates(self);
        } catch (const std::exception& e) {
            Utility::ZelqDebugExtensions::Exception(Utility::ZelqDebug::SceneLoader, "Check app version", e);
            self->Dispose();
        }
    }
    while (self->isUpdateInProgress.load()) co_await Engine::NextFrame();
}
}  // namespace

Engine::Routine InAppUpdateLoadable::GetEnumerator() { return CheckAndWait(shared_from_this()); }

void InAppUpdateLoadable::Dispose() {
    ClearPlatform();
    isUpdateInProgress.store(false);
}

void InAppUpdateLoadable::OnSkipped() { Dispose(); }

void InAppUpdateLoadable::OnBeginLoadUpdate(int64_t totalBytes) {
    m_TotalBytes.store(totalBytes);
    m_Progress.store(0.0f, std::memory_order_relaxed);
}

void InAppUpdateLoadable::OnLoadProgressChanged(int64_t loadedBytes) {
    const int64_t total = m_TotalBytes.load();
    // A total the store never announced gives no fraction rather than a division by zero.
    const float fraction = total > 0 ? static_cast<float>(static_cast<double>(loadedBytes) / static_cast<double>(total)) : 0.0f;
    // 5 of 20 bytes give 0.25; 25 of 20 would give 1.25 and are held at 1.
    m_Progress.store(std::clamp(fraction, 0.0f, 1.0f), std::memory_order_relaxed);
    // Built before the lock is taken, so a reader waits only for the move.
    std::string text = LoadableObject::BytesToString(loadedBytes, total);
    std::scoped_lock lock(m_Mutex);
    m_ProgressString = std::move(text);
}

}  // namespace Zelq::Services
