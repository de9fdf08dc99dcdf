#pragma once
// Sound files the build-time tools write: 16-bit PCM WAV and Ogg Vorbis, from interleaved float
// samples (-1..1; clamped). Ogg is there only when the build found libvorbisenc
// (ZELQ_HAVE_VORBISENC); a fixed stream serial keeps the files the same on every build.
#include <filesystem>
#include <span>

namespace ZelqTools {

bool WriteWav(const std::filesystem::path& path, std::span<const float> interleaved, int channels, int rate);
// quality: -0.1..1, usually 0.3 (effects, music loops) to 0.5 (instrument notes).
bool WriteOgg(const std::filesystem::path& path, std::span<const float> interleaved, int channels, int rate, float quality);

}  // namespace ZelqTools
