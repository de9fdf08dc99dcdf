/*
 * Plays a scripted update check: the listener is validated and the call recorded, then the script
 * decides between an exception on the calling thread, a single skip callback, or a begin callback
 * followed by timed progress. The callbacks run on a worker thread and go through one helper that
 * records each before delivering it.
 */
#include "engine/platform/AppUpdateStandIn.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/platform/WorkerThreads.h"
#include "engine/services/CallRecord.h"

namespace Engine::Platform {
namespace {
AppUpdateStandIn::Script& ScriptState() {
    static ClassWide<AppUpdateStandIn::Script> s;
    return *s;
}

// Only the first argument is recorded, and it must be an int64_t, or std::get throws.
void Callback(JavaProxy& listener, const char* method, std::vector<JavaValue> args) {
    nlohmann::json line{{"callback", method}};
    if (!args.empty()) line["args"] = nlohmann::json::array({std::get<int64_t>(args[0])});
    Services::AppendJsonLine(AppUpdateStandIn::RECORD_FILE, line);
    listener.Invoke(method, args);
}
}  // namespace

AppUpdateStandIn::Script& AppUpdateStandIn::Settings() { return ScriptState(); }

void AppUpdateStandIn::CallStatic(std::string_view method, const std::vector<JavaValue>& args) {
    if (method != "check") throw JavaException("java.lang.NoSuchMethodError: no static method " + std::string(method));
    std::shared_ptr<JavaProxy> listener;
    if (args.size() == 1)
        if (const auto* p = std::get_if<std::shared_ptr<JavaProxy>>(&args[0])) listener = *p;
    // A wrong argument count, a wrong type and a null proxy all end here, so the code below can
    // use the listener freely.
    if (!listener)
        throw JavaException(
            "java.lang.NoSuchMethodError: no static method check(Lcom/vovizevodov/appupdate/AppUpdateListener;)V");
    const Script script = Settings();
    Services::AppendJsonLine(RECORD_FILE, {{"method", "check"}, {"listener", listener->javaInterface()}});
    if (script.outcome == Outcome::Throw)
        throw JavaException("com.vovizevodov.appupdate.UpdateException: the store cannot be reached");

    if (script.outcome == Outcome::Skip) {
        RunOnWorker(script.delay, [listener] { Callback(*listener, "onSkippedAppUpdate", {}); });
        return;
    }
    Log::Message("Update stand-in: downloading an update of " + std::to_string(script.totalBytes) + " bytes");
    RunOnWorker(script.delay, [listener, script] {
        Callback(*listener, "onBeginLoadAppUpdate", {script.totalBytes});
        // At least one step, which also keeps the division below from dividing by zero.
        const int steps = std::max(1, script.progressSteps);
        for (int i = 1; i <= steps; ++i) {
            // A false result ends the download early, with no further progress callbacks.
            if (!WorkerSleep(script.stepDelay)) return;
            // Multiplying before dividing makes the last step exactly the total: 1048576 bytes in
            // 4 steps report 262144, 524288, 786432 and 1048576.
            Callback(*listener, "onLoadProgressAppUpdated", {script.totalBytes * i / steps});
        }
    });
}

void AppUpdateStandIn::RegisterWith(std::map<std::string, JavaBridge::Factory, std::less<>>& classes) {
    classes[CLASS_NAME] = [] { return std::make_shared<AppUpdateStandIn>(); };
}

}  // namespace Engine::Platform
