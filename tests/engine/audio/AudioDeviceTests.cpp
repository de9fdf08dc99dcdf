// The device mode, through SDL's "disk" driver (it writes what it plays to a file in real time)
// and the fallback to the "dummy" driver.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "support/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace {

using namespace std::chrono_literals;

// Sets SDL's audio driver for one test and puts the tests' "dummy" back afterwards.
class DriverScope {
public:
    DriverScope(const char* driver, const std::filesystem::path& file = {}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        if (!file.empty()) setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~DriverScope() {
        Engine::Audio::Shutdown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
    DriverScope(const DriverScope&) = delete;  // one scope restores the environment once
    DriverScope& operator=(const DriverScope&) = delete;
};

uintmax_t FileSize(const std::filesystem::path& p) {
    std::error_code ec;
    auto size = std::filesystem::file_size(p, ec);
    return ec ? 0 : size;
}

class AudioDeviceTest : public ZelqTest::EngineTest {
protected:
    // Waits, in a bounded loop, until `done` holds; frames run meanwhile so the snapshot updates.
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            StepFrames(1);
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
};

// Standard error sent to a file for one scope.
class StderrToFile {
public:
    explicit StderrToFile(const std::filesystem::path& file) {
        std::fflush(stderr);
        m_Saved = ::dup(STDERR_FILENO);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrToFile() {
        std::fflush(stderr);
        ::dup2(m_Saved, STDERR_FILENO);
        ::close(m_Saved);
    }
    StderrToFile(const StderrToFile&) = delete;  // one scope restores the stream once
    StderrToFile& operator=(const StderrToFile&) = delete;

private:
    int m_Saved = -1;
};

TEST_F(AudioDeviceTest, LookingForTheDevicePrintsNothingOfTheSoundLibraries) {
    ZelqTest::TempFolder dir;
    const auto file = dir.path() / "stderr.txt";
    {
        DriverScope driver("dummy");
        unsetenv("SDL_AUDIODRIVER");  // SDL's own order of real drivers, as the program runs
        StderrToFile capture(file);
        ASSERT_TRUE(Engine::Audio::Initialize({.device = true}));
        Engine::Audio::Shutdown();
    }
    std::ifstream in(file);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, "");
}

TEST_F(AudioDeviceTest, PlaysTheWholeClipThroughTheDiskDriver) {
    ZelqTest::TempFolder dir;
    const auto file = dir.path() / "output.raw";
    DriverScope driver("disk", file);
    ASSERT_TRUE(Engine::Audio::Initialize({.device = true}));
    EXPECT_TRUE(Engine::Audio::IsDeviceOpen());
    EXPECT_TRUE(Logs().Contains("Audio: disk output, 48000 Hz, 512 frames"));

    const int frames = 12000;  // a quarter second
    auto* source = Engine::GameObject::Create("Speaker")->AddComponent<Engine::AudioSource>();
    source->SetClip(ZelqTest::ConstantClip("tone", frames, 48000, 1, 0.5f));
    source->Play();

    // The main thread sees a snapshot taken at the start of each frame: it does not change while
    // the device plays on between frames.
    const uintmax_t sizeAtPlay = FileSize(file);
    const int before = source->timeSamples();
    auto deadline = std::chrono::steady_clock::now() + 10s;  // no frame runs in this wait
    while (FileSize(file) < sizeAtPlay + 4 * 512 * 8 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(source->timeSamples(), before);
    EXPECT_TRUE(source->isPlaying());

    ASSERT_TRUE(WaitFor([&] { return !source->isPlaying(); }));
    EXPECT_EQ(source->timeSamples(), 0);
    // Let the device write a few buffers past the end before closing it.
    const uintmax_t sizeAtEnd = FileSize(file);
    ASSERT_TRUE(WaitFor([&] { return FileSize(file) >= sizeAtEnd + 4 * 512 * 8; }));
    Engine::Audio::Shutdown();
    EXPECT_FALSE(Engine::Audio::IsDeviceOpen());

    // Stereo float frames: silence, the clip at 0.5 on both sides, silence.
    std::ifstream in(file, std::ios::binary);
    std::vector<float> out(FileSize(file) / sizeof(float));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * sizeof(float)));
    size_t first = out.size(), last = 0, loud = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == 0.0f) continue;
        first = std::min(first, i);
        last = i;
        loud += out[i] == 0.5f ? 1 : 0;
    }
    ASSERT_LT(first, out.size()) << "the device wrote only silence";
    EXPECT_EQ((last - first) / 2 + 1, static_cast<size_t>(frames));
    EXPECT_EQ(loud, static_cast<size_t>(2 * frames));
    EXPECT_LT(last + 1, out.size());  // silence followed: the clip's end was written, not cut off
}

