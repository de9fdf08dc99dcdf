#pragma once
// Frame time. The clock is injected: the application measures real frame durations, tests pass
// chosen durations to Frame::Run. Nothing reads the wall clock except through the engine.
#include <chrono>
#include <cstdint>
#include <functional>

namespace Engine::Time {
[[nodiscard]] float deltaTime();          // seconds, scaled
[[nodiscard]] float unscaledDeltaTime();  // seconds
[[nodiscard]] float time();               // seconds of scaled time since start
[[nodiscard]] float unscaledTime();
[[nodiscard]] double realtimeSinceStartup();
[[nodiscard]] float timeScale();
void SetTimeScale(float scale);  // clamped to 0..100
[[nodiscard]] float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
[[nodiscard]] int frameCount();
// Fixed steps run since start; a routine that steps "once per fixed step" counts them.
[[nodiscard]] int64_t fixedStepCount();

// Advances the clocks by one frame; called by the frame.
void BeginFrame(float unscaledSeconds);
// Counts one fixed step; called by the frame.
void CountFixedStep();

// Calendar time (dates for once-a-day rules); tests may replace the source.
using SystemClockSource = std::function<std::chrono::system_clock::time_point()>;
[[nodiscard]] std::chrono::system_clock::time_point Now();
void SetSystemClock(SystemClockSource source);  // nullptr restores the real clock
}  // namespace Engine::Time
