#pragma once
// Reports switches between portrait and landscape. Subscribing is ignored when the screen may not
// turn to a landscape side or may not turn to a portrait side, since the orientation cannot change
// then. Enabled only while it has listeners.
#include <functional>

#include "engine/core/Delegate.h"
#include "framework/events/SafeEvent.h"
#include "framework/pause/EventPort.h"
#include "framework/services/AgentObject.h"

namespace Zelq {

class OrientationMonitor : public AgentObject<OrientationMonitor> {
public:
    static EventPort<Engine::Action> OnOrientationChanged();
    // The monitor's landscape state (makes the monitor).
    [[nodiscard]] static bool IsLandscape();

    // What the screen tells of its orientation. The defaults read a wider-than-high window as
    // landscape and let it turn both ways, as a desktop window can be resized to either shape.
    struct ScreenOrientation {
        std::function<bool()> isLandscape;           // landscape left or right now
        std::function<bool()> mayRotateToLandscape;  // auto-rotation to either landscape side
        std::function<bool()> mayRotateToPortrait;   // auto-rotation to either portrait side
    };
    // nullptr members restore the defaults. Kept across state resets.
    static void SetScreenOrientation(ScreenOrientation source);

    bool landscape = false;

    void Awake() override;
    void Update() override;
};

}  // namespace Zelq
