#include "engine/render/SoftwareDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/raster/Blend.h"

namespace Engine::Render::Software {
namespace {
using Raster::Div255;
using Raster::OverWord;

Box Intersect(Box a, Box b) { return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)}; }
bool Empty(Box b) { return b.x1 <= b.x0 || b.y1 <= b.y0; }
Box Visible(const Surface& t, Box clip, Box rect) { return Intersect(Intersect(rect, clip), {0, 0, t.width, t.height}); }

uint32_t* Row(const Surface& t, int y) { return reinterpret_cast<uint32_t*>(t.pixels + static_cast<ptrdiff_t>(y) * t.pitch); }

// A colour as the target's pixel word.
template <bool Bgra>
uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return Bgra ? (b | g << 8 | r << 16 | a << 24) : (r | g << 8 | b << 16 | a << 24);
}

// A texel times a tint, channel by channel.
inline Color32 Tint(Color32 t, Color32 tint) {
    return {static_cast<uint8_t>(Div255(t.r * tint.r)), static_cast<uint8_t>(Div255(t.g * tint.g)),
            static_cast<uint8_t>(Div255(t.b * tint.b)), static_cast<uint8_t>(Div255(t.a * tint.a))};
}

// One texel (times the tint) onto one pixel.
template <bool Bgra, bool Tinted, bool Blend>
inline void Put(uint32_t& d, Color32 t, Color32 tint) {
    if constexpr (Tinted) t = Tint(t, tint);
    const uint32_t r = t.r, g = t.g, b = t.b, a = t.a;
    if constexpr (!Blend) {
        d = Pack<Bgra>(r, g, b, a);
    } else {
        if (a == 0) return;
        if (a == 255) {
            d = Pack<Bgra>(r, g, b, 255);
            return;
        }
        const uint32_t rb = Bgra ? (b | r << 16) : (r | b << 16);
        d = OverWord(d, rb, g | 255u << 16, a);
    }
}

// Pixels whose centres lie inside an area: [ceil(a - 0.5), ceil(b - 0.5)).
int FirstCentre(float a) { return static_cast<int>(std::ceil(a - 0.5f)); }

// The texel under the centre of pixel `p` of an area starting at `start`, `texels` per `length` pixels.
int TexelAt(int p, float start, float length, int texels) {
    const int i = static_cast<int>(std::floor((static_cast<double>(p) + 0.5 - start) * texels / length));
    return std::clamp(i, 0, texels - 1);
}

