#pragma once
// What is left of an older version check: kept so that its callers still build, and inert. The
// store's own update flow (InAppUpdate) took its place.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "framework/events/SafeEvent.h"

namespace Zelq {

class CheckVersionModule {
public:
    // Never raised.
    static SafeEvent<Engine::Delegate<const std::string&>>& OnVersionChecked();
    [[nodiscard]] static bool IsAvailableUpdateApp() { return false; }
};

// A button of the older check: it takes itself out of its scene when made.
class UpdateAppButton : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace Zelq
