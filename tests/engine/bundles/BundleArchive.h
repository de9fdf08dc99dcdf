/*
 * Makes test input in memory: text turned into bytes, a WAV clip, and a zip archive packed from
 * named byte blocks. Archive goes through a real file in a temporary folder, because libzip writes
 * it there, and then reads the whole file back, so the caller gets plain bytes.
 */
#pragma once
// Test helpers: bundle archives and clip bytes made in memory.
#include <zip.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/EngineTest.h"

namespace BundleTest {

using Bytes = std::vector<uint8_t>;
using Entries = std::vector<std::pair<std::string, Bytes>>;

inline Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A short mono 16-bit WAV clip.
inline Bytes Wav(int frames = 480, int16_t level = 1000) {
    std::string wav;
    auto dataBytes = static_cast<uint32_t>(frames * 2);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v) {
        wav += static_cast<char>(v & 0xFF);
        wav += static_cast<char>(v >> 8);
    };
    wav += "RIFF";
    // The RIFF size counts what follows this field: 36 header bytes plus the samples. With the
    // default 480 frames dataBytes is 960, so 996 is written and the clip is 1004 bytes long.
    u32(36 + dataBytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(48000);
    u32(96000);
    u16(2);
    u16(16);
    wav += "data";
    u32(dataBytes);
    for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>(level));
    return ToBytes(wav);
}

// A zip archive of the entries, stored uncompressed unless `deflate`.
inline Bytes Archive(const Entries& entries, bool deflate = false) {
    ZelqTest::TempFolder folder;
    auto file = folder.path() / "bundle.zip";
    int error = 0;
    zip_t* z = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (auto& [name, bytes] : entries) {
        // The final 0 leaves the buffer with the caller. libzip reads it when the archive is
        // closed, so the entries must stay alive until zip_close.
        zip_source_t* s = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        auto index = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // The archive is written out here, so the file can't be read any earlier.
    zip_close(z);
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string AsText(const Bytes& b) { return std::string(b.begin(), b.end()); }

}  // namespace BundleTest
