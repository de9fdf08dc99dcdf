/*
 * Holds the frame clocks in one shared state that BeginFrame advances once per frame, so readers
 * within a frame see the same values; calendar time is separate and comes from a replaceable
 * source.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Reset.h"

namespace Engine::Time {
namespace {
struct State {
    float delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0, scale = 1, fixedDelta = 0.02f;
    double realtime = 0;
    int frames = 0;
    int64_t fixedSteps = 0;
    SystemClockSource clock;
};
State& S() {
    static ClassWide<State> s;
    return *s;
}
}  // namespace

float deltaTime() { return S().delta; }
float unscaledDeltaTime() { return S().unscaledDelta; }
float time() { return S().time; }
float unscaledTime() { return S().unscaledTime; }
double realtimeSinceStartup() { return S().realtime; }
float timeScale() { return S().scale; }
void SetTimeScale(float scale) { S().scale = std::clamp(scale, 0.0f, 100.0f); }
float fixedDeltaTime() { return S().fixedDelta; }
// The floor keeps the step positive; 0 or less becomes 0.0001.
void SetFixedDeltaTime(float seconds) { S().fixedDelta = std::max(seconds, 0.0001f); }
int frameCount() { return S().frames; }
int64_t fixedStepCount() { return S().fixedSteps; }
void CountFixedStep() { ++S().fixedSteps; }

void BeginFrame(float unscaledSeconds) {
    auto& s = S();
    // A negative duration counts as zero, so the clocks do not run backwards.
    unscaledSeconds = std::max(unscaledSeconds, 0.0f);
    s.unscaledDelta = unscaledSeconds;
    // Uses the scale set at this moment: 0.02 seconds at scale 0.5 adds 0.01 to scaled time and
    // 0.02 to unscaled time.
    s.delta = unscaledSeconds * s.scale;
    s.time += s.delta;
    s.unscaledTime += unscaledSeconds;
    s.realtime += unscaledSeconds;
    ++s.frames;
}

std::chrono::system_clock::time_point Now() {
    auto& s = S();
    return s.clock ? s.clock() : std::chrono::system_clock::now();
}
void SetSystemClock(SystemClockSource source) { S().clock = std::move(source); }

}  // namespace Engine::Time