// A row of texels "over" a row of pixels, untinted: as Put does it, four pixels at a time where
// the processor allows, skipping fours that are clear and writing fours that are opaque.
template <bool Bgra>
void BlendRow(uint32_t* out, const Color32* in, int n) {
    int k = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1),
                  alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const auto order = [](__m128i x) {  // r, g, b, a lanes to the target's order
        if constexpr (Bgra) return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        else return x;
    };
    const auto over = [&](__m128i s, __m128i d) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        s = _mm_or_si128(_mm_and_si128(order(s), colourLanes), alphaLanes);
        const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; k + 4 <= n; k += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        __m128i* dst = reinterpret_cast<__m128i*>(out + k);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(dst, _mm_packus_epi16(order(_mm_unpacklo_epi8(s, zero)), order(_mm_unpackhi_epi8(s, zero))));
            continue;
        }
        const __m128i d = _mm_loadu_si128(dst);
        const __m128i lo = over(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = over(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(dst, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; k < n; ++k) Put<Bgra, false, true>(out[k], in[k], {});
}

template <bool Bgra, bool Tinted, bool Blend>
void CopyRows(const Surface& target, const Image& image, Box source, Area area, Box vis, bool flipX, bool flipY, Color32 tint) {
    const int sw = source.x1 - source.x0, sh = source.y1 - source.y0;
    // The texel under each pixel's centre, per column (rows of the image run from the bottom).
    thread_local std::vector<int> columns;
    columns.resize(static_cast<size_t>(vis.x1 - vis.x0));
    for (int x = vis.x0; x < vis.x1; ++x) {
        const int i = TexelAt(x, area.x, area.width, sw);
        columns[static_cast<size_t>(x - vis.x0)] = flipX ? source.x1 - 1 - i : source.x0 + i;
    }
    bool contiguous = !flipX;
    for (size_t k = 1; k < columns.size() && contiguous; ++k) contiguous = columns[k] == columns[k - 1] + 1;
    for (int y = vis.y0; y < vis.y1; ++y) {
        const int j = TexelAt(y, area.y, area.height, sh);
        const int sy = flipY ? source.y1 - 1 - j : source.y0 + j;
        const Color32* texels = &image.At(0, image.height - 1 - sy);
        uint32_t* out = Row(target, y) + vis.x0;
        const int n = vis.x1 - vis.x0;
        // A row of one colour (a picture stretched from a few texels, as the sky is) is filled,
        // not copied texel by texel, when it is opaque or clear.
        if (sw <= 64) {
            const Color32 first = texels[source.x0];
            bool same = true;
            for (int i = source.x0 + 1; i < source.x1 && same; ++i) same = texels[i] == first;
            if (same) {
                Color32 c = first;
                if constexpr (Tinted) c = Tint(c, tint);
                if (!Blend || c.a == 255) {
                    std::fill(out, out + n, Pack<Bgra>(c.r, c.g, c.b, Blend ? 255u : c.a));
                    continue;
                }
                if (c.a == 0) continue;
            }
        }
        if constexpr (Blend && !Tinted) {
            if (contiguous) {
                BlendRow<Bgra>(out, texels + columns[0], n);
            } else {
                thread_local std::vector<Color32> row;
                row.resize(static_cast<size_t>(n));
                for (int k = 0; k < n; ++k) row[static_cast<size_t>(k)] = texels[columns[static_cast<size_t>(k)]];
                BlendRow<Bgra>(out, row.data(), n);
            }
            continue;
        }
        if (contiguous) {  // texel for pixel
            const Color32* run = texels + columns[0];
            for (int k = 0; k < n; ++k) Put<Bgra, Tinted, Blend>(out[k], run[k], tint);
        } else {
            for (int k = 0; k < n; ++k) Put<Bgra, Tinted, Blend>(out[k], texels[columns[static_cast<size_t>(k)]], tint);
        }
    }
}

template <bool Bgra>
void CopyAs(const Surface& target, const Image& image, Box source, Area area, Box vis, bool flipX, bool flipY, Color32 tint,
            bool blend) {
    const bool tinted = !(tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255);
    if (blend) {
        if (tinted) CopyRows<Bgra, true, true>(target, image, source, area, vis, flipX, flipY, tint);
        else CopyRows<Bgra, false, true>(target, image, source, area, vis, flipX, flipY, tint);
    } else {
        if (tinted) CopyRows<Bgra, true, false>(target, image, source, area, vis, flipX, flipY, tint);
        else CopyRows<Bgra, false, false>(target, image, source, area, vis, flipX, flipY, tint);
    }
}

// --- triangles ------------------------------------------------------------------------------------
constexpr int SUB = 16;  // subpixel steps a pixel

struct Fixed {
    int64_t x, y;
};

// A pixel centre on the edge from a to b counts for the triangle on one side only, so triangles
// that share the edge draw it once.
bool OwnsTies(Fixed a, Fixed b) {
    const int64_t dx = b.x - a.x, dy = b.y - a.y;
    return dy > 0 || (dy == 0 && dx < 0);
}

template <bool Bgra>
void Triangle(const Surface& target, Box clip, const Image* image, Vertex a, Vertex b, Vertex c) {
    const auto fix = [](const Vertex& v) {
        return Fixed{static_cast<int64_t>(std::llround(static_cast<double>(v.x) * SUB)),
                     static_cast<int64_t>(std::llround(static_cast<double>(v.y) * SUB))};
    };
    Fixed A = fix(a), B = fix(b), C = fix(c);
    int64_t area = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
    if (area == 0) return;
    if (area < 0) {  // one winding for every triangle, so the tie rule holds between neighbours
        std::swap(B, C);
        std::swap(b, c);
        area = -area;
    }
    const Box bounds{static_cast<int>(std::floor(static_cast<double>(std::min({A.x, B.x, C.x})) / SUB)),
                     static_cast<int>(std::floor(static_cast<double>(std::min({A.y, B.y, C.y})) / SUB)),
                     static_cast<int>(std::ceil(static_cast<double>(std::max({A.x, B.x, C.x})) / SUB)) + 1,
                     static_cast<int>(std::ceil(static_cast<double>(std::max({A.y, B.y, C.y})) / SUB)) + 1};
    const Box vis = Visible(target, clip, bounds);
    if (Empty(vis)) return;
    // Edge functions, > 0 inside: e(P) = (q.x - p.x)(P.y - p.y) - (q.y - p.y)(P.x - p.x).
    struct Edge {
        int64_t stepX, stepY, at;  // change a pixel right, a pixel down; value at the first centre
        int64_t bias;              // 0 when the edge owns its ties, else -1
    };
    const auto edge = [&](Fixed p, Fixed q) {
        const int64_t px = static_cast<int64_t>(vis.x0) * SUB + SUB / 2, py = static_cast<int64_t>(vis.y0) * SUB + SUB / 2;
        return Edge{-(q.y - p.y) * SUB, (q.x - p.x) * SUB, (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x),
                    OwnsTies(p, q) ? 0 : -1};
    };
    Edge eA = edge(B, C), eB = edge(C, A), eC = edge(A, B);  // eA is 0 on the edge opposite a
    const bool flat = a.colour == b.colour && b.colour == c.colour;
    const float inv = 1.0f / static_cast<float>(area);
    const int iw = image ? image->width : 0, ih = image ? image->height : 0;
    const float fiw = static_cast<float>(iw), fih = static_cast<float>(ih);
    const float dfa = static_cast<float>(eA.stepX) * inv, dfb = static_cast<float>(eB.stepX) * inv;  // a pixel right
    const float dudx = (dfa * a.u + dfb * b.u - (dfa + dfb) * c.u) * fiw,
                dvdx = (dfa * a.v + dfb * b.v - (dfa + dfb) * c.v) * fih;
    const bool white = a.colour.r == 255 && a.colour.g == 255 && a.colour.b == 255 && a.colour.a == 255;
    // The columns of a row where an edge's value (plus its bias) is not negative: [lo, hi).
    const auto inside = [&](const Edge& e, int& lo, int& hi) {
        const int64_t at = e.at + e.bias, n = vis.x1 - vis.x0;
        if (e.stepX == 0) {
            if (at < 0) hi = lo;
            return;
        }
        if (e.stepX > 0) {  // at + k stepX >= 0 from k = ceil(-at / stepX)
            const int64_t k = at >= 0 ? 0 : (-at + e.stepX - 1) / e.stepX;
            lo = std::max(lo, static_cast<int>(std::min<int64_t>(k, n)) + vis.x0);
        } else {  // up to k = floor(at / -stepX)
            const int64_t k = at < 0 ? -1 : at / -e.stepX;
            hi = std::min(hi, static_cast<int>(std::min<int64_t>(k + 1, n)) + vis.x0);
        }
    };
    for (int y = vis.y0; y < vis.y1; ++y) {
        int lo = vis.x0, hi = vis.x1;
        inside(eA, lo, hi), inside(eB, lo, hi), inside(eC, lo, hi);
        const int64_t skip = lo - vis.x0;
        int64_t wa = eA.at + eA.stepX * skip, wb = eB.at + eB.stepX * skip, wc = eC.at + eC.stepX * skip;
        uint32_t* out = Row(target, y);
        if (flat && image && lo < hi) {
            // One colour over a picture (the common case): texture coordinates step evenly along
            // the row, and clear texels are passed over.
            const float fa = static_cast<float>(wa) * inv, fb = static_cast<float>(wb) * inv, fc = 1.0f - fa - fb;
            const float u0 = (fa * a.u + fb * b.u + fc * c.u) * fiw, v0 = (fa * a.v + fb * b.v + fc * c.v) * fih;
            // A picture shown at its own size, upright (a filled ring, a fan of an interface image):
            // the row's texels follow one another, and the row is blended as a run (four pixels at
            // a time when untinted). Only when the first and last texels show that every pixel
            // takes the next texel, as below.
            if (dvdx == 0.0f && hi - lo > 8) {
                const auto texel = [&](int k) { return static_cast<int>(std::floor(u0 + dudx * static_cast<float>(k))); };
                const int t0 = texel(0), n = hi - lo;
                const int ty = static_cast<int>(std::floor(v0));
                if (t0 >= 0 && t0 + n <= iw && texel(n - 1) == t0 + n - 1 && ty >= 0 && ty < ih &&
                    wa + eA.stepX * (n - 1) + eA.bias >= 0 && wb + eB.stepX * (n - 1) + eB.bias >= 0 &&
                    wc + eC.stepX * (n - 1) + eC.bias >= 0 && wa + eA.bias >= 0 && wb + eB.bias >= 0 && wc + eC.bias >= 0) {
                    const Color32* run = &image->At(t0, ih - 1 - ty);
                    if (white) BlendRow<Bgra>(out + lo, run, n);
                    else
                        for (int k = 0; k < n; ++k) Put<Bgra, true, true>(out[lo + k], run[k], a.colour);
                    eA.at += eA.stepY, eB.at += eB.stepY, eC.at += eC.stepY;
                    continue;
                }
            }
            for (int x = lo; x < hi; ++x, wa += eA.stepX, wb += eB.stepX, wc += eC.stepX) {
                if (wa + eA.bias < 0 || wb + eB.bias < 0 || wc + eC.bias < 0) continue;
                const float k = static_cast<float>(x - lo);
                const int tx = std::clamp(static_cast<int>(std::floor(u0 + dudx * k)), 0, iw - 1);
                const int ty = std::clamp(static_cast<int>(std::floor(v0 + dvdx * k)), 0, ih - 1);
                const Color32 texel = image->At(tx, ih - 1 - ty);
                if (texel.a == 0) continue;
                if (white) Put<Bgra, false, true>(out[x], texel, a.colour);
                else Put<Bgra, true, true>(out[x], texel, a.colour);
            }
            eA.at += eA.stepY, eB.at += eB.stepY, eC.at += eC.stepY;
            continue;
        }
        for (int x = lo; x < hi; ++x, wa += eA.stepX, wb += eB.stepX, wc += eC.stepX) {
            if (wa + eA.bias < 0 || wb + eB.bias < 0 || wc + eC.bias < 0) continue;
            const float fa = static_cast<float>(wa) * inv, fb = static_cast<float>(wb) * inv, fc = 1.0f - fa - fb;
            Color32 tint = a.colour;
            if (!flat) {
                const auto mix = [&](uint8_t va, uint8_t vb, uint8_t vc) {
                    const float v = fa * va + fb * vb + fc * vc + 0.5f;
                    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
                };
                tint = {mix(a.colour.r, b.colour.r, c.colour.r), mix(a.colour.g, b.colour.g, c.colour.g),
                        mix(a.colour.b, b.colour.b, c.colour.b), mix(a.colour.a, b.colour.a, c.colour.a)};
            }
            Color32 texel{255, 255, 255, 255};
            if (image) {
                const float u = fa * a.u + fb * b.u + fc * c.u, v = fa * a.v + fb * b.v + fc * c.v;
                const int tx = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(iw))), 0, iw - 1);
                const int ty = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(ih))), 0, ih - 1);
                texel = image->At(tx, ih - 1 - ty);
            }
            Put<Bgra, true, true>(out[x], texel, tint);
        }
        eA.at += eA.stepY, eB.at += eB.stepY, eC.at += eC.stepY;
    }
}
}  // namespace

