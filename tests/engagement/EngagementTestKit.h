#pragma once
// What the engagement tests share: the phone platform the services are written for, short plug-in
// delays, and a wait for the plug-ins' threads that then runs the frame their callbacks were
// posted to.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/AppReviewStandIn.h"
#include "engine/platform/AppUpdateStandIn.h"
#include "engine/platform/WorkerThreads.h"
#include "engine/services/RemoteValues.h"
#include "engine/system/OpenUrl.h"
#include "framework/ads/AdsManager.h"
#include "support/EngineTest.h"

namespace EngagementTest {

using namespace std::chrono_literals;

class ServicesTest : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        Engine::Platform::AppReviewStandIn::Settings().delay = 5ms;
        Engine::Platform::AppUpdateStandIn::Settings().delay = 5ms;
        Engine::Platform::AppUpdateStandIn::Settings().stepDelay = 5ms;
        Engine::RemoteValues::Settings().delay = 5ms;
        Engine::System::SetUrlOpenerForTests([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Lets every plug-in thread finish, then runs `frames` frames (the hand-over to the main thread).
    void FinishPlugins(int frames = 1) {
        Engine::Platform::JoinWorkers();
        StepFrames(frames);
    }
    // Steps frames, giving the plug-ins' threads real time between them, until `done` or 10 s.
    bool StepWhileWaiting(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            StepFrames(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    std::vector<std::string> opened;  // links given to the system's opener
};

}  // namespace EngagementTest
