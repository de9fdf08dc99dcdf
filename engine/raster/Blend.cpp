/*
 * Blends runs of pixels in one colour and supplies the coverage, 0 to 255 per pixel, that says how
 * much of the colour a pixel takes. CoverageOf turns a texture's alpha into a shared plane.
 * ResampleCoverage makes a plane into an image at a given step and caches it, while
 * BlendRunSampled samples the plane along a line and blends at once through BlendRunCoverage,
 * keeping nothing. Both caches are locked for use by several threads, and their results are shared
 * pointers that outlive the cache entry. The SSE2 loops follow the same sums as the plain loops
 * that finish a run.
 */
#include "engine/raster/Blend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Reset.h"
#include "engine/raster/Texture.h"

namespace Engine::Raster {

void FillRun(Color32* dst, int count, Color32 colour) {
    if (count <= 0) return;
    uint32_t word;
    // Copied byte for byte, so the word keeps the channel order of memory; this relies on Color32
    // being four bytes.
    std::memcpy(&word, &colour, sizeof word);
    auto* p = reinterpret_cast<uint32_t __attribute__((may_alias))*>(dst);
    for (int i = 0; i < count; ++i) p[i] = word;
}

namespace {
// Pixels as 32-bit words. The storage is Color32; this alias type says so to the compiler.
using Word = uint32_t __attribute__((may_alias));

uint32_t ToWord(Color32 c) {
    uint32_t w;
    std::memcpy(&w, &c, sizeof w);
    return w;
}

}  // namespace

void BlendRun(Color32* dst, int count, Color32 colour, uint8_t coverage) {
    if (count <= 0 || coverage == 0) return;
    // Full coverage hides what was there, so the pixels are simply overwritten. colour.a plays no
    // part in this method: coverage alone is the opacity, and the colour goes in with alpha 255.
    if (coverage == 255) {
        FillRun(dst, count, {colour.r, colour.g, colour.b, 255});
        return;
    }
    const uint32_t c = ToWord({colour.r, colour.g, colour.b, 255});
    // Two channels per word, each with eight empty bits above it, so that one multiplication can
    // weigh both: the largest product, 255 * 255 = 65025, stays within 16 bits.
    const uint32_t rb = c & 0x00FF00FFu, ga = (c >> 8) & 0x00FF00FFu, a = coverage;
    Word* p = reinterpret_cast<Word*>(dst);
    for (int i = 0; i < count; ++i) p[i] = OverWord(p[i], rb, ga, a);
}

// A pixel's opacity is its coverage scaled by the colour's alpha: coverage 128 at alpha 128 gives
// 16384 / 255, rounded to 64.
void BlendRunCoverage(Color32* dst, const uint8_t* coverage, int count, Color32 colour) {
    if (count <= 0 || colour.a == 0) return;
    const uint32_t k = colour.a;
    const uint32_t c = ToWord({colour.r, colour.g, colour.b, 255});
    const uint32_t rb = c & 0x00FF00FFu, ga = (c >> 8) & 0x00FF00FFu;
    // A round tip's rows start and end with nothing to draw.
    while (count > 0 && coverage[0] == 0) ++coverage, ++dst, --count;
    while (count > 0 && coverage[count - 1] == 0) --count;
    Word* p = reinterpret_cast<Word*>(dst);
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes: the same sums as OverWord, channel by channel, and
    // Div255 of coverage times the colour's alpha when that is below 255.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i src = _mm_set_epi16(255, colour.b, colour.g, colour.r, 255, colour.b, colour.g, colour.r);
    const __m128i alpha = _mm_set1_epi16(static_cast<int16_t>(k));
    const auto over = [&](__m128i d, __m128i a) {
        if (k != 255) {
            const __m128i x = _mm_add_epi16(_mm_mullo_epi16(a, alpha), half);
            a = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        }
        // Source 200, target 100 and opacity 51 give 200 * 51 + 100 * 204 + 128 = 30728, and
        // (30728 + 120) >> 8 = 120, the division by 255. The sum is at most 255 * 255 + 128 =
        // 65153, which fits an unsigned lane; the shifts must be logical, as a lane above 32767
        // would otherwise count as negative.
        __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        int32_t four;
        std::memcpy(&four, coverage + i, sizeof four);
        __m128i a = _mm_cvtsi32_si128(four);
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a);  // each coverage four times, one per channel
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i lo = over(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(a, zero));
        const __m128i hi = over(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(a, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) p[i] = OverWord(p[i], rb, ga, k == 255 ? coverage[i] : Div255(coverage[i] * k));
}

namespace {
// A small most-recently-used list shared by the drawing threads, emptied with the engine's state.
template <class Entry>
struct LockedCache {
    std::mutex mutex;
    std::deque<Entry> entries;
};
template <class Entry>
LockedCache<Entry>& SharedCache() {
    // Each Entry type gets its own list and mutex, so building a plane does not hold up a lookup
    // of resampled images.
    static ClassWide<LockedCache<Entry>> c([](auto& c) {
        std::scoped_lock lock(c.mutex);
        c.entries.clear();
    });
    return *c;
}
}  // namespace

// The lock is held while the plane is built, so two threads that ask for the same new texture
// share one plane; it also guards the serial counter. A changed revision drops the old plane from
// the list, but callers that hold it keep it.
std::shared_ptr<const CoveragePlane> CoverageOf(const Texture& texture) {
    struct Entry {
        uint64_t id, revision;
        std::shared_ptr<const CoveragePlane> plane;
    };
    auto& cache = SharedCache<Entry>();
    std::scoped_lock lock(cache.mutex);
    for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it)
        if (it->id == texture.id()) {
            if (it->revision == texture.revision()) return it->plane;
            cache.entries.erase(it);
            break;
        }
    // A reset does not clear this, so a serial names one plane for the life of the program, and an
    // image resampled from an older plane can't be taken for one of a newer plane.
    static uint64_t serial = 0;
    auto plane = std::make_shared<CoveragePlane>();
    plane->serial = ++serial;
    const Image& image = texture.image();
    plane->width = image.width;
    plane->height = image.height;
    plane->alpha.resize(image.pixels.size());
    bool white = true;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const Color32 c = image.pixels[i];
        plane->alpha[i] = c.a;
        // The bitwise and is 255 only when all three channels are 255. Pixels of alpha 0 pass
        // whatever their colour, and an empty image counts as white.
        white = white && ((c.r & c.g & c.b) == 255 || c.a == 0);
    }
    plane->white = white;
    cache.entries.push_front({texture.id(), texture.revision(), plane});
    if (cache.entries.size() > 8) cache.entries.pop_back();  // a few tips and stamps are in use at once
    return plane;
}