void Fill(const Surface& target, Box clip, Box rect, Color32 colour, bool blend) {
    const Box vis = Visible(target, clip, rect);
    if (Empty(vis) || (blend && colour.a == 0)) return;
    const uint32_t r = colour.r, g = colour.g, b = colour.b, a = colour.a;
    const uint32_t word = target.bgra ? Pack<true>(r, g, b, blend ? 255 : a) : Pack<false>(r, g, b, blend ? 255 : a);
    const uint32_t rb = target.bgra ? (b | r << 16) : (r | b << 16), ga = g | 255u << 16;
    for (int y = vis.y0; y < vis.y1; ++y) {
        uint32_t* out = Row(target, y) + vis.x0;
        const int n = vis.x1 - vis.x0;
        if (!blend || a == 255) {
            std::fill(out, out + n, word);
            continue;
        }
        int k = 0;
#if defined(__SSE2__)
        // Four pixels at a time in 16-bit lanes: the colour's share is the same for every pixel.
        const __m128i zero = _mm_setzero_si128();
        const __m128i keep = _mm_set1_epi16(static_cast<int16_t>(255 - a));
        const uint16_t sr = static_cast<uint16_t>((target.bgra ? b : r) * a + 128), sg = static_cast<uint16_t>(g * a + 128);
        const uint16_t sb = static_cast<uint16_t>((target.bgra ? r : b) * a + 128), sa = static_cast<uint16_t>(255 * a + 128);
        const __m128i share =
            _mm_set_epi16(static_cast<int16_t>(sa), static_cast<int16_t>(sb), static_cast<int16_t>(sg), static_cast<int16_t>(sr),
                          static_cast<int16_t>(sa), static_cast<int16_t>(sb), static_cast<int16_t>(sg), static_cast<int16_t>(sr));
        const auto over = [&](__m128i d) {
            const __m128i t = _mm_add_epi16(share, _mm_mullo_epi16(d, keep));
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        };
        for (; k + 4 <= n; k += 4) {
            __m128i* p = reinterpret_cast<__m128i*>(out + k);
            const __m128i d = _mm_loadu_si128(p);
            _mm_storeu_si128(p, _mm_packus_epi16(over(_mm_unpacklo_epi8(d, zero)), over(_mm_unpackhi_epi8(d, zero))));
        }
#endif
        for (; k < n; ++k) out[k] = OverWord(out[k], rb, ga, a);
    }
}

