/*
 * Runs Refresh once on enabling and then through a repeating call whose handle, action, also tells
 * OnPointerDown whether checking is on.
 */
#include "framework/warnings/NoInternetPlug.h"

#include "engine/net/Reachability.h"
#include "engine/ui/events/EventSystem.h"
#include "framework/coroutines/DelayedCallHandler.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq::Utility {
namespace {
bool Offline() { return Engine::Net::Reachability() == Engine::Net::NetworkReachability::NotReachable; }
}  // namespace

void NoInternetPlug::OnEnable() {
    // Leaves action empty, so taps are ignored as well.
    if (forAssetBundlesOnly && !ZelqSettings::settings().asset_bundle_storage_enabled) return;
    Refresh();
    // The repeated call holds a Ref and does nothing once the component is gone.
    Engine::Ref<NoInternetPlug> self = this;
    action = DelayedCallHandler::InvokeRepeating(
        this,
        [self] {
            if (auto* p = self.Get()) p->Refresh();
        },
        CHECK_SECONDS, false, false);
}

void NoInternetPlug::OnDisable() {
    DelayedCallHandler::StopDelayedCall(action);
    action = {};
}

void NoInternetPlug::Refresh() {
    if (auto* p = plug.Get()) p->SetActive(Offline());
}

void NoInternetPlug::OnPointerDown(Engine::UI::PointerEventData&) {
    // Asks the network afresh, since the last repeated check may be out of date.
    if (!Engine::IsRunning(action) || !Offline()) return;
    if (auto* es = Engine::UI::EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

}  // namespace Zelq::Utility
