/*
 * Reads and writes pictures, leaving the pixel work to the PNG and JPEG codecs. Loading gathers
 * the whole file in memory and picks the decoder from its first bytes, so a wrong extension does
 * no harm. Saving picks the encoder from the extension and touches the disk only once encoding has
 * succeeded.
 */
#include "engine/image/ImageFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fmt/format.h>
#include <string>
#include <vector>

#include "engine/core/Ascii.h"
#include "engine/core/Log.h"
#include "engine/image/Jpeg.h"
#include "engine/image/Png.h"
#include "engine/system/DurableFile.h"

namespace Engine {
namespace {
bool IsPng(std::span<const uint8_t> b) {
    static constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The size is tested first, since std::equal reads eight bytes unconditionally.
    return b.size() >= 8 && std::equal(SIGNATURE, SIGNATURE + 8, b.begin());
}
bool IsJpeg(std::span<const uint8_t> b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

std::string LowerExtension(const std::filesystem::path& path) { return Ascii::ToLower(path.extension().string()); }

// Closes the file on every way out of LoadImageFile, early returns included.
struct File {
    std::FILE* f = nullptr;
    ~File() {
        if (f) std::fclose(f);
    }
};
}  // namespace

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes) {
    if (IsPng(bytes)) return DecodePng(bytes);
    if (IsJpeg(bytes)) return DecodeJpeg(bytes);
    Log::Warning("Image: unknown picture format (neither PNG nor JPEG)");
    return std::nullopt;
}

std::optional<Image> LoadImageFile(const std::filesystem::path& path) {
    File file{std::fopen(path.c_str(), "rb")};
    if (!file.f) {
        Log::Warning(fmt::format("Image: cannot open {}", path.string()));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[64 * 1024];
    size_t n = 0;
    // A file of 150000 bytes arrives as 65536, 65536 and 18928; one that is an exact multiple of
    // the chunk takes a last read of zero bytes.
    do {  // a short read is the end of the file, or an error
        n = std::fread(chunk, 1, sizeof chunk, file.f);
        bytes.insert(bytes.end(), chunk, chunk + n);
    } while (n == sizeof chunk);
    // Tells a failed read from the end of the file, so a partly read picture is not decoded.
    if (std::ferror(file.f)) {
        Log::Warning(fmt::format("Image: cannot read {}", path.string()));
        return std::nullopt;
    }
    auto image = DecodeImage(bytes);
    // DecodeImage knows only bytes, so the path is logged here.
    if (!image) Log::Warning(fmt::format("Image: {} is not a readable picture", path.string()));
    return image;
}

bool SaveImageFile(const std::filesystem::path& path, const Image& image, int jpegQuality) {
    const std::string ext = LowerExtension(path);
    std::vector<uint8_t> bytes;
    if (ext == ".png") {
        bytes = EncodePng(image);
    } else if (ext == ".jpg" || ext == ".jpeg") {
        bytes = EncodeJpeg(image, jpegQuality);
    } else {
        Log::Error(fmt::format("Image: cannot save {}: unknown extension", path.string()));
        return false;
    }
    // The encoders report failure as an empty vector.
    if (bytes.empty()) {
        Log::Error(fmt::format("Image: cannot save {}: encoding failed", path.string()));
        return false;
    }
    // The returned text is the reason for a failure; empty means the file was written.
    if (auto why = System::WriteFileDurably(path, bytes); !why.empty()) {
        Log::Error("Image: " + why);
        return false;
    }
    return true;
}

}  // namespace Engine
