#pragma once
// Clips and files the sound tests build by hand.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace ZelqTest {

// Every sample of every channel holds `value` (no zero crossings, so silence is easy to tell).
inline std::shared_ptr<Engine::AudioClip> ConstantClip(std::string name, int frames, int frequency = 48000, int channels = 1,
                                                       float value = 0.5f) {
    std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels), value);
    return Engine::AudioClip::Create(std::move(name), frames, channels, frequency, samples);
}

// A mono clip at 1000 Hz, `seconds` long, every sample 0.25: the clips the audio and shell tests
// register by name.
inline constexpr int TONE_RATE = 1000;  // Hz
inline std::shared_ptr<Engine::AudioClip> Tone(std::string name, float seconds) {
    return ConstantClip(std::move(name), static_cast<int>(seconds * TONE_RATE), TONE_RATE, 1, 0.25f);
}

// A stereo clip whose left channel holds `left` and right channel `right`.
inline std::shared_ptr<Engine::AudioClip> StereoClip(int frames, float left, float right) {
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(left);
        samples.push_back(right);
    }
    return Engine::AudioClip::Create("stereo", frames, 2, 48000, samples);
}

inline std::vector<float> Sine(int frames, int channels, int frequency, float hz, float amplitude) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s.push_back(amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / frequency)));
    return s;
}

// A WAV file: PCM at 8 or 16 bits, or IEEE float at 32 bits.
inline std::vector<uint8_t> MakeWav(int channels, int frequency, int bits, std::span<const float> samples) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * static_cast<uint32_t>(bits / 8);
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(bits == 32 ? 3 : 1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(frequency));
    u32(static_cast<uint32_t>(frequency * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    tag("data");
    u32(dataBytes);
    for (float f : samples) {
        if (bits == 8) {
            out.push_back(static_cast<uint8_t>(std::lround(f * 127.0f) + 128));
        } else if (bits == 16) {
            u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(f * 32767.0f))));
        } else {
            uint32_t v;
            std::memcpy(&v, &f, 4);
            u32(v);
        }
    }
    return out;
}

}  // namespace ZelqTest
