/*
 * The static inside the function gives every caller the same event, and the button switches its
 * whole object off in Awake.
 */
#include "engagement/store/CheckVersionModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"

namespace Zelq {

SafeEvent<Engine::Delegate<const std::string&>>& CheckVersionModule::OnVersionChecked() {
    static Engine::ClassWide<SafeEvent<Engine::Delegate<const std::string&>>> event([](auto& event) { event.Clear(); });
    return *event;
}

void UpdateAppButton::Awake() { gameObject()->SetActive(false); }

}  // namespace Zelq