namespace {
// Bilinear sampling in two steps: an output row first blends two rows of the tip, then
// neighbouring columns of the result. u0 and v0 are the texel position of the first output pixel.
// `out` must come with its size and alpha already set and be at least one pixel wide, since the
// ends of c0 and c1 are read.
void Resample(const CoveragePlane& tip, float u0, float v0, float du, float dv, CoverageImage& out) {
    const size_t n = static_cast<size_t>(out.width);
    std::vector<int32_t> c0(n), c1(n);
    std::vector<uint16_t> w(n);
    for (size_t i = 0; i < n; ++i) {
        const float fu = u0 + du * static_cast<float>(i);
        const float flu = std::floor(fu);
        const int j = static_cast<int>(flu);
        c0[i] = std::clamp(j, 0, tip.width - 1);
        c1[i] = std::clamp(j + 1, 0, tip.width - 1);
        // The right-hand texel's weight in 256ths: position 3.25 gives texels 3 and 4 with weight
        // 64. Rounding can reach 256 itself, which a byte could not hold. Past an edge both
        // indexes clamp to the same texel, so the weight makes no difference there.
        w[i] = static_cast<uint16_t>((fu - flu) * 256.0f + 0.5f);
    }
    // The positions run one way, so their extremes lie at the two ends whichever sign du has. Just
    // these columns are blended for a row, each once, however many output pixels use them.
    const int jlo = std::min(c0.front(), c0.back()), jhi = std::max(c1.front(), c1.back());
    // A swatch at the tip's own size: each pixel between the same two neighbouring texels, at one
    // weight. The row is read once into `line` (edges clamped), then blended eight at a time.
    const bool unitStep = std::fabs(du - 1.0f) < 1e-4f;
    const int first = static_cast<int>(std::floor(u0));
    const uint16_t unitWeight = static_cast<uint16_t>((u0 - std::floor(u0)) * 256.0f + 0.5f);
    std::vector<int32_t> lineAt;
    if (unitStep) {
        // One more than the width, because the last pixel also needs its right-hand neighbour.
        lineAt.resize(n + 1);
        for (size_t k = 0; k <= n; ++k) lineAt[k] = std::clamp(first + static_cast<int>(k), 0, tip.width - 1);
    }
    std::vector<uint16_t> cols(static_cast<size_t>(tip.width)), line(n + 1);
    for (int y = 0; y < out.height; ++y) {
        const float fv = v0 + dv * static_cast<float>(y);
        const float flv = std::floor(fv);
        const int r = static_cast<int>(flv);
        const uint32_t wy = static_cast<uint32_t>((fv - flv) * 256.0f + 0.5f), iwy = 256u - wy;
        const uint8_t* a0 =
            tip.alpha.data() + static_cast<size_t>(std::clamp(r, 0, tip.height - 1)) * static_cast<size_t>(tip.width);
        const uint8_t* a1 =
            tip.alpha.data() + static_cast<size_t>(std::clamp(r + 1, 0, tip.height - 1)) * static_cast<size_t>(tip.width);
        uint8_t* row = out.alpha.data() + static_cast<size_t>(y) * n;
        if (unitStep) {
            for (size_t k = 0; k <= n; ++k) {
                const int j = lineAt[k];
                // Texels 100 and 200 at wy 64 give (100 * 192 + 200 * 64) >> 8 = 125. This step
                // rounds down; only the blend across columns adds the half.
                line[k] = static_cast<uint16_t>((a0[j] * iwy + a1[j] * wy) >> 8);
            }
            const uint16_t* a = line.data();
            const uint32_t wx = unitWeight, iwx = 256u - wx;
            size_t i = 0;
#if defined(__SSE2__)
            // Eight at a time: the sums stay within 16 bits (255 * 256 + 128).
            const __m128i vw = _mm_set1_epi16(static_cast<int16_t>(wx)), viw = _mm_set1_epi16(static_cast<int16_t>(iwx));
            const __m128i half = _mm_set1_epi16(128);
            // The second load reads up to a[i + 8], which is at most a[n], the extra element of
            // `line`.
            for (; i + 8 <= n; i += 8) {
                const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
                const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i + 1));
                const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(l, viw), _mm_mullo_epi16(right, vw)), half);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(row + i),
                                 _mm_packus_epi16(_mm_srli_epi16(t, 8), _mm_setzero_si128()));
            }
