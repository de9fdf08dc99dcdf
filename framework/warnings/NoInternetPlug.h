#pragma once
// Shows a configured object while the device has no network, checking at once when enabled and
// then every second of game time (so the check rests while the game is paused). It dies with its
// scene.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/events/PointerEvents.h"

namespace Zelq::Utility {

class NoInternetPlug : public Engine::Component, public Engine::UI::IPointerDownHandler {
public:
    static constexpr float CHECK_SECONDS = 1.0f;  // scaled seconds between checks

    Engine::Ref<Engine::GameObject> plug;  // shown while offline
    bool forAssetBundlesOnly = false;      // check only when content bundles are on
    Engine::RoutineHandle action;          // the running repeated check

    // The plug is active exactly while the network is unreachable.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    // While offline, a tap selects this object, so the plug can take the event system's focus.
    void OnPointerDown(Engine::UI::PointerEventData& e) override;
};

}  // namespace Zelq::Utility
