#pragma once
#include "app/Options.h"

#include <memory>

namespace Engine::Platform {
class Backend;
}

namespace App {
// The program without its loop: the start-up Run does (engine, window or headless backend, sound,
// content, start-up hooks, the first scene), frames stepped by the caller, and the same clean
// quit when it goes. Benchmarks drive the real program through it with input of their own.
class Session {
public:
    explicit Session(const Options& options);
    ~Session();                        // quit callbacks, preferences saved, everything shut down
    Session(const Session&) = delete;  // one program at a time
    Session& operator=(const Session&) = delete;
    [[nodiscard]] int Status() const { return m_Status; }  // 0, or the exit code of a failed start
    // One frame of `seconds`: platform events, the frame, the present. False once quit was asked.
    bool Step(float seconds);
    [[nodiscard]] int Frames() const { return m_Frames; }
    [[nodiscard]] Engine::Platform::Backend& backend() const { return *m_Backend; }

private:
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
    int m_Status = 0;
    int m_Frames = 0;
    bool m_Started = false;
};

// Starts the engine and the application, runs the frame loop until quit (or the frame count), and
// shuts down cleanly: quit callbacks run and preferences are saved. Returns the exit code.
int Run(const Options& options);
}  // namespace App