#endif
            for (; i < n; ++i) row[i] = static_cast<uint8_t>((a[i] * iwx + a[i + 1] * wx + 128u) >> 8);
            continue;
        }
        for (int j = jlo; j <= jhi; ++j) cols[static_cast<size_t>(j)] = static_cast<uint16_t>((a0[j] * iwy + a1[j] * wy) >> 8);
        for (size_t i = 0; i < n; ++i)
            row[i] = static_cast<uint8_t>(
                (cols[static_cast<size_t>(c0[i])] * (256u - w[i]) + cols[static_cast<size_t>(c1[i])] * w[i] + 128u) >> 8);
    }
}
}  // namespace

namespace {
// Holds everything the result depends on. The plane is named by its serial and not by its address,
// which a later plane could reuse once the first is freed.
struct ResampleKey {
    uint64_t serial;
    int64_t qu, qv;
    float du, dv;
    int width, height;
    bool operator==(const ResampleKey&) const = default;
};
struct ResampleEntry {
    ResampleKey key;
    std::shared_ptr<const CoverageImage> image;
};
}  // namespace

// Images already handed out stay with their holders; later requests are resampled afresh.
void ForgetResampledCoverage() {
    auto& cache = SharedCache<ResampleEntry>();
    std::scoped_lock lock(cache.mutex);
    cache.entries.clear();
}

