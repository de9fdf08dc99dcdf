#pragma once
// The fixture every test stands on: every class-wide state of the engine and the application is
// reset, the data and cache folders are fresh temporary folders, the log is captured (and kept off
// the console), and frames are stepped by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Log.h"

namespace ZelqTest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `count` frames of `seconds` each (unscaled).
    void StepFrames(int count = 1, float seconds = 1.0f / 60.0f);
    // Runs frames until `done` is true or `maxFrames` ran; returns whether it became true.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 1000, float seconds = 1.0f / 60.0f);

    // Stops the engine and starts it again on the same data and cache folders, as the program does
    // when it is run again; `whileStopped` runs in between (to let go of a backend, say).
    void Restart(const std::function<void()>& whileStopped = {});

    [[nodiscard]] const std::filesystem::path& DataFolder() const { return m_Data; }
    [[nodiscard]] const std::filesystem::path& CacheFolder() const { return m_Cache; }
    Engine::LogCapture& Logs() { return *m_Log; }

private:
    void Start();
    std::filesystem::path m_Root, m_Data, m_Cache;
    std::unique_ptr<Engine::LogCapture> m_Log;
};

// A fresh temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;  // two owners would remove it twice
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// The hooks that reset application state beyond the engine (framework, games) register here.
void AddResetHook(std::function<void()> hook);

}  // namespace ZelqTest
