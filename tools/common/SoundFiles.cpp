/*
 * Turns interleaved float samples into sound files and prepares the folder they go in. The WAV
 * writer computes its sizes first, then streams header and samples straight out. The Ogg writer
 * feeds frames through the Vorbis encoder in a fixed chain: analysis buffer, block, packet, page,
 * file. Both report success from the state of the output stream, so a file that can't be opened
 * also ends as false.
 */
#include "common/SoundFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

#ifdef ZELQ_HAVE_VORBISENC
#include <vorbis/vorbisenc.h>
#endif

namespace ZelqTools {
namespace {
// Clamping first keeps the scaled value inside 16 bits: 1.0 gives 32767, -1.0 and anything below
// give -32767, and 0.5 (16383.5) rounds to 16384.
int16_t ToPcm(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }
}  // namespace

bool WriteWav(const std::filesystem::path& path, std::span<const float> interleaved, int channels, int rate) {
    std::ofstream out(path, std::ios::binary);
    // Shifting out the low byte first gives the little-endian order RIFF needs, whatever the
    // host's byte order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.put(static_cast<char>(v));
        out.put(static_cast<char>(v >> 8));
    };
    // Two bytes per sample, counted over all channels. One second of 44100 Hz stereo is 88200
    // samples, so 176400 data bytes and a RIFF size of 176436; the 36 covers the header bytes
    // after that size field.
    const auto bytes = static_cast<uint32_t>(interleaved.size() * 2);
    const auto ch = static_cast<uint32_t>(channels);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(static_cast<uint16_t>(ch));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2 * ch);
    u16(static_cast<uint16_t>(2 * ch));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float v : interleaved) u16(static_cast<uint16_t>(ToPcm(v)));
    return static_cast<bool>(out);
}

#ifdef ZELQ_HAVE_VORBISENC
bool WriteOgg(const std::filesystem::path& path, std::span<const float> interleaved, int channels, int rate, float quality) {
    std::ofstream out(path, std::ios::binary);
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x5a31);

    ogg_packet header, headerComment, headerCode;
    // A decoder needs these three packets, in this order, before any audio. The flush below forces
    // them out, so audio starts on a fresh page.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    auto writePage = [&] {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    while (ogg_stream_flush(&stream, &page)) writePage();

    constexpr size_t CHUNK = 1024;  // frames per analysis buffer
    const size_t ch = static_cast<size_t>(channels);
    const size_t frames = interleaved.size() / ch;
    bool ended = false;
    for (size_t at = 0; !ended;) {
        // 2500 frames go in as 1024, 1024, 452 and then 0; that last empty pass is what makes the
        // encoder drain.
        const size_t n = std::min(CHUNK, frames - at);
        if (n > 0) {
            float** in = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (size_t c = 0; c < ch; ++c) in[c][i] = interleaved[(at + i) * ch + c];
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 marks the end of the stream
        at += n;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage();
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // The empty pass must be the last: if no end-of-stream page came out, flush what is left
        // and leave the loop.
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page)) writePage();
            ended = true;
        }
    }
    // Torn down in reverse order of setup, because the block refers to the dsp state and that to
    // the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return static_cast<bool>(out);
}
#else
bool WriteOgg(const std::filesystem::path&, std::span<const float>, int, int, float) { return false; }
#endif

std::optional<std::filesystem::path> NonLanguageFolder(int argc, char** argv, const char* tool) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return std::nullopt;
    }
    std::filesystem::path dir = std::filesystem::path(argv[1]) / "Sounds" / "NonLanguage";
    // With an error code, failure is reported rather than thrown; a folder that already exists is
    // no error.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "%s: can not create %s: %s\n", tool, dir.string().c_str(), ec.message().c_str());
        return std::nullopt;
    }
    return dir;
}

}  // namespace ZelqTools
