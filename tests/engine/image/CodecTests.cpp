/*
 * Checks the PNG and JPEG codecs with pictures made in memory. The main rule is row order: an
 * Image keeps row 0 at the bottom, while a file stores the top row first, so encoders and decoders
 * both have to flip. A round trip can't show a flip that is absent on both sides, so the Foreign
 * helpers write files with libpng and TurboJPEG directly, and one test reads the engine's output
 * back with those libraries. Empty, damaged or oversized input must be refused.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/image/ImageFile.h"
#include "engine/image/Jpeg.h"
#include "engine/image/Png.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {
class ImageCodec : public ZelqTest::EngineTest {};

// A picture whose every pixel differs, so a swapped row or channel shows.
Image Pattern(int w, int h) {
    // The casts wrap at 256: at x = 7, y = 0 the first channel is 7 * 37 = 259, stored as 3. Alpha
    // varies too, so losing it would be noticed.
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.At(x, y) = {static_cast<uint8_t>(x * 37 + y), static_cast<uint8_t>(y * 53 + 7),
                            static_cast<uint8_t>((x ^ y) * 11), static_cast<uint8_t>(255 - x * 5 - y * 3)};
    return img;
}

// A smooth picture JPEG can carry closely: red ramps left to right, green bottom to top.
Image Gradient(int w, int h) {
    // w and h must be at least 2, because the ramps divide by w - 1 and h - 1. With w = 48 the
    // last column gets 47 * 255 / 47 = 255. Alpha is 40 so that a decoded 255 can't have come from
    // the source.
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.At(x, y) = {static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)), 128, 40};
    return img;
}

// Gives the largest difference in red, green or blue. Alpha is left out, as JPEG does not carry
// it. b is indexed by a's length, so both images must have the same size; the round trip test
// asserts that first.
int MaxChannelError(const Image& a, const Image& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Color32 p = a.pixels[i], q = b.pixels[i];
        worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
    return worst;
}

// Files written the way other programs write them: the first stored row is the top of the picture.
constexpr Color32 TOP = {250, 10, 10, 255};
constexpr Color32 BOTTOM = {10, 10, 250, 255};

// Rows are packed tightly, w * 4 bytes each, which is what the stride of 0 passed by both Foreign
// helpers stands for. The first h / 2 rows are TOP and the rest BOTTOM.
std::vector<uint8_t> TopDownRgba(int w, int h) {
    std::vector<uint8_t> rgba;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const Color32 c = row < h / 2 ? TOP : BOTTOM;
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return rgba;
}

std::vector<uint8_t> ForeignPng(int w, int h) {
    auto rgba = TopDownRgba(w, h);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(w);
    png.height = static_cast<png_uint_32>(h);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng just works out the size needed. The second call then writes into a
    // vector of that size.
    EXPECT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr));
    std::vector<uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, out.data(), &size, 0, rgba.data(), 0, nullptr));
    // The second call sets size to the number of bytes written, so any excess is cut off.
    out.resize(size);
    return out;
}

std::vector<uint8_t> ForeignJpeg(int w, int h) {
    auto rgba = TopDownRgba(w, h);
    tjhandle tj = tjInitCompress();
    // Starts as null so that TurboJPEG allocates the output itself. The bytes are copied into the
    // vector before tjFree releases them.
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    // TJSAMP_444 keeps colour at full resolution, so the sharp edge between the two halves is not
    // smeared by subsampling.
    EXPECT_EQ(tjCompress2(tj, rgba.data(), w, 0, h, TJPF_RGBA, &buf, &size, TJSAMP_444, 95, 0), 0);
    std::vector<uint8_t> out(buf, buf + size);
    tjFree(buf);
    tjDestroy(tj);
    return out;
}

// The tolerance applies to each colour channel on its own, and alpha is not compared.
bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
}  // namespace

TEST_F(ImageCodec, PngRoundTripIsExactIncludingAlpha) {
    // The wide and the tall size catch width and height being mixed up, which a square picture
    // would hide.
    for (auto [w, h] : {std::pair{1, 1}, {7, 3}, {3, 7}, {64, 33}}) {
        const Image original = Pattern(w, h);
        const auto bytes = EncodePng(original);
        ASSERT_FALSE(bytes.empty());
        const auto decoded = DecodePng(bytes);
        ASSERT_TRUE(decoded) << w << "x" << h;
        EXPECT_EQ(decoded->width, w);
        EXPECT_EQ(decoded->height, h);
        EXPECT_TRUE(decoded->pixels == original.pixels) << w << "x" << h;
    }
}

TEST_F(ImageCodec, JpegRoundTripStaysCloseAndIsOpaque) {
    const Image original = Gradient(48, 32);
    const auto bytes = EncodeJpeg(original, 95);
    ASSERT_FALSE(bytes.empty());
    const auto decoded = DecodeJpeg(bytes);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width, 48);
    ASSERT_EQ(decoded->height, 32);
    // JPEG loses detail even at quality 95, so closeness is checked in place of equality.
    EXPECT_LE(MaxChannelError(original, *decoded), 12);
    for (const auto& p : decoded->pixels) ASSERT_EQ(p.a, 255);
}

TEST_F(ImageCodec, DecodersTurnTopDownFilesIntoBottomUpRows) {
    for (const auto& [name, bytes] :
         {std::pair<std::string, std::vector<uint8_t>>{"png", ForeignPng(16, 16)}, {"jpeg", ForeignJpeg(16, 16)}}) {
        const auto img = DecodeImage(bytes);
        ASSERT_TRUE(img) << name;
        // Rows 15 and 0 lie far from the colour edge in the middle of the 16 rows, so JPEG loss
        // near that edge does not reach the pixels tested.
        EXPECT_TRUE(Near(img->At(3, img->height - 1), TOP, 8)) << name << ": the file's first row is our top row";
        EXPECT_TRUE(Near(img->At(3, 0), BOTTOM, 8)) << name << ": the file's last row is our row 0";
    }
}

TEST_F(ImageCodec, EncodersWriteRowZeroAsTheBottomOfTheFile) {
    Image img(8, 8, BOTTOM);
    // Rows 0 to 3 stay BOTTOM and rows 4 to 7 become TOP, so a correct file begins with TOP.
    for (int y = 4; y < 8; ++y)
        for (auto& p : img.Row(y)) p = TOP;
    for (const auto& bytes : {EncodePng(img), EncodeJpeg(img, 95)}) {
        // Read back with the library itself in its natural top-down order.
        png_image probe{};
        probe.version = PNG_IMAGE_VERSION;
        std::vector<uint8_t> rgba(8 * 8 * 4);
        // png_sig_cmp returns 0 on a match, so this picks the library that fits the bytes.
        if (png_sig_cmp(bytes.data(), 0, 8) == 0) {
            ASSERT_TRUE(png_image_begin_read_from_memory(&probe, bytes.data(), bytes.size()));
            probe.format = PNG_FORMAT_RGBA;
            ASSERT_TRUE(png_image_finish_read(&probe, nullptr, rgba.data(), 0, nullptr));
        } else {
            tjhandle tj = tjInitDecompress();
            ASSERT_EQ(tjDecompress2(tj, bytes.data(), bytes.size(), rgba.data(), 8, 0, 8, TJPF_RGBA, 0), 0);
            tjDestroy(tj);
        }
        const Color32 first{rgba[0], rgba[1], rgba[2], 255};
        // The last pixel starts 4 bytes before the end, at index 252 of 256. It is the bottom
        // right corner in the file's own order.
        const Color32 last{rgba[rgba.size() - 4], rgba[rgba.size() - 3], rgba[rgba.size() - 2], 255};
        EXPECT_TRUE(Near(first, TOP, 8));
        EXPECT_TRUE(Near(last, BOTTOM, 8));
    }
}

TEST_F(ImageCodec, GreyPngWithAlphaExpandsToRgba) {
    const uint8_t ga[] = {0, 255, 128, 64, 255, 0, 32, 200};  // 2x2 grey + alpha, top row first
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = 2;
    png.height = 2;
    png.format = PNG_FORMAT_GA;
    png_alloc_size_t size = 0;
    ASSERT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, ga, 0, nullptr));
    std::vector<uint8_t> bytes(size);
    ASSERT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, ga, 0, nullptr));
    const auto img = DecodePng(bytes);
    ASSERT_TRUE(img);
    // The file's first row, the pairs (0, 255) and (128, 64), becomes image row 1, and its second
    // row becomes row 0. The grey value is copied into red, green and blue, and alpha is kept.
    EXPECT_EQ(img->At(0, 1), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(img->At(1, 1), (Color32{128, 128, 128, 64}));
    EXPECT_EQ(img->At(0, 0), (Color32{255, 255, 255, 0}));
    EXPECT_EQ(img->At(1, 0), (Color32{32, 32, 32, 200}));
}

TEST_F(ImageCodec, JpegRgbHonoursRowOrderFlag) {
    // Two rows: stored first is red, stored second is blue.
    std::vector<uint8_t> rgb;
    for (int x = 0; x < 16; ++x) rgb.insert(rgb.end(), {250, 10, 10});
    for (int x = 0; x < 16; ++x) rgb.insert(rgb.end(), {10, 10, 250});
    std::vector<uint8_t> tall;  // repeat each row so chroma subsampling keeps the halves apart
    // A row is 16 * 3 = 48 bytes. Eight copies of the red row and then eight of the blue one make
    // 16 rows, 768 bytes.
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 8; ++k) tall.insert(tall.end(), rgb.begin() + r * 48, rgb.begin() + (r + 1) * 48);

    // The last argument tells whether the first stored row is the bottom of the picture.
    // DecodeJpeg gives bottom-up rows in both cases, so row 15 is the top.
    const auto topDown = DecodeJpeg(EncodeJpegRgb(tall, 16, 16, 95, false));
    const auto bottomUp = DecodeJpeg(EncodeJpegRgb(tall, 16, 16, 95, true));
    ASSERT_TRUE(topDown && bottomUp);
    EXPECT_TRUE(Near(topDown->At(0, 15), TOP, 12));  // first stored row shown at the top
    EXPECT_TRUE(Near(bottomUp->At(0, 0), TOP, 12));  // first stored row shown at the bottom
    EXPECT_TRUE(Near(bottomUp->At(0, 15), BOTTOM, 12));

    // 768 bytes do not fit 16 * 15 * 3 = 720, so nothing is encoded.
    EXPECT_TRUE(EncodeJpegRgb(tall, 16, 15, 95, false).empty()) << "size mismatch is refused";
    EXPECT_TRUE(EncodeJpegRgb({}, 0, 0, 95, false).empty());
}

TEST_F(ImageCodec, JpegQualityIsClamped) {
    const Image img = Gradient(32, 32);
    EXPECT_EQ(EncodeJpeg(img, -5), EncodeJpeg(img, 1));
    EXPECT_EQ(EncodeJpeg(img, 1000), EncodeJpeg(img, 100));
    // Shows that quality has an effect at all. If it were ignored, the two equalities above would
    // hold as well.
    EXPECT_LT(EncodeJpeg(img, 1).size(), EncodeJpeg(img, 100).size());
}

TEST_F(ImageCodec, EmptyImagesAreNotEncoded) {
    EXPECT_TRUE(EncodePng(Image{}).empty());
    EXPECT_TRUE(EncodeJpeg(Image{}, 90).empty());
    EXPECT_TRUE(EncodePng(Image(0, 5)).empty());
    // At least one error line is expected for each of the three refused images.
    EXPECT_GE(Logs().Count(LogType::Error), 3);
}

TEST_F(ImageCodec, DamagedBytesAreRefusedWithALogLine) {
    const auto png = EncodePng(Pattern(40, 40));
    const auto jpeg = EncodeJpeg(Gradient(40, 40), 90);
    auto flipped = png;
    flipped[png.size() / 2] ^= 0xFF;  // breaks the data's checksum
    auto jpegBody = jpeg;
    // Overwrites the second half but spares the last two bytes, where the end marker is. The file
    // still starts and ends like a JPEG, so the damage has to be found in the data.
    for (size_t i = jpeg.size() / 2; i < jpeg.size() - 2; ++i) jpegBody[i] = 0xFF;

    const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", {png.begin(), png.begin() + 8}},
        {"png cut in half", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}},
        {"png with a flipped byte", flipped},
        {"jpeg start marker only", {0xFF, 0xD8, 0xFF}},
        {"jpeg cut in half", {jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)}},
        {"jpeg with scrambled data", jpegBody},
    };
    for (const auto& [name, bytes] : cases) {
        // Cleared for each case, so that a line logged for an earlier one can't satisfy the check
        // below.
        Logs().Clear();
        EXPECT_FALSE(DecodeImage(bytes)) << name;
        EXPECT_TRUE(Logs().Contains("Image: ")) << name;
    }
    // These bytes are undamaged but in the other format. DecodeImage accepts either format, while
    // these two accept just their own.
    EXPECT_FALSE(DecodePng(jpeg));
    EXPECT_FALSE(DecodeJpeg(png));
}

// A small real PNG whose header claims another size, with the header's checksum made right.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
    // The pixel data stays that of a single pixel; the header fields and their checksum are what
    // gets replaced.
    auto png = EncodePng(Image(1, 1));
    // IHDR data starts at byte 16: width and height, big-endian.
    for (auto [k, v] : {std::pair{16, width}, std::pair{20, height}}) {
        // The highest byte goes first: 60000 is 0xEA60 and is written as 00 00 EA 60.
        png[k] = static_cast<uint8_t>(v >> 24);
        png[k + 1] = static_cast<uint8_t>(v >> 16);
        png[k + 2] = static_cast<uint8_t>(v >> 8);
        png[k + 3] = static_cast<uint8_t>(v);
    }
    // The checksum covers the chunk's type and data: 4 bytes of "IHDR" from byte 12 plus 13 bytes
    // of data make 17. It is stored right behind them, at byte 29. With the old checksum the
    // header would count as damaged, and the size check would not be what is tested.
    const uLong crc = crc32(0, png.data() + 12, 17);
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return png;
}

TEST_F(ImageCodec, PngWithAHugeDeclaredSizeIsRefused) {
    // 60000 * 60000 is 3.6 billion pixels, 14.4 GB as RGBA, so the size must be refused before
    // memory is set aside for it.
    EXPECT_FALSE(DecodePng(PngClaiming(60000, 60000)));
    EXPECT_TRUE(Logs().Contains("60000x60000"));
    // Within the size limits, but far more pixels than the file's bytes can hold.
    Logs().Clear();
    // 16384 * 4096 is 67,108,864 pixels, about 268 MB as RGBA, claimed by a file that holds one
    // pixel.
    EXPECT_FALSE(DecodePng(PngClaiming(16384, 4096)));
    EXPECT_TRUE(Logs().Contains("PNG size 16384x4096 refused:")) << "refused on the header, before decoding";
}