std::shared_ptr<const CoverageImage> ResampleCoverage(const std::shared_ptr<const CoveragePlane>& plane, float u0, float v0,
                                                      float du, float dv, int width, int height) {
    if (!plane || plane->width <= 0 || plane->height <= 0 || width <= 0 || height <= 0) return nullptr;
    // Start positions snap to quarter texels, so that nearby offsets share an image: 3.3 becomes
    // 13 quarters, or 3.25. The snapped value is also the one resampled below, so the image does
    // not depend on which caller came first.
    const auto quarter = [](float v) { return static_cast<int64_t>(std::lround(v * 4.0f)); };
    const int64_t qu = quarter(u0), qv = quarter(v0);
    const ResampleKey key{plane->serial, qu, qv, du, dv, width, height};
    auto& cache = SharedCache<ResampleEntry>();
    // With at most 48 entries of 512 * 512 bytes, the list holds no more than 12582912 bytes of
    // coverage. A larger image is made anew for each call.
    const bool keep = width <= 512 && height <= 512;
    if (keep) {
        std::scoped_lock lock(cache.mutex);
        for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it)
            if (it->key == key) {
                if (it != cache.entries.begin()) {
                    // Taken out before erase invalidates the iterator, then put in front, so that
                    // the entry at the back is the one longest unused.
                    ResampleEntry e = std::move(*it);
                    cache.entries.erase(it);
                    cache.entries.push_front(std::move(e));
                }
                return cache.entries.front().image;
            }
    }
    auto image = std::make_shared<CoverageImage>();
    image->width = width, image->height = height;
    image->alpha.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Done without the lock, so other threads can use the list meanwhile. Two threads may then
    // make the same image and both add it; the contents agree, and the second only takes up a
    // place.
    Resample(*plane, static_cast<float>(qu) * 0.25f, static_cast<float>(qv) * 0.25f, du, dv, *image);
    if (keep) {
        std::scoped_lock lock(cache.mutex);
        cache.entries.push_front({key, image});
        if (cache.entries.size() > 48) cache.entries.pop_back();  // a stroke cycles through a few phases of one size
    }
    return image;
}

