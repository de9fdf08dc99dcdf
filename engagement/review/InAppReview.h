#pragma once
// The store's in-app review, reached through the maker's Android review plug-in. The plug-in calls
// back on a thread of its own; everything it causes is handed to the main thread through the
// next-frame queue. While the flow runs the please-wait panel is shown. A failing flow opens the
// application's store page instead, and the caller's callback still runs.
//
// Launch and OpenBrowser are for grown-up screens (the hidden menu, a gated dialog); a child's
// tap goes through LaunchAfterCheck or OpenBrowserAfterCheck, which ask the parental check first.
#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/platform/JavaBridge.h"

namespace Zelq {
class WarningPanel;
}

namespace Zelq::Services {

class InAppReview {
public:
    // On a device the plug-in's flow, the callback (when given) on the frame after it ends; in
    // the editor and on other platforms the store page and then the callback at once.
    static void Launch(const Engine::Action& callback = {});
    // Opens the application's store link (in the editor only logs it).
    static void OpenBrowser();

    // From a child's tap: the parental check, then Launch; refused, only the callback runs.
    static void LaunchAfterCheck(const Engine::Action& callback = {});
    // From a child's tap: the parental check, then OpenBrowser.
    static void OpenBrowserAfterCheck();
    // From a child's answer: the review flow at once, as it stays inside the program, but the store
    // page that stands in for a failed or missing flow only after the parental check.
    static void LaunchGatedFallback(const Engine::Action& callback = {});
};

// The listener the review plug-in calls back (com.vovizevodov.review.AppReviewListener). One per
// Launch; the plug-in holds it until it calls back.
class InAppReviewAndroid final : public Engine::Platform::JavaProxy, public std::enable_shared_from_this<InAppReviewAndroid> {
public:
    static constexpr const char* nativePackage = "com.vovizevodov.review.";
    static constexpr const char* LISTENER_INTERFACE = "com.vovizevodov.review.AppReviewListener";
    static constexpr const char* BRIDGE_CLASS = "com.vovizevodov.review.AppReviewBridge";

    explicit InAppReviewAndroid(Engine::Action callback, bool gateStorePage = false);

    // Main thread: shows the please-wait panel and starts the plug-in's flow.
    void launch();
    // The plug-in's callbacks, on its thread: they only post to the next-frame queue.
    void onComplete();
    void onFailed();

    void Invoke(std::string_view method, const std::vector<Engine::Platform::JavaValue>& args) override;

    Engine::Action callback;                        // may be empty
    bool gateStorePage = false;                     // a failed flow's store page asks the parental check
    Engine::Ref<Zelq::WarningPanel> progressPanel;  // the please-wait panel, set by launch
};

}  // namespace Zelq::Services
