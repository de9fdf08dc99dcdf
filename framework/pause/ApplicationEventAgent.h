#pragma once
// Forwards the host's application pause, focus and quit callbacks as class-wide events, and saves
// the preference store on quit. Subscribing makes the agent on the service host; unsubscribing
// does not.
#include "engine/core/Delegate.h"
#include "framework/events/SafeEvent.h"
#include "framework/pause/EventPort.h"
#include "framework/services/AgentObject.h"

namespace Zelq {

class ApplicationEventAgent : public AgentObject<ApplicationEventAgent> {
public:
    static EventPort<Engine::Delegate<bool>> OnPause();
    static EventPort<Engine::Delegate<bool>> OnFocus();
    static EventPort<Engine::Action> OnQuit();

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
};

}  // namespace Zelq
