#pragma once
// Decoded sound data: interleaved float samples at the clip's own frequency and channel count.
// A clip never changes after it is made, so the main thread and the mixer share it freely; its
// co-owners are every source, voice and cache that refers to it (std::shared_ptr).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip {
    struct Private {};

public:
    inline static constexpr int MAX_CHANNELS = 8;
    inline static constexpr int MIN_FREQUENCY = 1000;    // Hz
    inline static constexpr int MAX_FREQUENCY = 384000;  // Hz

    // A clip from generated samples: `frames` frames of `channels` interleaved floats (-1..1) at
    // `frequency` Hz. Bad arguments log an error and answer null.
    static std::shared_ptr<AudioClip> Create(std::string name, int frames, int channels, int frequency,
                                             std::span<const float> samples);
    // A sound resource by path without extension ("Sounds/NonLanguage/Button - Click"): tries ".ogg"
    // then ".wav" under the resources folder. Missing answers null quietly; a bad file logs an error.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // A WAV or Ogg Vorbis file; the clip is named after the file's stem.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);
    // WAV or Ogg Vorbis bytes in memory (content bundles), recognised by their header.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const uint8_t> bytes);

    AudioClip(Private, std::string name, int channels, int frequency, std::vector<float> samples);
    AudioClip(const AudioClip&) = delete;  // shared by pointer; a copy would double the samples for nothing
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& name() const { return m_Name; }
    [[nodiscard]] float length() const;                          // seconds
    [[nodiscard]] int samples() const { return m_Frames; }       // frames (one sample per channel each)
    [[nodiscard]] int frequency() const { return m_Frequency; }  // Hz
    [[nodiscard]] int channels() const { return m_Channels; }
    [[nodiscard]] std::span<const float> data() const { return m_Samples; }  // interleaved

private:
    std::string m_Name;
    int m_Channels = 1;
    int m_Frequency = 48000;
    int m_Frames = 0;
    std::vector<float> m_Samples;
};

}  // namespace Engine
