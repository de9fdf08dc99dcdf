/*
 * Gives tests a newly started engine on temporary folders and clears both away afterwards. SetUp
 * and Restart both end in Start, which expects the engine to be stopped and the reset hooks to
 * have run. The hooks live in one list for the whole process, so a hook added once runs at every
 * later setup, restart and teardown.
 */
#include "support/EngineTest.h"

#include <atomic>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Frame.h"
#include "engine/core/Resources.h"
#include "engine/platform/WorkerThreads.h"
#include "engine/system/OpenUrl.h"
#include "engine/system/Share.h"

namespace ZelqTest {
namespace {
// The list is made on first use, so a static initialiser in another file can add a hook whatever
// the order of initialisation.
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> v;
    return v;
}
std::filesystem::path MakeTemp() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The random number keeps test processes apart, and the counter keeps folders within one
    // process apart.
    auto base = std::filesystem::temp_directory_path() / ("zelq-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(base);
    return base;
}
}  // namespace

void AddResetHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

TempFolder::TempFolder() : m_Path(MakeTemp()) {}
TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code form does not throw on a failed delete, which would end the process from a
    // destructor.
    std::filesystem::remove_all(m_Path, ec);
}

void EngineTest::SetUp() {
    Engine::Shutdown();
    for (auto& h : Hooks()) h();
    Engine::Log::SetPrintToStderr(false);
    m_Log = std::make_unique<Engine::LogCapture>();
    m_Root = MakeTemp();
    m_Data = m_Root / "data";
    m_Cache = m_Root / "cache";
    Start();
}

void EngineTest::Restart(const std::function<void()>& whileStopped) {
    Engine::Shutdown();
    for (auto& h : Hooks()) h();
    if (whileStopped) whileStopped();
    Start();
}

void EngineTest::Start() {
    Engine::EngineOptions o;
    o.dataFolder = m_Data;
    o.cacheFolder = m_Cache;
    o.resourcesFolder = ZELQ_TEST_RESOURCES;
    Engine::Initialize(o);
    // The plug-in stand-ins answer by the stepped frames' time, never by how fast the machine is.
    Engine::Platform::SetFrameClock(true);
    // Links clicked in tests are recorded, never opened.
    Engine::System::SetUrlOpenerForTests([](const std::string&) { return true; });
    // Shared pictures stay in the test's folders, never in the user's pictures.
    Engine::System::SetPicturesFolderForTests(m_Root / "pictures");
}

void EngineTest::TearDown() {
    Engine::Shutdown();
    for (auto& h : Hooks()) h();
    m_Log.reset();
    Engine::Log::SetPrintToStderr(true);
    std::error_code ec;
    std::filesystem::remove_all(m_Root, ec);
}

void EngineTest::StepFrames(int count, float seconds) {
    for (int i = 0; i < count; ++i) Engine::Frame::Run(seconds);
}

bool EngineTest::StepUntil(const std::function<bool()>& done, int maxFrames, float seconds) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Engine::Frame::Run(seconds);
    }
    // Looks once more, so a condition met by the last frame still counts.
    return done();
}

}  // namespace ZelqTest
