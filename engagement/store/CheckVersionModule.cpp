#include "engagement/store/CheckVersionModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"

namespace Zelq {

SafeEvent<Engine::Delegate<const std::string&>>& CheckVersionModule::OnVersionChecked() {
    static SafeEvent<Engine::Delegate<const std::string&>> event;
    static bool registered = (Engine::RegisterReset([] { event.Clear(); }), true);
    (void)registered;
    return event;
}

void UpdateAppButton::Awake() { gameObject()->SetActive(false); }

}  // namespace Zelq
