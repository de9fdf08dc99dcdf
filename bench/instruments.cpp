// The instruments' sound through the real mixer: how soon a key press is heard, whether the small
// device buffer the instrument scenes ask for keeps up while 16 notes ring, and what 16 notes cost.
//
//   - press to sound: the mixer plays into SDL's "disk" driver (it writes what it plays to a file,
//     paced in real time); a finger is put on a key through the engine's input, frames run in real
//     time, and the file shows where the note's first sample landed. The figure is the number of
//     output frames from the end of the audio already handed to the device when the key sounded
//     (read in the key's look, right before its note starts) to that first sample.
//   - keeping up: 16 notes ring through the same device for two seconds; a render that takes longer
//     than its buffer plays is a buffer the device ran dry on.
//   - cost: one second of 16 ringing notes mixed into 256-frame buffers, as a share of one core.
// The end of the run prints each figure beside its target.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "audio/core/AudioControllerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "music/keys/AudioHelper.h"
#include "music/keys/NoteInput.h"
#include "music/keys/NoteInputView.h"
#include "Figures.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int BUFFER = 256;  // frames: what the instrument scenes ask the mixer for
constexpr int NOTES = 16;

// A piano note from the build's sound banks, or a plain decaying tone when they were not made.
std::shared_ptr<Engine::AudioClip> Note(const std::string& tone) {
    if (auto clip = Engine::AudioClip::Load("Sounds/Instruments/Piano/Piano " + tone)) return clip;
    const int frames = 48000 * 2;
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i)
        s[2 * static_cast<size_t>(i)] = s[2 * static_cast<size_t>(i) + 1] =
            0.3f * std::exp(-static_cast<float>(i) / 24000.0f) * std::sin(2 * 3.14159265f * 262 * static_cast<float>(i) / 48000);
    return Engine::AudioClip::Create(tone, frames, 2, 48000, s);
}

// Writes down, at the moment the key's note starts, the output frames handed to the device so far
// and the time.
struct Mark {
    uint64_t frames;
    Clock::time_point at;
};
class Marker : public MusicalInstruments::NoteInputView {
public:
    explicit Marker(std::vector<Mark>* marks) : m_Marks(marks) {}
    void OnPress(bool) override { m_Marks->push_back({Engine::Audio::GetRenderStats().frames, Clock::now()}); }
    void OnCancel(bool) override {}
    void SetHighlight(bool) override {}

private:
    std::vector<Mark>* m_Marks;
};

struct Session {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zelq-bench-disk-" + std::to_string(::getpid()) + ".raw");
    Session() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        Engine::EngineOptions o;
        o.resourcesFolder = ZELQ_RESOURCES_DIR;
        o.dataFolder = std::filesystem::temp_directory_path() / "zelq-bench-data";
        o.cacheFolder = std::filesystem::temp_directory_path() / "zelq-bench-cache";
        Engine::Initialize(o);
        Engine::Screen::SetSize(1920, 1080);
        Zelq::Audio::AudioControllerBase::EnsureInitialized();
    }
    ~Session() {
        Engine::Audio::Shutdown();
        Engine::Shutdown();
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    // Frames in real time, about 60 a second, for `seconds`.
    static void Run(double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            Engine::Frame::Run(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    std::vector<float> Output() const {
        std::ifstream in(file, std::ios::binary);
        std::vector<float> out(std::filesystem::file_size(file) / sizeof(float));
        in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * sizeof(float)));
        return out;
    }
};

MusicalInstruments::NoteInput* MakeKey(const std::shared_ptr<Engine::AudioClip>& clip, std::vector<Mark>* marks) {
    auto* go = Engine::GameObject::Create("Key");
    go->AddComponent<Engine::BoxCollider2D>()->size = {4, 4};
    auto* key = go->AddComponent<MusicalInstruments::NoteInput>();
    auto* helper = go->AddComponent<MusicalInstruments::AudioHelper>();
    helper->AudioClip = clip;
    key->m_LongHelper = helper;
    key->m_NoteInputView = go->AddComponent<Marker>(marks);
    return key;
}

