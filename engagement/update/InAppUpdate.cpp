/*
 * Joins the update plug-in to the scene loader: Init wraps a Java listener in a loadable and
 * queues it, and the loadable later calls CheckForUpdates on that listener. The plug-in's answers
 * reach Invoke by method name and pass on to the loadable. The loadable owns the listener, which
 * points back only weakly, so the two don't keep each other alive.
 */
#include "engagement/update/InAppUpdate.h"

#include "engine/core/Application.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace Zelq::Services {

using Engine::Platform::JavaException;
using Engine::Platform::JavaValue;

void InAppUpdate::Init() {
    if (Engine::Application::isEditor()) return;
    auto loadable = std::make_shared<InAppUpdateLoadable>(std::make_shared<InAppUpdateAndroid>());
    SceneManagement::SceneLoaderBase::AddLoadable(loadable);
}

InAppUpdateAndroid::InAppUpdateAndroid() : JavaProxy(LISTENER_INTERFACE) {}

void InAppUpdateAndroid::CheckForUpdates(const std::shared_ptr<InAppUpdateLoadable>& loadable) {
    // Set before the call, since the plug-in may answer on its own thread before CallStatic
    // returns.
    m_Loadable = loadable;
    auto bridge = Engine::Platform::JavaBridge::FindClass(BRIDGE_CLASS);
    if (!bridge) throw JavaException(std::string("java.lang.ClassNotFoundException: ") + BRIDGE_CLASS);
    bridge->CallStatic("check", {std::static_pointer_cast<JavaProxy>(shared_from_this())});
}

namespace {
// Exactly one int64_t is accepted; any other count or type is reported like a missing method.
int64_t LongArg(std::string_view method, const std::vector<JavaValue>& args) {
    if (args.size() == 1)
        if (const auto* n = std::get_if<int64_t>(&args[0])) return *n;
    throw JavaException("java.lang.NoSuchMethodError: " + std::string(InAppUpdateAndroid::LISTENER_INTERFACE) + "." +
                        std::string(method) + "(J)V");
}
}  // namespace

void InAppUpdateAndroid::Invoke(std::string_view method, const std::vector<JavaValue>& args) {
    auto loadable = m_Loadable.lock();
    if (method == "onSkippedAppUpdate") {
        if (loadable) loadable->OnSkipped();
    } else if (method == "onBeginLoadAppUpdate") {
        // Read before the loadable is looked at, so a bad argument throws even when nobody is left
        // to tell.
        const int64_t total = LongArg(method, args);
        if (loadable) loadable->OnBeginLoadUpdate(total);
    } else if (method == "onLoadProgressAppUpdated") {
        const int64_t loaded = LongArg(method, args);
        if (loadable) loadable->OnLoadProgressChanged(loaded);
    } else {
        throw JavaException("java.lang.NoSuchMethodError: " + std::string(LISTENER_INTERFACE) + "." + std::string(method));
    }
}

}  // namespace Zelq::Services
