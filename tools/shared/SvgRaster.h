#pragma once
// Rasterises a hand-written SVG file with librsvg into straight-alpha RGBA8 rows (top row first),
// with anti-aliased edges, for the build-time tools. The tool that includes this links librsvg.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "WritePng.h"

namespace Tools {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, top row first
};

// The picture at the pixel size the file declares (its width and height, 1..8192), or at `width`
// by `height` when both are given. `stylesheet` (CSS) is applied over the file's own styles, so a
// tool can draw the same art another way (lines only, say). Empty, with the reason on standard
// error, when the file cannot be read or drawn.
inline std::optional<Picture> RasteriseSvg(const char* path, const std::string& stylesheet = {}, int width = 0, int height = 0) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path, &error);
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "%s: %s\n", path, error ? error->message : what);
        if (error) g_error_free(error);
        return std::nullopt;
    };
    if (!handle) return fail("cannot read");
    if (!stylesheet.empty() &&
        !rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(stylesheet.data()), stylesheet.size(), &error)) {
        g_object_unref(handle);
        return fail("the stylesheet does not parse");
    }
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w < 1 || h < 1 || w > 8192 || h > 8192) {
        g_object_unref(handle);
        return fail("the svg element needs a width and a height in pixels (1..8192)");
    }
    Picture picture;
    picture.width = width > 0 ? width : static_cast<int>(std::lround(w));
    picture.height = height > 0 ? height : static_cast<int>(std::lround(h));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!drawn) {
        cairo_surface_destroy(surface);
        return fail("cannot draw");
    }
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied ARGB in native-endian 32-bit words.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    picture.rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = row[x];
            uint8_t* o =
                &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4];
            o[0] = static_cast<uint8_t>(p >> 16);
            o[1] = static_cast<uint8_t>(p >> 8);
            o[2] = static_cast<uint8_t>(p);
            o[3] = static_cast<uint8_t>(p >> 24);
            Unpremultiply(o);
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

}  // namespace Tools
