/*
 * Animates a loading text from real time, so the dots don't depend on game time.
 */
#include "colouring/pages/demo/LoadingTextController.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Chromix::Demo::ColoringBook {
void LoadingTextController::Start() { startTime = Engine::Time::realtimeSinceStartup(); }

void LoadingTextController::Update() {
    auto* t = text.Get();
    if (!t) return;
    // After 1.7 s, 3.4 is cut to 3 dots; at 2 s, 4 % 4 starts again at none.
    const int dots = static_cast<int>((Engine::Time::realtimeSinceStartup() - startTime) * 2.0f) % 4;
    t->SetText("Loading" + std::string(static_cast<size_t>(dots), '.'));
}
}  // namespace Chromix::Demo::ColoringBook
