// The software mixer under a busy scene: 32 looping voices of mixed rates and channel counts,
// every pitch changed at every device buffer. One iteration mixes one second of 48 kHz stereo,
// so "core_fraction" is the share of one core the mixer needs to keep up in real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace {

constexpr int VOICES = 32;

std::shared_ptr<Engine::AudioClip> Tone(int frequency, int channels, float hz, float seconds) {
    const int frames = static_cast<int>(static_cast<float>(frequency) * seconds);
    std::vector<float> s;
    s.reserve(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s.push_back(0.1f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / frequency)));
    return Engine::AudioClip::Create("tone", frames, channels, frequency, s);
}

void BM_Mix32VoicesWithPitchChanges(benchmark::State& state) {
    const int rates[] = {48000, 44100, 22050};
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    std::vector<Engine::Audio::VoiceId> voices;
    std::vector<Engine::Audio::VoiceParams> params(VOICES);
    for (int i = 0; i < VOICES; ++i) {
        clips.push_back(Tone(rates[i % 3], 1 + i % 2, 220.0f + 20.0f * static_cast<float>(i), 1.7f));
        params[static_cast<size_t>(i)].loop = true;
        params[static_cast<size_t>(i)].pan = static_cast<float>(i % 5) / 2.0f - 1.0f;
        params[static_cast<size_t>(i)].volume = 0.5f;
        voices.push_back(Engine::Audio::StartVoice(clips.back(), 0, params[static_cast<size_t>(i)]));
    }

    std::vector<float> buffer(static_cast<size_t>(Engine::Audio::MAX_BUFFER_FRAMES) * Engine::Audio::OUTPUT_CHANNELS);
    const int blocks = Engine::Audio::OUTPUT_FREQUENCY / Engine::Audio::MAX_BUFFER_FRAMES;  // ~one second
    const double secondsOfAudio =
        static_cast<double>(blocks * Engine::Audio::MAX_BUFFER_FRAMES) / Engine::Audio::OUTPUT_FREQUENCY;
    int tick = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int b = 0; b < blocks; ++b, ++tick) {
            for (int v = 0; v < VOICES; ++v) {
                auto& p = params[static_cast<size_t>(v)];
                p.pitch = 0.5f + 1.5f * static_cast<float>((tick + 7 * v) % 64) / 63.0f;  // 0.5..2
                Engine::Audio::SetVoiceParams(voices[static_cast<size_t>(v)], p);
            }
            Engine::Audio::Render(buffer);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    for (auto id : voices) Engine::Audio::StopVoice(id);
    // Seconds of mixing per second of audio: the fraction of one core the mixer keeps busy.
    const double audio = secondsOfAudio * static_cast<double>(state.iterations());
    state.counters["core_fraction"] = audio > 0 ? spent.count() / audio : 0.0;
}
BENCHMARK(BM_Mix32VoicesWithPitchChanges)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
