#pragma once
// The stand-in of the maker's review plug-in, com.vovizevodov.review.AppReviewBridge: its static
// launch(listener) starts the store's review flow and, when the flow ends, calls the listener's
// onComplete or onFailed on the plug-in's own thread. Here the flow is a wait of real time; a test
// scripts how it ends. Every call and callback is recorded in "AppReviewBridge.jsonl" in the data
// folder.
#include <chrono>
#include <map>
#include <string>

#include "engine/platform/JavaBridge.h"

namespace Engine::Platform {

class AppReviewStandIn : public JavaClass {
public:
    static constexpr const char* CLASS_NAME = "com.vovizevodov.review.AppReviewBridge";
    static constexpr const char* RECORD_FILE = "AppReviewBridge.jsonl";

    enum class Outcome {
        Complete,  // the flow ran: onComplete
        Fail,      // the store could not show it: onFailed
        Throw,     // launch itself throws a JavaException
    };
    struct Script {
        Outcome outcome = Outcome::Complete;
        std::chrono::milliseconds delay{400};  // real time from launch to the callback
    };
    // What the next launches do; back to the defaults on reset.
    static Script& Settings();

    void CallStatic(std::string_view method, const std::vector<JavaValue>& args) override;
    static void RegisterWith(std::map<std::string, JavaBridge::Factory, std::less<>>& classes);
};

}  // namespace Engine::Platform
