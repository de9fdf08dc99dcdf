#pragma once
// The stand-in of the maker's update plug-in, com.vovizevodov.appupdate.AppUpdateBridge: its
// static check(listener) asks the store for a newer version and answers on the plug-in's own
// thread: onSkippedAppUpdate (none, or the user declined), or onBeginLoadAppUpdate(long total)
// followed by onLoadProgressAppUpdated(long loaded) as the download runs; after a download the
// store's own flow takes the application over, so no further callback comes. Here no update is
// offered unless a test scripts one. Every call and callback is recorded in "AppUpdateBridge.jsonl"
// in the data folder.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "engine/platform/JavaBridge.h"

namespace Engine::Platform {

class AppUpdateStandIn : public JavaClass {
public:
    static constexpr const char* CLASS_NAME = "com.vovizevodov.appupdate.AppUpdateBridge";
    static constexpr const char* RECORD_FILE = "AppUpdateBridge.jsonl";

    enum class Outcome {
        Skip,      // onSkippedAppUpdate
        Download,  // onBeginLoadAppUpdate, then the progress steps
        Throw,     // check itself throws a JavaException
    };
    struct Script {
        Outcome outcome = Outcome::Skip;
        std::chrono::milliseconds delay{200};  // real time from check to the first callback
        int64_t totalBytes = 1 << 20;          // of the download
        int progressSteps = 4;                 // onLoadProgressAppUpdated calls, evenly up to the total
        std::chrono::milliseconds stepDelay{100};
    };
    // What the next checks do; back to the defaults on reset.
    static Script& Settings();

    void CallStatic(std::string_view method, const std::vector<JavaValue>& args) override;
    static void RegisterWith(std::map<std::string, JavaBridge::Factory, std::less<>>& classes);
};

}  // namespace Engine::Platform
