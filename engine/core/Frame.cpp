/*
 * Drives one frame through its fixed order of phases. For the phases with built-in work, Run sets
 * the phase, does that work and then calls RunHooks; the others consist of hooks alone. Hooks, the
 * current phase and the time left over for fixed steps share one State.
 */
#include "engine/core/Frame.h"

#include <algorithm>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/core/detail/Internals.h"

namespace Engine::Frame {
namespace {
struct HookEntry {
    int id;
    Phase phase;
    std::string name;
    Hook hook;
};
struct State {
    std::vector<HookEntry> hooks;
    int nextId = 1;
    bool inFrame = false;
    Phase phase = Phase::Input;
    float fixedAccumulator = 0;
};
State& S() {
    static State s;
    return s;
}

void RunHooks(Phase phase) {
    S().phase = phase;
    // Hooks may add or remove hooks; run a snapshot.
    std::vector<Hook> run;
    // A hook added while these run waits for the phase's next run, and one removed meanwhile still
    // runs this once.
    for (auto& h : S().hooks)
        if (h.phase == phase) run.push_back(h.hook);
    for (auto& h : run) {
        try {
            h();
        } catch (const std::exception& e) {
            LogUncaught(e);
        }
    }
}
}  // namespace

int AddHook(Phase phase, std::string name, Hook hook) {
    int id = S().nextId++;
    S().hooks.push_back({id, phase, std::move(name), std::move(hook)});
    return id;
}
void RemoveHook(int id) {
    std::erase_if(S().hooks, [id](auto& h) { return h.id == id; });
}
bool HasHook(std::string_view name) {
    return std::any_of(S().hooks.begin(), S().hooks.end(), [&](auto& h) { return h.name == name; });
}

bool InFrame() { return S().inFrame; }
Phase CurrentPhase() { return S().phase; }

void Run(float unscaledSeconds) {
    auto& s = S();
    s.inFrame = true;
    Time::BeginFrame(unscaledSeconds);

    s.phase = Phase::Input;
    Input::Process();
    RunHooks(Phase::Input);

    s.phase = Phase::Fixed;
    Lifecycle::RunPendingStarts();
    s.fixedAccumulator += Time::deltaTime();
    // With a step of 0.02 s and 0.05 s accumulated, two steps run and 0.01 s carries over to the
    // next frame.
    for (int steps = 0; s.fixedAccumulator >= Time::fixedDeltaTime() && steps < 8; ++steps) {
        s.fixedAccumulator -= Time::fixedDeltaTime();
        Time::CountFixedStep();
        Lifecycle::FixedUpdateAll();
        RunHooks(Phase::Fixed);
    }
    // With 0.2 s accumulated and steps of 0.02 s, the cap of 8 leaves 0.04 s. Keeping it would let
    // slow frames pile up ever more steps.
    if (s.fixedAccumulator > Time::fixedDeltaTime()) s.fixedAccumulator = 0;  // fell behind; drop the rest

    s.phase = Phase::Update;
    // Catches components that went live during the fixed steps, since UpdateAll skips those that
    // have not started.
    Lifecycle::RunPendingStarts();
    Lifecycle::UpdateAll();
    RunHooks(Phase::Update);

    RunHooks(Phase::Routines);
    RunHooks(Phase::Tweens);

    s.phase = Phase::LateUpdate;
    Lifecycle::LateUpdateAll();
    RunHooks(Phase::LateUpdate);

    RunHooks(Phase::Draw);
    RunHooks(Phase::EndOfFrame);

    s.phase = Phase::Destroy;
    // Comes after Draw and EndOfFrame, so what Destroy queued earlier in the frame can still be
    // used by those hooks.
    Lifecycle::ProcessDestroyQueue();
    RunHooks(Phase::Destroy);

    s.phase = Phase::Scenes;
    SceneManager::Step();
    RunHooks(Phase::Scenes);
    s.inFrame = false;
}

// Hooks belong to engine modules for the whole process and survive a reset.
void ResetFrameState() {
    auto& s = S();
    s.fixedAccumulator = 0;
    s.inFrame = false;
}

}  // namespace Engine::Frame
