/*
 * Compares the screen's orientation with the stored one on each Update and tells the listeners
 * when it flips. Subscribing creates the event and the agent and enables it; removing the last
 * listener disables it again, so no polling runs without an audience.
 */
#include "framework/pause/OrientationMonitor.h"

#include <optional>

#include "engine/core/Input.h"
#include "engine/core/Reset.h"

namespace Zelq {
namespace {
struct State {
    std::optional<SafeEvent<Engine::Action>> changed;  // made on the first subscription
};
State& S() {
    static Engine::ClassWide<State> s;
    return *s;
}

// A plain static, unlike S(), so the installed source outlives a state reset.
OrientationMonitor::ScreenOrientation& Source() {
    static OrientationMonitor::ScreenOrientation source;
    return source;
}
bool ScreenIsLandscape() {
    if (Source().isLandscape) return Source().isLandscape();
    return Engine::Screen::width() > Engine::Screen::height();
}
// An unset function counts as permission to rotate.
bool MayRotateToLandscape() { return !Source().mayRotateToLandscape || Source().mayRotateToLandscape(); }
bool MayRotateToPortrait() { return !Source().mayRotateToPortrait || Source().mayRotateToPortrait(); }
}  // namespace

void OrientationMonitor::SetScreenOrientation(ScreenOrientation source) { Source() = std::move(source); }

EventPort<Engine::Action> OrientationMonitor::OnOrientationChanged() {
    return {[](const Engine::Action& l) {
                if (!MayRotateToLandscape() || !MayRotateToPortrait()) return;
                if (!S().changed) S().changed.emplace();
                CheckAgent();
                Instance()->SetEnabled(true);
                *S().changed += l;
            },
            [](const Engine::Action& l) {
                // Also covers a listener whose subscription was ignored, as the event may never
                // have been made.
                if (!S().changed) return;
                *S().changed -= l;
                if (!*S().changed)
                    if (auto* m = Instance()) m->SetEnabled(false);
            }};
}

bool OrientationMonitor::IsLandscape() {
    CheckAgent();
    return Instance()->landscape;
}

void OrientationMonitor::Awake() {
    if (!AgentAwake()) return;
    // Taken before any Update, so the first comparison does not report a change that never
    // happened.
    landscape = ScreenIsLandscape();
    const auto& changed = S().changed;
    if (!changed || !*changed) SetEnabled(false);  // subscribing enables it
}

void OrientationMonitor::Update() {
    auto& changed = S().changed;
    if (!changed || !*changed) return;
    bool now = ScreenIsLandscape();
    if (now == landscape) return;
    // Stored before the call, so listeners that ask IsLandscape get the new value.
    landscape = now;
    changed->Invoke();
}

}  // namespace Zelq
