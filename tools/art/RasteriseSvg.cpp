// Rasterises hand-written SVG art into PNGs at the size each file declares (its width and height
// are the pixels it covers on a 1920×1080 screen), with anti-aliased edges.
// Usage: zelq_art_tool <in.svg> <out.png> [<in.svg> <out.png> ...]
#include <cstdio>

#include "SvgRaster.h"
#include "WritePng.h"

namespace {

bool Rasterise(const char* in, const char* out) {
    const auto picture = Tools::RasteriseSvg(in);
    if (!picture) return false;
    if (!Tools::WritePng(out, picture->width, picture->height, picture->rgba)) {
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