TEST_F(AudioDeviceTest, BufferRequestsReopenTheDeviceOnceAndVoicesPlayOn) {
    ZelqTest::TempFolder dir;
    DriverScope driver("disk", dir.path() / "output.raw");
    ASSERT_TRUE(Engine::Audio::Initialize({.device = true}));
    EXPECT_EQ(Engine::Audio::DeviceBufferFrames(), 512);

    auto* source = Engine::GameObject::Create("Speaker")->AddComponent<Engine::AudioSource>();
    source->SetClip(ZelqTest::ConstantClip("long", 48000 * 20, 48000, 1, 0.25f));
    source->Play();
    ASSERT_TRUE(WaitFor([&] { return source->timeSamples() > 0; }));

    // Asked for in one frame, applied at the next frame's audio step; the smallest request wins.
    auto small = std::make_optional<Engine::Audio::BufferRequest>(256);
    Engine::Audio::BufferRequest smaller(128);
    EXPECT_EQ(Engine::Audio::WantedBufferFrames(), 128);
    EXPECT_EQ(Engine::Audio::DeviceBufferFrames(), 512);
    const int before = source->timeSamples();
    StepFrames(1);
    EXPECT_EQ(Engine::Audio::DeviceBufferFrames(), 128);
    EXPECT_TRUE(Logs().Contains("Audio: the device buffer is now 128 frames"));
    // The voice carries on from where it was.
    ASSERT_TRUE(WaitFor([&] { return source->timeSamples() > before + 4800; }));
    EXPECT_TRUE(source->isPlaying());
    const auto stats = Engine::Audio::GetRenderStats();
    EXPECT_GT(stats.buffers, 0u);
    EXPECT_EQ(stats.frames, stats.buffers * 128);

    // One request handed over to another in the same frame (a scene switch) reopens nothing.
    smaller.Release();
    Engine::Audio::BufferRequest next(128);
    Logs().Clear();
    StepFrames(1);
    EXPECT_FALSE(Logs().Contains("Audio: the device buffer is now"));

    next.Release();
    small.reset();
    EXPECT_EQ(Engine::Audio::WantedBufferFrames(), 512);
    StepFrames(1);
    EXPECT_EQ(Engine::Audio::DeviceBufferFrames(), 512);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioDeviceTest, FallsBackToTheSilentMixerWithoutADevice) {
    DriverScope driver("no-such-driver");
    ASSERT_TRUE(Engine::Audio::Initialize({.device = true}));
    EXPECT_TRUE(Logs().Contains("Audio: no output device, using the silent mixer"));
    EXPECT_TRUE(Logs().Contains("Audio: dummy output"));
    EXPECT_TRUE(Engine::Audio::IsDeviceOpen());

    // The silent mixer still plays in real time: a short clip ends by itself.
    auto* source = Engine::GameObject::Create("Speaker")->AddComponent<Engine::AudioSource>();
    source->SetClip(ZelqTest::ConstantClip("blip", 2400));
    source->Play();
    EXPECT_TRUE(WaitFor([&] { return !source->isPlaying(); }));

    Engine::Audio::Shutdown();
    EXPECT_FALSE(Engine::Audio::IsDeviceOpen());
    source->Play();  // back on the frame clock
    StepFrames(3, 1.0f / 60.0f);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
