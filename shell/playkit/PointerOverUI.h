#pragma once
// True when any current touch rests on an interface element (the play kit's own test; the
// collider callbacks ignore taps that the interface has taken).
#include "engine/core/Input.h"
#include "engine/ui/events/EventSystem.h"

namespace PlayKit {
[[nodiscard]] inline bool IsPointerOverUI() {
    for (const auto& t : Engine::Input::touches())
        if (Engine::UI::EventSystem::IsPointerOverGameObject(t.fingerId)) return true;
    return false;
}
}  // namespace PlayKit
