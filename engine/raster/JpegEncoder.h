#pragma once
// A reusable JPEG encoder for read-back pixels: encodes an RGBA8 image (row 0 at the bottom)
// straight from its pixels (the fourth byte ignored, rows taken bottom-up), keeping its codec
// handle and output buffer from one picture to the next. One encoder per thread.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/image/Image.h"

namespace Engine::Raster {

class JpegEncoder {
public:
    JpegEncoder();
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;  // would free the codec handle twice
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    // quality 1..100 (clamped); 4:2:0 chroma. The bytes stay valid until the next Encode; empty
    // on failure, with the reason in LastError().
    [[nodiscard]] std::span<const uint8_t> Encode(const Image& image, int quality);
    [[nodiscard]] const std::string& LastError() const { return m_Error; }
    // Gives the output buffer back (the next Encode makes one again), for an encoder that waits.
    void ReleaseBuffer();

private:
    void* m_Handle = nullptr;
    unsigned char* m_Buffer = nullptr;
    unsigned long m_Capacity = 0;
    std::string m_Error;
};

// A small picture of `source` by averaging a 2 by 2 grid of samples spread over each target
// pixel's cell: a box filter that reads four source pixels per target pixel whatever the sizes.
void BoxDownscale(const Image& source, Image& target);

}  // namespace Engine::Raster
