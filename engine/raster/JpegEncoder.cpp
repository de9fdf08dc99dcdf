/*
 * Compresses pictures to JPEG through TurboJPEG and shrinks pictures with a four-sample average.
 * One codec handle lives as long as the encoder, and one output buffer grows to the largest worst
 * case met so far. Encode checks the handle and the image, makes room, then compresses; a failure
 * at any step leaves its reason in m_Error and returns an empty span. The span points into the
 * buffer, so ReleaseBuffer or the destructor ends its life too.
 */
#include "engine/raster/JpegEncoder.h"

#include <turbojpeg.h>

#include <algorithm>

namespace Engine::Raster {

JpegEncoder::JpegEncoder() : m_Handle(tjInitCompress()) {}

JpegEncoder::~JpegEncoder() {
    if (m_Buffer) tjFree(m_Buffer);
    if (m_Handle) tjDestroy(static_cast<tjhandle>(m_Handle));
}

void JpegEncoder::ReleaseBuffer() {
    if (m_Buffer) tjFree(m_Buffer);
    m_Buffer = nullptr;
    m_Capacity = 0;
}

std::span<const uint8_t> JpegEncoder::Encode(const Image& image, int quality) {
    m_Error.clear();
    if (!m_Handle) {
        m_Error = "no JPEG encoder";
        return {};
    }
    if (!image.IsValid()) {
        m_Error = "nothing to encode";
        return {};
    }
    quality = std::clamp(quality, 1, 100);
    // The worst case for this size, allocated once per size, so the codec never reallocates.
    const unsigned long need = tjBufSize(image.width, image.height, TJSAMP_420);
    if (need > m_Capacity) {
        if (m_Buffer) tjFree(m_Buffer);
        m_Buffer = tjAlloc(static_cast<int>(need));
        // The capacity is 0 whenever the buffer is null, so after a failed allocation the next
        // call tries again.
        m_Capacity = m_Buffer ? need : 0;
        if (!m_Buffer) {
            m_Error = "out of memory";
            return {};
        }
    }
    // Goes in as the room available and comes back as the number of bytes written.
    unsigned long size = m_Capacity;
    const int flags = TJFLAG_ACCURATEDCT | TJFLAG_BOTTOMUP | TJFLAG_NOREALLOC;
    if (tjCompress2(static_cast<tjhandle>(m_Handle), reinterpret_cast<const unsigned char*>(image.pixels.data()), image.width, 0,
                    image.height, TJPF_RGBX, &m_Buffer, &size, TJSAMP_420, quality, flags) != 0) {
        m_Error = tjGetErrorStr2(static_cast<tjhandle>(m_Handle));
        return {};
    }
    return {m_Buffer, static_cast<size_t>(size)};
}

void BoxDownscale(const Image& source, Image& target) {
    if (!source.IsValid() || !target.IsValid()) return;
    const float sx = static_cast<float>(source.width) / static_cast<float>(target.width);
    const float sy = static_cast<float>(source.height) / static_cast<float>(target.height);
    const auto column = [&](int x, float at) {
        // Shrinking 8 columns to 2 gives sx = 4, so target pixel 0 reads columns 1 and 3 and pixel
        // 1 reads 5 and 7. The min keeps float rounding from stepping past the last column.
        return std::min(source.width - 1, static_cast<int>((static_cast<float>(x) + at) * sx));
    };
    std::vector<int> xa(static_cast<size_t>(target.width)), xb(static_cast<size_t>(target.width));
    for (int x = 0; x < target.width; ++x)
        xa[static_cast<size_t>(x)] = column(x, 0.25f), xb[static_cast<size_t>(x)] = column(x, 0.75f);
    for (int y = 0; y < target.height; ++y) {
        const int ya = std::min(source.height - 1, static_cast<int>((static_cast<float>(y) + 0.25f) * sy));
        const int yb = std::min(source.height - 1, static_cast<int>((static_cast<float>(y) + 0.75f) * sy));
        const Color32* ra = &source.At(0, ya);
        const Color32* rb = &source.At(0, yb);
        Color32* out = &target.At(0, y);
        for (int x = 0; x < target.width; ++x) {
            const Color32 a = ra[xa[static_cast<size_t>(x)]], b = ra[xb[static_cast<size_t>(x)]];
            const Color32 c = rb[xa[static_cast<size_t>(x)]], d = rb[xb[static_cast<size_t>(x)]];
            // Adding 2 before the shift rounds to nearest: a sum of 10 gives 12 >> 2 = 3.
            out[x] = {
                static_cast<uint8_t>((a.r + b.r + c.r + d.r + 2) >> 2), static_cast<uint8_t>((a.g + b.g + c.g + d.g + 2) >> 2),
                static_cast<uint8_t>((a.b + b.b + c.b + d.b + 2) >> 2), static_cast<uint8_t>((a.a + b.a + c.a + d.a + 2) >> 2)};
        }
    }
}

}  // namespace Engine::Raster
