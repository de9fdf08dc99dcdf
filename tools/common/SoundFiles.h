#pragma once
// Sound files the build-time tools write: 16-bit PCM WAV and Ogg Vorbis, from interleaved float
// samples (-1..1; clamped). Ogg is there only when the build found libvorbisenc
// (ZELQ_HAVE_VORBISENC); a fixed stream serial keeps the files the same on every build.
#include <filesystem>
#include <optional>
#include <span>

namespace ZelqTools {

bool WriteWav(const std::filesystem::path& path, std::span<const float> interleaved, int channels, int rate);
// quality: -0.1..1, usually 0.3 (effects, music loops) to 0.5 (instrument notes).
bool WriteOgg(const std::filesystem::path& path, std::span<const float> interleaved, int channels, int rate, float quality);

// The sound tools' one argument, the resources folder: its Sounds/NonLanguage folder, made if need
// be. Empty (with the usage or the failure printed as `tool`) when there is no such argument or the
// folder can not be made.
std::optional<std::filesystem::path> NonLanguageFolder(int argc, char** argv, const char* tool);

}  // namespace ZelqTools
