#pragma once
// Reports watched keys that went down this frame; the phone's back key arrives as Escape, which is
// watched from the start. The component is enabled only while it has a listener and a key, and it
// stays silent while a scene switch runs.
#include <functional>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Input.h"
#include "framework/events/SafeEvent.h"
#include "framework/pause/EventPort.h"
#include "framework/services/AgentObject.h"

namespace Zelq {

class KeyListener final : public AgentObject<KeyListener> {
public:
    using KeyAction = Engine::Delegate<Engine::KeyCode>;

    // Subscribing makes and enables the listener; removing the last listener disables it.
    static EventPort<KeyAction> OnKeyPressed();
    // Watches `key` (once), optionally subscribing `on_pressed`.
    static void AddKey(Engine::KeyCode key, const KeyAction& on_pressed = {});
    // Stops watching `key`; the listeners stay subscribed.
    static void RemoveKey(Engine::KeyCode key);
    [[nodiscard]] static const std::vector<Engine::KeyCode>& WatchedKeys();

    // Whether a scene switch is running; the scene loader sets it. Kept across state resets.
    static inline std::function<bool()> IsLoadingLevel;

    void Awake() override;
    void Update() override;
};

}  // namespace Zelq
