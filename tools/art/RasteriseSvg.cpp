// Rasterises hand-written SVG art into PNGs at the size each file declares (its width and height
// are the pixels it covers on a 1920×1080 screen), with anti-aliased edges.
// Usage: zelq_art_tool <in.svg> <out.png> [<in.svg> <out.png> ...]
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "WritePng.h"

namespace {

bool Rasterise(const char* in, const char* out) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(in, &error);
    if (!handle) {
        std::fprintf(stderr, "%s: %s\n", in, error ? error->message : "cannot read");
        if (error) g_error_free(error);
        return false;
    }
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w < 1 || h < 1 || w > 8192 || h > 8192) {
        std::fprintf(stderr, "%s: the svg element needs a width and a height in pixels (1..8192)\n", in);
        g_object_unref(handle);
        return false;
    }
    const int width = static_cast<int>(std::lround(w)), height = static_cast<int>(std::lround(h));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!drawn) {
        std::fprintf(stderr, "%s: %s\n", in, error ? error->message : "cannot draw");
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied ARGB in native-endian 32-bit words.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            uint8_t* o = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            o[0] = static_cast<uint8_t>(p >> 16);
            o[1] = static_cast<uint8_t>(p >> 8);
            o[2] = static_cast<uint8_t>(p);
            o[3] = static_cast<uint8_t>(p >> 24);
            Tools::Unpremultiply(o);
        }
    }
    cairo_surface_destroy(surface);
    if (!Tools::WritePng(out, width, height, rgba)) {
        std::fprintf(stderr, "%s: cannot write\n", out);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (argc - 1) % 2 != 0) {
        std::fprintf(stderr, "usage: zelq_art_tool <in.svg> <out.png> [<in.svg> <out.png> ...]\n");
        return 2;
    }
    bool ok = true;
    for (int i = 1; i + 1 < argc; i += 2) ok = Rasterise(argv[i], argv[i + 1]) && ok;
    return ok ? 0 : 1;
}
