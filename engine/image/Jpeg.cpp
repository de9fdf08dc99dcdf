#include "engine/image/Jpeg.h"

#include <turbojpeg.h>

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/image/ImageFile.h"

namespace Engine {
namespace {
static_assert(sizeof(Color32) == 4, "Color32 must be tightly packed RGBA8");

// One TurboJPEG instance per call: handles are cheap and this keeps the codec thread-safe.
class TjHandle {
public:
    explicit TjHandle(tjhandle h) : m_Handle(h) {}
    ~TjHandle() {
        if (m_Handle) tjDestroy(m_Handle);
    }
    TjHandle(const TjHandle&) = delete;  // two owners would destroy it twice
    TjHandle& operator=(const TjHandle&) = delete;
    [[nodiscard]] tjhandle get() const { return m_Handle; }
    explicit operator bool() const { return m_Handle != nullptr; }

private:
    tjhandle m_Handle;
};

// The library allocates the output; copy it into a vector and free it with the library's free.
struct TjBuffer {
    unsigned char* data = nullptr;
    ~TjBuffer() {
        if (data) tjFree(data);
    }
};

std::vector<uint8_t> Compress(const unsigned char* pixels, int width, int height, int pixelFormat, int quality, bool bottomUp) {
    TjHandle tj(tjInitCompress());
    if (!tj) {
        Log::Error("Image: cannot start the JPEG encoder");
        return {};
    }
    quality = std::clamp(quality, 1, 100);
    TjBuffer buffer;
    unsigned long size = 0;
    const int flags = TJFLAG_ACCURATEDCT | (bottomUp ? TJFLAG_BOTTOMUP : 0);
    if (tjCompress2(tj.get(), pixels, width, 0, height, pixelFormat, &buffer.data, &size, TJSAMP_420, quality, flags) != 0) {
        Log::Error(fmt::format("Image: cannot encode JPEG ({})", tjGetErrorStr2(tj.get())));
        return {};
    }
    return {buffer.data, buffer.data + size};
}
}  // namespace

std::optional<Image> DecodeJpeg(std::span<const uint8_t> bytes) { return DecodeJpeg(bytes, 0, 0); }

std::optional<Image> DecodeJpeg(std::span<const uint8_t> bytes, int minWidth, int minHeight) {
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) {
        Log::Warning("Image: not a JPEG file");
        return std::nullopt;
    }
    TjHandle tj(tjInitDecompress());
    if (!tj) {
        Log::Error("Image: cannot start the JPEG decoder");
        return std::nullopt;
    }
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height, &subsampling,
                            &colorspace) != 0) {
        Log::Warning(fmt::format("Image: cannot read JPEG header ({})", tjGetErrorStr2(tj.get())));
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || !IsAcceptableImageSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) {
        Log::Warning(fmt::format("Image: JPEG size {}x{} refused", width, height));
        return std::nullopt;
    }
    // The decoder scales by eighths as it goes, which is far cheaper than decoding whole and then
    // shrinking: take the smallest factor that still gives at least the size asked for.
    int scaledWidth = width, scaledHeight = height;
    if (minWidth > 0 || minHeight > 0) {
        int count = 0;
        const tjscalingfactor* factors = tjGetScalingFactors(&count);
        for (int i = 0; factors && i < count; ++i) {
            const int w = TJSCALED(width, factors[i]), h = TJSCALED(height, factors[i]);
            if (w >= std::min(minWidth, width) && h >= std::min(minHeight, height) && w * h < scaledWidth * scaledHeight)
                scaledWidth = w, scaledHeight = h;
        }
    }
    Image out(scaledWidth, scaledHeight);
    // Warnings count as failures too: a truncated file would otherwise decode as a half-grey picture.
    // LIMITSCANS refuses progressive files built to take forever.
    const int flags = TJFLAG_ACCURATEDCT | TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(tj.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                      reinterpret_cast<unsigned char*>(out.pixels.data()), scaledWidth, 0, scaledHeight, TJPF_RGBA, flags) != 0) {
        Log::Warning(fmt::format("Image: cannot decode JPEG ({})", tjGetErrorStr2(tj.get())));
        return std::nullopt;
    }
    // TJPF_RGBA writes 255 into the fourth byte, but say so rather than rely on it.
    for (auto& p : out.pixels) p.a = 255;
    return out;
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality) {
    if (!image.IsValid()) {
        Log::Error("Image: cannot encode an empty image as JPEG");
        return {};
    }
    // TJPF_RGBX ignores the fourth byte, so alpha is dropped without a copy.
    return Compress(reinterpret_cast<const unsigned char*>(image.pixels.data()), image.width, image.height, TJPF_RGBX, quality,
                    true);
}

std::vector<uint8_t> EncodeJpegRgb(std::span<const uint8_t> rgb, int width, int height, int quality, bool bottomUp) {
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        Log::Error(fmt::format("Image: cannot encode {}x{} RGB pixels from {} bytes as JPEG", width, height, rgb.size()));
        return {};
    }
    return Compress(rgb.data(), width, height, TJPF_RGB, quality, bottomUp);
}

}  // namespace Engine