void BM_KeyPressToFirstSampleThroughTheDiskDevice(benchmark::State& state) {
    for (auto _ : state) {
        Session session;
        auto* eye = Engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({0, 0, -10});
        eye->AddComponent<Engine::Camera>();
        if (!Engine::Audio::Initialize({.device = true})) {
            state.SkipWithError("no audio device, not even SDL's disk driver");
            return;
        }
        Engine::Audio::BufferRequest small(BUFFER);
        Engine::Frame::Run(1.0f / 60.0f);  // the request takes effect at the frame's audio step
        const int buffer = Engine::Audio::DeviceBufferFrames();

        std::vector<Mark> marks;
        std::vector<double> untilRendered;  // seconds from the note's start to the render that takes it
        const auto clip = Note("C4");
        MakeKey(clip, &marks);
        Session::Run(0.2);
        // The finger lands on the key in a frame; the key is let go and its note has faded (0.5 s)
        // before the next press, so each note starts in silence.
        constexpr int PRESSES = 16;
        for (int i = 0; i < PRESSES; ++i) {
            Engine::Input::QueuePointerDown(0, {960, 540});
            Engine::Frame::Run(1.0f / 60.0f);
            if (marks.size() == static_cast<size_t>(i) + 1) {
                while (Engine::Audio::GetRenderStats().frames <= marks.back().frames) std::this_thread::yield();
                untilRendered.push_back(std::chrono::duration<double>(Clock::now() - marks.back().at).count());
            }
            Session::Run(0.05 + 0.013 * (i % 7));  // presses fall at every point of a buffer
            Engine::Input::QueuePointerUp(0, {960, 540});
            Session::Run(0.75);
        }
        // The device writes a little later than it renders; let it catch up before closing.
        Session::Run(0.1);
        Engine::Audio::Shutdown();

        const std::vector<float> out = session.Output();
        const uint64_t frames = out.size() / 2;
        std::vector<double> latency;
        for (const Mark& mark : marks) {
            uint64_t f = mark.frames;
            while (f < frames && std::fabs(out[2 * f]) < 1e-6f && std::fabs(out[2 * f + 1]) < 1e-6f) ++f;
            if (f < frames) latency.push_back(static_cast<double>(f - mark.frames));
        }
        if (latency.size() != marks.size() || latency.empty()) {
            state.SkipWithError("a press left no sound in the device's output");
            return;
        }
        const double worst = *std::max_element(latency.begin(), latency.end());
        double mean = 0;
        for (double l : latency) mean += l;
        mean /= static_cast<double>(latency.size());
        state.counters["mean_frames"] = mean;
        BenchFigures::Record(state, "buffer_frames", "device buffer of an instrument scene (frames at 48 kHz)",
                             static_cast<double>(buffer), "frames", 256);
        BenchFigures::Record(state, "worst_frames",
                             "press to first audible sample, worst of " + std::to_string(latency.size()) +
                                 " (frames after the audio already queued)",
                             worst, "frames", static_cast<double>(buffer));
        // In wall time: from the note's start to the device taking its first buffer, which is the
        // rest of the buffer then playing. The disk driver sleeps whole milliseconds between
        // buffers, and a busy machine wakes it late now and then, so the median is the figure
        // and the worst is shown beside it.
        std::sort(untilRendered.begin(), untilRendered.end());
        const double median = untilRendered[untilRendered.size() / 2], slowest = untilRendered.back();
        state.counters["worst_wait_ms"] = slowest * 1000;
        BenchFigures::Record(
            state, "median_wait_ms",
            fmt::format("press to the device taking the note's first buffer, median (worst {:.1f} ms)", slowest * 1000),
            median * 1000, "ms", 1000.0 * buffer / 48000);
    }
}
BENCHMARK(BM_KeyPressToFirstSampleThroughTheDiskDevice)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SixteenNotesRingThroughTheSmallBuffer(benchmark::State& state) {
    for (auto _ : state) {
        Session session;
        if (!Engine::Audio::Initialize({.device = true, .bufferFrames = BUFFER})) {
            state.SkipWithError("no audio device, not even SDL's disk driver");
            return;
        }
        const char* tones[] = {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"};
        std::vector<std::shared_ptr<Engine::AudioClip>> clips;
        for (int i = 0; i < NOTES; ++i) clips.push_back(Note(tones[i % 8]));
        std::vector<Engine::Audio::VoiceId> voices;
        Engine::Audio::ResetRenderStats();
        for (const auto& clip : clips) voices.push_back(Engine::Audio::StartVoice(clip, 0, {.volume = 0.5f, .loop = true}));
        Session::Run(2.0);
        const auto stats = Engine::Audio::GetRenderStats();
        for (auto id : voices) Engine::Audio::StopVoice(id);
        Engine::Audio::Shutdown();
        state.counters["buffers"] = static_cast<double>(stats.buffers);
        BenchFigures::Record(
            state, "late_buffers",
            "buffers the device ran dry on while 16 notes rang for 2 s (" + std::to_string(stats.buffers) + " buffers)",
            static_cast<double>(stats.lateBuffers), "buffers", 0);
        BenchFigures::Record(state, "max_render_ms", "longest render of one 256-frame buffer with 16 notes",
                             stats.maxRenderSeconds * 1000, "ms", BUFFER * 1000.0 / 48000);
    }
}
BENCHMARK(BM_SixteenNotesRingThroughTheSmallBuffer)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SixteenNotesCost(benchmark::State& state) {
    Session session;
    const char* tones[] = {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"};
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    for (int i = 0; i < NOTES; ++i) clips.push_back(Note(tones[i % 8]));
    std::vector<Engine::Audio::VoiceId> voices;
    for (const auto& clip : clips) voices.push_back(Engine::Audio::StartVoice(clip, 0, {.volume = 0.5f, .loop = true}));
    std::vector<float> buffer(static_cast<size_t>(BUFFER) * Engine::Audio::OUTPUT_CHANNELS);
    const int blocks = Engine::Audio::OUTPUT_FREQUENCY / BUFFER;  // about one second
    const double audio = static_cast<double>(blocks * BUFFER) / Engine::Audio::OUTPUT_FREQUENCY;
    const auto started = Clock::now();
    for (auto _ : state) {
        for (int b = 0; b < blocks; ++b) {
            Engine::Audio::Render(buffer);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    const double spent = std::chrono::duration<double>(Clock::now() - started).count();
    for (auto id : voices) Engine::Audio::StopVoice(id);
    const double fraction = spent / (audio * static_cast<double>(state.iterations()));
    state.counters["core_fraction"] = fraction;
    BenchFigures::Record("16 ringing notes mixed, share of one core", fraction * 100, "%", 2);
}
BENCHMARK(BM_SixteenNotesCost)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchFigures::Print("Instrument sound figures and targets", 90);
    return 0;
}