// Walks the plane from (u, v) in steps of (du, dv), one step per pixel, all in 16.16 fixed point:
// 0x18000 is 1.5 texels. Positions outside the plane take the nearest edge texel.
void BlendRunSampled(Color32* dst, int count, const CoveragePlane& plane, int32_t u, int32_t v, int32_t du, int32_t dv,
                     Color32 colour) {
    if (count <= 0 || colour.a == 0 || plane.width <= 0 || plane.height <= 0) return;
    const int wmax = plane.width - 1, hmax = plane.height - 1;
    const uint8_t* alpha = plane.alpha.data();
    const auto stride = static_cast<ptrdiff_t>(plane.width);
    // One pixel's coverage at texel position (u, v), as ResampleCoverage has it: floor, the
    // fraction to 8 bits rounded, texels x and x + 1 of both rows as 16-bit lanes so that one sum
    // weighs both columns.
    const auto sample = [&](int32_t su, int32_t sv) {
        // The shift rounds down for negative positions too, and the fraction matches it: -0x4000,
        // which is -0.25, gives texel -1 and weight (0xC000 + 128) >> 8 = 192.
        const int ix = su >> 16, iy = sv >> 16;
        const uint32_t wx = ((static_cast<uint32_t>(su) & 0xFFFFu) + 128u) >> 8;
        const uint32_t wy = ((static_cast<uint32_t>(sv) & 0xFFFFu) + 128u) >> 8;
        uint32_t top, bottom;
        // As unsigned, a negative index becomes huge, so one comparison rejects both sides. The
        // last column and row are left to the clamping branch because x + 1 and y + 1 are read as
        // well.
        if (static_cast<unsigned>(ix) < static_cast<unsigned>(wmax) && static_cast<unsigned>(iy) < static_cast<unsigned>(hmax)) {
            const uint8_t* t = alpha + iy * stride + ix;
            top = t[0] | uint32_t{t[1]} << 16;
            bottom = t[stride] | uint32_t{t[stride + 1]} << 16;
        } else {
            const int xa = std::clamp(ix, 0, wmax), xb = std::clamp(ix + 1, 0, wmax);
            const uint8_t* r0 = alpha + std::clamp(iy, 0, hmax) * stride;
            const uint8_t* r1 = alpha + std::clamp(iy + 1, 0, hmax) * stride;
            top = r0[xa] | uint32_t{r0[xb]} << 16;
            bottom = r1[xa] | uint32_t{r1[xb]} << 16;
        }
        const uint32_t sum = top * (256u - wy) + bottom * wy;  // each lane at most 255 * 256
        const uint32_t left = (sum >> 8) & 0xFFu, right = sum >> 24;
        return static_cast<uint8_t>((left * (256u - wx) + right * wx + 128u) >> 8);
    };
#if defined(__SSE2__)
    // Four pixels at a time where all four lie inside the tip (no clamping): positions, weights
    // and the texel offsets (row times stride by madd, rows and strides below 32768) in lanes, the
    // texel pairs read one by one, the same sums as `sample` in 16-bit lanes.
    const bool wide = plane.width < 32768 && plane.height < 32768;
    const __m128i fraction = _mm_set1_epi32(0xFFFF), round = _mm_set1_epi32(128), whole = _mm_set1_epi32(256);
    const __m128i below = _mm_set1_epi32(-1), xEnd = _mm_set1_epi32(wmax), yEnd = _mm_set1_epi32(hmax);
    const __m128i rowStride = _mm_set1_epi32(static_cast<int32_t>(stride)), full16 = _mm_set1_epi16(256);
#endif
    // The coverage of a piece of the run, then one blend of it.
    constexpr int PIECE = 256;
    // Pieces keep this buffer at a fixed size on the stack: a run of 600 is done as 256, 256 and
    // 88, with u and v carrying on from one piece to the next.
    uint8_t coverage[PIECE];
    for (int start = 0; start < count; start += PIECE) {
        const int n = std::min(PIECE, count - start);
        int i = 0;
#if defined(__SSE2__)
        if (wide)
            for (; i + 4 <= n; i += 4) {
                const int32_t uu[4] = {u, u + du, u + 2 * du, u + 3 * du}, vv[4] = {v, v + dv, v + 2 * dv, v + 3 * dv};
                const __m128i U = _mm_loadu_si128(reinterpret_cast<const __m128i*>(uu));
                const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(vv));
                const __m128i ix = _mm_srai_epi32(U, 16), iy = _mm_srai_epi32(V, 16);
                const __m128i inside = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(ix, below), _mm_cmplt_epi32(ix, xEnd)),
                                                     _mm_and_si128(_mm_cmpgt_epi32(iy, below), _mm_cmplt_epi32(iy, yEnd)));
                // One pixel outside sends all four to `sample`, which clamps. u and v move on by
                // four steps just as on the other path.
                if (_mm_movemask_epi8(inside) != 0xFFFF) {
                    for (int k = 0; k < 4; ++k) coverage[i + k] = sample(uu[k], vv[k]);
                    u += 4 * du, v += 4 * dv;
                    continue;
                }
                const __m128i wx = _mm_srli_epi32(_mm_add_epi32(_mm_and_si128(U, fraction), round), 8);
                const __m128i wy = _mm_srli_epi32(_mm_add_epi32(_mm_and_si128(V, fraction), round), 8);
                alignas(16) int32_t at[4];
                // iy is known to lie inside the tip here, so the upper half of its lane is 0 and
                // the madd gives iy * stride alone.
                _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_add_epi32(_mm_madd_epi16(iy, rowStride), ix));
                uint16_t t[4], b[4];
                for (int k = 0; k < 4; ++k) {
                    std::memcpy(&t[k], alpha + at[k], 2);
                    std::memcpy(&b[k], alpha + at[k] + stride, 2);
                }
                // Texel pairs as 16-bit lanes: (x, x + 1) of each pixel.
                const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t)), _mm_setzero_si128());
                const __m128i bottom =
                    _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)), _mm_setzero_si128());
                // Both texels of a pair take the same row weight, so it is copied into each half
                // of the 32-bit lane.
                const __m128i wy16 = _mm_or_si128(wy, _mm_slli_epi32(wy, 16));
                const __m128i iwy16 = _mm_sub_epi16(full16, wy16);
                const __m128i columns =
                    _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, iwy16), _mm_mullo_epi16(bottom, wy16)), 8);
                // The low half weighs texel x by 256 - wx and the high half texel x + 1 by wx; the
                // madd adds the two products, as the last line of `sample` does.
                const __m128i wxPair = _mm_or_si128(_mm_sub_epi32(whole, wx), _mm_slli_epi32(wx, 16));
                const __m128i c = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(columns, wxPair), round), 8);
                const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(c, c), _mm_setzero_si128());
                const int32_t four = _mm_cvtsi128_si32(bytes);
                std::memcpy(coverage + i, &four, sizeof four);
                u += 4 * du, v += 4 * dv;
            }
#endif
        for (; i < n; ++i, u += du, v += dv) coverage[i] = sample(u, v);
        // Applies colour.a and skips uncovered ends, so the buffer holds the plane's coverage
        // alone.
        BlendRunCoverage(dst + start, coverage, n, colour);
    }
}

}  // namespace Engine::Raster
