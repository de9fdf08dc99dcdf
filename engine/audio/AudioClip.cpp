/*
 * Turns WAV and Ogg Vorbis bytes, or raw float samples, into audio clips. Loading by path or by
 * resource name reads the whole file into memory and passes it to Decode, which picks a decoder by
 * the leading bytes. Both decoders hand back interleaved floats or an error text, and Decode does
 * the logging and the sample rate check for them. Nothing is resampled: a clip keeps the rate and
 * channel count of its source. Refused data ends in an error log and a null pointer.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Engine {
namespace {

// A decoded clip larger than this is refused: about six minutes of 48 kHz stereo, far above any
// sound of the application, and a guard against a broken header asking for gigabytes.
constexpr size_t MAX_DECODED_SAMPLES = size_t{1} << 25;

// What a decoder hands to Decode. The other fields count only while the error is empty, and the
// frequency is still unchecked at this point.
struct Decoded {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;
    std::string error;  // empty on success
};

Decoded Fail(std::string why) {
    Decoded d;
    d.error = std::move(why);
    return d;
}

// The length test must come first, as the comparisons read up to byte 12. Bytes 4 to 7 hold the
// RIFF size and are not looked at.
bool IsWav(std::span<const uint8_t> b) {
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}
bool IsOgg(std::span<const uint8_t> b) { return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0; }

// Built byte by byte, so neither alignment nor the host's byte order matters: 24 08 00 00 in hex
// gives 0x0824, or 2084. The casts come before the shifts because a byte promoted to int could be
// shifted into the sign bit.
uint32_t ReadLE32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The chunks of a RIFF WAVE file, checked against the bytes that are really there before SDL sees
// them: SDL believes the data chunk's declared size (a short file may make it reserve 4 GB) and
// hands back a null buffer for a data chunk of less than one frame. Empty when the file is sound.
std::string CheckWavChunks(std::span<const uint8_t> bytes) {
    bool haveFormat = false;
    uint32_t blockAlign = 0;
    // Starts behind the 12-byte RIFF header. The loop condition guarantees a full 8-byte chunk
    // header, which also keeps the subtraction for the remaining bytes from wrapping below zero.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t* header = bytes.data() + at;
        const uint64_t size = ReadLE32(header + 4);
        const uint64_t left = bytes.size() - at - 8;
        const std::string id(reinterpret_cast<const char*>(header), 4);
        if (id == "fmt ") {
            if (size < 16 || size > left) return "the format chunk is damaged";
            haveFormat = true;
            // The block align field, the bytes per frame, sits 12 bytes into the format chunk; the
            // size test above makes it readable.
            blockAlign = header[8 + 12] | static_cast<uint32_t>(header[8 + 13]) << 8;
        } else if (id == "data") {
            if (!haveFormat) return "the data chunk comes before the format chunk";
            if (size > left) return fmt::format("the data chunk claims {} bytes, the file holds {}", size, left);
            // With a block align of 4, a data chunk of 3 bytes is refused. A block align of 0 is
            // treated as 1.
            if (size == 0 || size < std::max<uint32_t>(blockAlign, 1)) return "the data chunk holds less than one frame";
            // The walk ends at the first data chunk; whatever follows it is not examined.
            return {};
        } else if (size > left) {
            return "a chunk runs past the end of the file";
        }
        // A chunk of 5 bytes advances by 8 + 5 + 1 = 14. The size was already compared with the
        // bytes left, so the position can pass the end by no more than the pad byte, and the loop
        // then stops.
        at += 8 + static_cast<size_t>(size) + (size & 1);  // chunks are padded to an even size
    }
    return "no data chunk";
}

// WAV through SDL, converted to float at the file's own rate and channel count.
Decoded DecodeWav(std::span<const uint8_t> bytes) {
    // SDL takes the memory size as an int, so the cast below needs this limit.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return Fail("file too large");
    if (std::string why = CheckWavChunks(bytes); !why.empty()) return Fail(std::move(why));
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Fail(SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream, also when loading fails, so it must not be closed here.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return Fail(SDL_GetError());
    // Frees SDL's buffer on every return below, including the failures.
    struct FreeWav {
        Uint8* p;
        ~FreeWav() { SDL_FreeWAV(p); }
    } owner{buffer};
    if (!buffer || length == 0) return Fail("no samples");

    if (spec.channels < 1 || spec.channels > AudioClip::MAX_CHANNELS) return Fail("unsupported channel count");
    Decoded d;
    d.channels = spec.channels;
    d.frequency = spec.freq;
    SDL_AudioCVT cvt;
    // Source and target share channel count and rate, so only the sample format can change. A
    // result of 0 means the data is already native float.
    int need = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq);
    if (need < 0) return Fail(SDL_GetError());
    std::vector<uint8_t> work;
    size_t outBytes = length;
    if (need == 0) {
        work.assign(buffer, buffer + length);
    } else {
        // SDL converts in place, so the buffer must have room for the largest intermediate size.
        // For 1000 bytes of 16-bit samples the multiplier is 2: the buffer takes 2000 bytes, which
        // hold 500 floats.
        work.resize(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) return Fail(SDL_GetError());
        outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    size_t count = outBytes / sizeof(float);
    // Drops an incomplete last frame: 7 stereo samples become 6.
    count -= count % static_cast<size_t>(d.channels);
    if (count == 0) return Fail("no samples");
    if (count > MAX_DECODED_SAMPLES) return Fail("too long");
    d.samples.resize(count);
    std::memcpy(d.samples.data(), work.data(), count * sizeof(float));
    return d;
}

// Ogg Vorbis through vorbisfile, reading from memory.
struct MemoryReader {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};
// Follows fread: it copies whole items only and returns their number. With 10 bytes left and items
// of 4, it copies 8 bytes and returns 2. The zero size is caught first because it is a divisor.
size_t ReadMem(void* dst, size_t size, size_t count, void* src) {
    auto* r = static_cast<MemoryReader*>(src);
    if (size == 0) return 0;
    size_t n = std::min(count, (r->bytes.size() - r->at) / size);
    std::memcpy(dst, r->bytes.data() + r->at, n * size);
    r->at += n * size;
    return n;
}
int SeekMem(void* src, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(src);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at)
                                            : static_cast<ogg_int64_t>(r->bytes.size());
    ogg_int64_t to = base + offset;
    // A target outside the data fails and leaves the position alone. The end itself is allowed,
    // since vorbisfile seeks there to find the stream's length.
    if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
    r->at = static_cast<size_t>(to);
    return 0;
}
long TellMem(void* src) { return static_cast<long>(static_cast<MemoryReader*>(src)->at); }

Decoded DecodeOgg(std::span<const uint8_t> bytes) {
    MemoryReader reader{bytes};
    OggVorbis_File file;
    // The close callback is null because the bytes belong to the caller.
    ov_callbacks callbacks{ReadMem, SeekMem, nullptr, TellMem};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return Fail("not a Vorbis stream");
    // Created only after a successful open, as vorbisfile cleans up by itself when opening fails.
    // Declared after the reader and the file, it is destroyed before them.
    struct Close {
        OggVorbis_File* f;
        ~Close() { ov_clear(f); }
    } closer{&file};

    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->channels > AudioClip::MAX_CHANNELS) return Fail("unsupported channel count");
    Decoded d;
    d.channels = info->channels;
    d.frequency = static_cast<int>(info->rate);
    ogg_int64_t total = ov_pcm_total(&file, -1);
    // The total is only a hint for reserving memory: it is negative when unknown, and the loop
    // below enforces the limit on what is really decoded.
    if (total > 0 && static_cast<size_t>(total) * static_cast<size_t>(d.channels) <= MAX_DECODED_SAMPLES)
        d.samples.reserve(static_cast<size_t>(total) * static_cast<size_t>(d.channels));
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames == 0) break;
        // OV_HOLE is itself negative, so it must be tested before the general error check.
        if (frames == OV_HOLE) continue;  // a gap in the data; vorbisfile resynchronises
        if (frames < 0) return Fail("corrupt Vorbis data");
        // A chained Ogg file can switch to a section with another layout, which one interleaved
        // buffer cannot represent.
        const vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != d.channels) return Fail("the channel count changes inside the stream");
        if (d.samples.size() + static_cast<size_t>(frames) * static_cast<size_t>(d.channels) > MAX_DECODED_SAMPLES)
            return Fail("too long");
        // Vorbis delivers one array per channel; this interleaves them, so stereo is stored as L0
        // R0 L1 R1.
        for (long i = 0; i < frames; ++i)
            for (int c = 0; c < d.channels; ++c) d.samples.push_back(pcm[c][i]);
    }
    return d;
}

}  // namespace

// Divides by the channel count, so callers must have checked that it is at least 1; Create and
// both decoders do.
AudioClip::AudioClip(Private, std::string name, int channels, int frequency, std::vector<float> samples)
    : m_Name(std::move(name)),
      m_Channels(channels),
      m_Frequency(frequency),
      m_Frames(static_cast<int>(samples.size() / static_cast<size_t>(channels))),
      m_Samples(std::move(samples)) {}

// Divides in double because a float cannot hold every frame count above 2^24 exactly. 22050 frames
// at 44100 Hz give 0.5 seconds.
float AudioClip::length() const { return static_cast<float>(static_cast<double>(m_Frames) / m_Frequency); }

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frames, int channels, int frequency,
                                             std::span<const float> samples) {
    const char* why = nullptr;
    // The first failed test supplies the reason. The channel test must precede the division by
    // channels, and dividing avoids multiplying frames by channels in int. Ten stereo samples
    // allow 5 frames, but not 6.
    if (frames <= 0) why = "no frames";
    else if (channels < 1 || channels > MAX_CHANNELS) why = "unsupported channel count";
    else if (frequency < MIN_FREQUENCY || frequency > MAX_FREQUENCY) why = "unsupported frequency";
    else if (samples.size() / static_cast<size_t>(channels) < static_cast<size_t>(frames)) why = "fewer samples than frames";
    if (why) {
        Log::Error(fmt::format("Audio: can not create clip {}: {}", name, why));
        return nullptr;
    }
    // Samples beyond the requested frames are left out. The cast widens the product before it is
    // computed.
    std::vector<float> copy(samples.begin(), samples.begin() + static_cast<ptrdiff_t>(frames) * channels);
    return std::make_shared<AudioClip>(Private{}, std::move(name), channels, frequency, std::move(copy));
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const uint8_t> bytes) {
    // The content decides, not the file extension, so Ogg data in a file named .wav still decodes.
    Decoded d = IsWav(bytes) ? DecodeWav(bytes) : IsOgg(bytes) ? DecodeOgg(bytes) : Fail("neither WAV nor Ogg Vorbis");
    if (d.error.empty() && (d.frequency < MIN_FREQUENCY || d.frequency > MAX_FREQUENCY)) d.error = "unsupported frequency";
    // An Ogg stream that ends before its first frame comes back without an error text, so
    // emptiness is tested here.
    if (d.error.empty() && d.samples.empty()) d.error = "no samples";
    if (!d.error.empty()) {
        Log::Error(fmt::format("Audio: can not decode {}: {}", name, d.error));
        return nullptr;
    }
    return std::make_shared<AudioClip>(Private{}, std::move(name), d.channels, d.frequency, std::move(d.samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Audio: can not open {}", file.string()));
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The clip takes the file name without directory and last extension: sounds/click.ogg becomes
    // "click".
    return Decode(file.stem().string(), bytes);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    static constexpr std::array<std::string_view, 2> exts{".ogg", ".wav"};
    auto file = Resources::FindFile(resourcePath, exts);
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Audio: can not open {}", file->string()));
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The clip is named after the resource, as callers compare clip names with the names they asked for.
    size_t slash = resourcePath.rfind('/');
    // "ui/click" yields "click". The name comes from the request, not from the file found, so dots
    // in it survive.
    return Decode(std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1)), bytes);
}

}  // namespace Engine
