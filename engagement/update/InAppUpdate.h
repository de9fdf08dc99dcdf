#pragma once
// The in-app update: before the first scene loads, an update check is queued as a loadable, so
// the switch from the start scene to the first scene waits behind the loading screen while the
// store's update flow runs. The maker's Android update plug-in answers on a thread of its own and
// writes straight into the loadable.
#include <memory>

#include "engagement/update/InAppUpdateLoadable.h"
#include "engine/platform/JavaBridge.h"

namespace Zelq::Services {

class InAppUpdate {
public:
    using IPlatform = IInAppUpdatePlatform;
    // Start-up hook before the first scene: nothing in the editor; elsewhere the check is queued.
    static void Init();
};

// The listener the update plug-in calls back (com.vovizevodov.appupdate.AppUpdateListener).
class InAppUpdateAndroid final : public Engine::Platform::JavaProxy,
                                 public IInAppUpdatePlatform,
                                 public std::enable_shared_from_this<InAppUpdateAndroid> {
public:
    static constexpr const char* package = "com.vovizevodov.appupdate.";
    static constexpr const char* LISTENER_INTERFACE = "com.vovizevodov.appupdate.AppUpdateListener";
    static constexpr const char* BRIDGE_CLASS = "com.vovizevodov.appupdate.AppUpdateBridge";

    InAppUpdateAndroid();

    // Main thread: keeps the loadable and asks the plug-in; a missing class or a failing call throws.
    void CheckForUpdates(const std::shared_ptr<InAppUpdateLoadable>& loadable) override;
    // The plug-in's callbacks, on its thread: straight into the loadable.
    void Invoke(std::string_view method, const std::vector<Engine::Platform::JavaValue>& args) override;

private:
    // Not an owner: the loadable owns this platform until the check ends.
    std::weak_ptr<InAppUpdateLoadable> m_Loadable;
};

}  // namespace Zelq::Services
