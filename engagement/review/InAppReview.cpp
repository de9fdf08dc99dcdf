/*
 * Starts the store's review flow on an Android device and opens the store page where that flow
 * cannot run. The static entry points choose between the two and decide whether ParentalCheck is
 * asked first; a listener object then carries one flow from launch to its end. Success, a reported
 * failure and an exception at the start all finish in onComplete, which queues the hiding of the
 * wait panel and then the caller's callback.
 */
#include "engagement/review/InAppReview.h"

#include "engagement/gate/ParentalCheck.h"
#include "engine/core/Application.h"
#include "engine/system/OpenUrl.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/services/NextFrameCall.h"
#include "framework/settings/ZelqSettings.h"
#include "framework/warnings/WarningPanel.h"

namespace Zelq::Services {

using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;

namespace {
// The editor counts as no device whatever platform it reports, and so does iOS, which therefore
// gets the store page.
bool OnDevice() {
    return !Engine::Application::isEditor() && Engine::Application::platform() == Engine::RuntimePlatform::Android;
}
}  // namespace

// ---- InAppReview ---------------------------------------------------------------------------------

void InAppReview::Launch(const Engine::Action& callback) {
    if (OnDevice()) {
        // launch calls shared_from_this, so the listener has to be owned by a shared_ptr before it
        // is started.
        std::make_shared<InAppReviewAndroid>(callback)->launch();
        return;
    }
    // No review plug-in here: the store page stands in for the flow.
    OpenBrowser();
    if (callback) callback();
}

void InAppReview::OpenBrowser() {
    const std::string link = ConstSettings::GetApplicationMarketURL();
    if (Engine::Application::isEditor()) {
        ZelqDebugExtensions::Warning(ZelqDebug::SceneLoader, "Open URL: " + link);
        return;
    }
    if (link.size() > 1) Engine::System::OpenUrl(link);
}

void InAppReview::LaunchAfterCheck(const Engine::Action& callback) {
    ParentalCheck::Request([callback] { Launch(callback); },
                           [callback] {
                               if (callback) callback();
                           });
}

void InAppReview::LaunchGatedFallback(const Engine::Action& callback) {
    if (OnDevice()) {
        std::make_shared<InAppReviewAndroid>(callback, true)->launch();
        return;
    }
    OpenBrowserAfterCheck();
    // Runs as soon as the request for the parental check returns; it is not tied to the answer.
    if (callback) callback();
}

void InAppReview::OpenBrowserAfterCheck() { ParentalCheck::Request(Engine::Action::Function(&InAppReview::OpenBrowser)); }

// ---- InAppReviewAndroid --------------------------------------------------------------------------

InAppReviewAndroid::InAppReviewAndroid(Engine::Action callback, bool gateStorePage)
    : JavaProxy(LISTENER_INTERFACE), callback(std::move(callback)), gateStorePage(gateStorePage) {}

void InAppReviewAndroid::launch() {
    // The queue's host is made here, on the main thread: the plug-in's thread may only post to it.
    NextFrameCall::CheckAgent();
    // Set before the Java call, because onComplete may already run on the plug-in's thread and
    // reads this field.
    progressPanel = WarningPanel::ShowPleaseWait(true, true);
    try {
        auto bridge = Engine::Platform::JavaBridge::FindClass(BRIDGE_CLASS);
        // An absent bridge class becomes an exception so that it takes the same path as a failed
        // call: logged, then onFailed.
        if (!bridge) throw Engine::Platform::JavaException(std::string("java.lang.ClassNotFoundException: ") + BRIDGE_CLASS);
        bridge->CallStatic("launch", {std::static_pointer_cast<JavaProxy>(shared_from_this())});
    } catch (const std::exception& e) {
        ZelqDebugExtensions::Exception(ZelqDebug::SceneLoader, "Launch In-App review failed", e);
        onFailed();
    }
}

// Queues the store page first; onComplete then adds the hiding of the panel and the callback
// behind it.
void InAppReviewAndroid::onFailed() {
    if (gateStorePage)
        NextFrameCall::Add(Engine::Action::Function(&InAppReview::OpenBrowserAfterCheck, "InAppReview.OpenBrowserAfterCheck"));
    else NextFrameCall::Add(Engine::Action::Function(&InAppReview::OpenBrowser, "InAppReview.OpenBrowser"));
    onComplete();
}

void InAppReviewAndroid::onComplete() {
    // The queued action holds its own copy of the reference, so it does not need this listener to
    // live on; Get is tested because the panel may be gone by then.
    Engine::Ref<WarningPanel> panel = progressPanel;
    NextFrameCall::Add(Engine::Action([panel] {
        if (auto* p = panel.Get()) p->HideMessage();
    }));
    if (callback) NextFrameCall::Add(callback);
}

void InAppReviewAndroid::Invoke(std::string_view method, const std::vector<Engine::Platform::JavaValue>&) {
    if (method == "onComplete") onComplete();
    else if (method == "onFailed") onFailed();
    else
        throw Engine::Platform::JavaException("java.lang.NoSuchMethodError: " + std::string(LISTENER_INTERFACE) + "." +
                                              std::string(method));
}

}  // namespace Zelq::Services
