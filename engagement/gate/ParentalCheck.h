#pragma once
// The grown-up's check in front of what takes a child out of the game from a tap: a store page,
// the store's review flow. The program sets the check (the parental gate's sum); until it does, a
// request is refused with a log line, so nothing opens behind a child's tap. Main thread only.
#include <functional>

#include "engine/core/Delegate.h"

namespace Zelq::Services {

class ParentalCheck {
public:
    // Shows the check; calls `passed` once a grown-up has passed it, else `refused`.
    using Gate = std::function<void(Engine::Action passed, Engine::Action refused)>;
    static void SetGate(Gate gate);
    [[nodiscard]] static bool HasGate();
    // Runs `passed` after the check, or `refused` (when given) when it is closed or there is none.
    static void Request(const Engine::Action& passed, const Engine::Action& refused = {});
};

}  // namespace Zelq::Services