Box Covered(Area area) {
    return {FirstCentre(area.x), FirstCentre(area.y), FirstCentre(area.x + area.width), FirstCentre(area.y + area.height)};
}

void Copy(const Surface& target, Box clip, const Image& image, Box source, Area area, bool flipX, bool flipY, Color32 tint,
          bool blend) {
    source = Intersect(source, {0, 0, image.width, image.height});
    if (Empty(source) || area.width <= 0 || area.height <= 0 || (blend && tint.a == 0)) return;
    const Box vis = Visible(target, clip, Covered(area));
    if (Empty(vis)) return;
    if (target.bgra) CopyAs<true>(target, image, source, area, vis, flipX, flipY, tint, blend);
    else CopyAs<false>(target, image, source, area, vis, flipX, flipY, tint, blend);
}

void Triangles(const Surface& target, Box clip, const Image* image, const Vertex* v, const int* idx, int count) {
    if (image && !image->IsValid()) return;
    for (int k = 0; k + 2 < count; k += 3) {
        if (target.bgra) Triangle<true>(target, clip, image, v[idx[k]], v[idx[k + 1]], v[idx[k + 2]]);
        else Triangle<false>(target, clip, image, v[idx[k]], v[idx[k + 1]], v[idx[k + 2]]);
    }
}

}  // namespace Engine::Render::Software
