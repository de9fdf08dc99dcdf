/*
 * Plays a scripted review flow: launch checks its listener, records the call, then either throws
 * at once or leaves one callback to a worker thread. The script is shared state, so it has to be
 * set before the launch it is meant for.
 */
#include "engine/platform/AppReviewStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/platform/WorkerThreads.h"
#include "engine/services/CallRecord.h"

namespace Engine::Platform {
namespace {
// One script serves every handle of the class, since each factory call makes a new object.
AppReviewStandIn::Script& ScriptState() {
    static ClassWide<AppReviewStandIn::Script> s;
    return *s;
}

std::shared_ptr<JavaProxy> ListenerArg(std::string_view method, const std::vector<JavaValue>& args) {
    if (args.size() == 1)
        if (const auto* p = std::get_if<std::shared_ptr<JavaProxy>>(&args[0]); p && *p) return *p;
    throw JavaException("java.lang.NoSuchMethodError: no static method " + std::string(method) +
                        "(Lcom/vovizevodov/review/AppReviewListener;)V");
}
}  // namespace

AppReviewStandIn::Script& AppReviewStandIn::Settings() { return ScriptState(); }

void AppReviewStandIn::CallStatic(std::string_view method, const std::vector<JavaValue>& args) {
    if (method != "launch") throw JavaException("java.lang.NoSuchMethodError: no static method " + std::string(method));
    auto listener = ListenerArg(method, args);
    // A copy, so changing the settings after this point does not alter a launch already under way.
    const Script script = Settings();
    // Recorded before the outcome is looked at, so a launch that throws still leaves its line.
    Services::AppendJsonLine(RECORD_FILE, {{"method", "launch"}, {"listener", listener->javaInterface()}});
    if (script.outcome == Outcome::Throw)
        throw JavaException("com.vovizevodov.review.ReviewException: the review flow cannot start");

    const char* callback = script.outcome == Outcome::Complete ? "onComplete" : "onFailed";
    Log::Message(std::string("Review stand-in: the review flow ends with ") + callback);
    // The lambda holds the listener by shared_ptr, keeping it alive until the callback even if the
    // caller lets go.
    RunOnWorker(script.delay, [listener, callback] {
        Services::AppendJsonLine(RECORD_FILE, {{"callback", callback}});
        listener->Invoke(callback, {});
    });
}

void AppReviewStandIn::RegisterWith(std::map<std::string, JavaBridge::Factory, std::less<>>& classes) {
    classes[CLASS_NAME] = [] { return std::make_shared<AppReviewStandIn>(); };
}

}  // namespace Engine::Platform
