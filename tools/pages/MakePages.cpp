// Turns a colouring page's hand-written SVG into what the painter and the album screen load, and
// checks that the page can be coloured:
//   Outline.png   the lines (dark, soft edges, on transparency) at the page's size
//   Regions.png   each closed area of the outline its own opaque colour; the lines transparent
//   Preview.png   the page's colours without lines, small (shown behind its button's line drawing)
//   Icon.png      the line drawing, small
//
// The outline is the art's lines as they show, the fills taken away (elements of class "ink", such
// as pupils, stay solid, and "shine" keeps their white glint). A page declares how many closed areas it has (data-regions on its svg element, the
// paper around the subject included); a gap in a line joins two areas and the count no longer
// matches, so a leak fails the build. So does an area too small for a child's finger.
//
// Usage: zelq_pages_tool <page.svg> <output folder>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "SvgRaster.h"
#include "WritePng.h"

namespace {
constexpr int ICON_WIDTH = 256;
constexpr int LINE_ALPHA = 128;    // outline coverage from which a pixel is line
constexpr int SPECK_AREA = 200;    // pixels; a gap this small where lines meet is part of the lines
constexpr int FINGER_RADIUS = 40;  // page pixels: every area holds a disc this wide (about 5 mm on screen)
const char* OUTLINE_COLOUR = "#2E2A3A";

struct Labels {
    int width = 0, height = 0, count = 0;
    std::vector<int> of;  // per pixel: 0 the lines, 1..count an area
};

Labels Label(const Tools::Picture& outline, int& specks) {
    Labels l{outline.width, outline.height, 0, std::vector<int>(static_cast<size_t>(outline.width) * outline.height, -1)};
    const size_t n = l.of.size();
    for (size_t i = 0; i < n; ++i)
        if (outline.rgba[i * 4 + 3] >= LINE_ALPHA) l.of[i] = 0;
    std::vector<size_t> members, stack;
    specks = 0;
    for (size_t seed = 0; seed < n; ++seed) {
        if (l.of[seed] != -1) continue;
        const int id = l.count + 1;
        members.clear();
        stack.assign(1, seed);
        l.of[seed] = id;
        while (!stack.empty()) {
            const size_t p = stack.back();
            stack.pop_back();
            members.push_back(p);
            const int x = static_cast<int>(p % static_cast<size_t>(l.width)),
                      y = static_cast<int>(p / static_cast<size_t>(l.width));
            const size_t w = static_cast<size_t>(l.width);
            if (x > 0 && l.of[p - 1] == -1) l.of[p - 1] = id, stack.push_back(p - 1);
            if (x + 1 < l.width && l.of[p + 1] == -1) l.of[p + 1] = id, stack.push_back(p + 1);
            if (y > 0 && l.of[p - w] == -1) l.of[p - w] = id, stack.push_back(p - w);
            if (y + 1 < l.height && l.of[p + w] == -1) l.of[p + w] = id, stack.push_back(p + w);
        }
        if (members.size() < SPECK_AREA) {
            for (size_t p : members) l.of[p] = 0;
            ++specks;
            continue;
        }
        l.count = id;
    }
    return l;
}

// Per area, the radius of the widest disc inside it (chamfer distance to the lines and the page
// edge, in pixels).
std::vector<float> WidestDiscs(const Labels& l) {
    const int w = l.width, h = l.height;
    std::vector<int> d(l.of.size());
    auto at = [&](int x, int y) -> int& { return d[static_cast<size_t>(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int v = l.of[static_cast<size_t>(y) * w + x] == 0 ? 0 : 3 * std::min({x + 1, y + 1, w - x, h - y});
            if (v) {
                if (x > 0) v = std::min(v, at(x - 1, y) + 3);
                if (y > 0) v = std::min(v, at(x, y - 1) + 3);
                if (x > 0 && y > 0) v = std::min(v, at(x - 1, y - 1) + 4);
                if (x + 1 < w && y > 0) v = std::min(v, at(x + 1, y - 1) + 4);
            }
            at(x, y) = v;
        }
    std::vector<float> widest(static_cast<size_t>(l.count) + 1, 0.0f);
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int v = at(x, y);
            if (x + 1 < w) v = std::min(v, at(x + 1, y) + 3);
            if (y + 1 < h) v = std::min(v, at(x, y + 1) + 3);
            if (x + 1 < w && y + 1 < h) v = std::min(v, at(x + 1, y + 1) + 4);
            if (x > 0 && y + 1 < h) v = std::min(v, at(x - 1, y + 1) + 4);
            at(x, y) = v;
            const int label = l.of[static_cast<size_t>(y) * w + x];
            widest[static_cast<size_t>(label)] = std::max(widest[static_cast<size_t>(label)], static_cast<float>(v) / 3.0f);
        }
    return widest;
}

// A box-filtered copy `factor` times smaller (alpha-weighted, so soft lines stay dark).
Tools::Picture Shrink(const Tools::Picture& big, int factor) {
    Tools::Picture small{big.width / factor, big.height / factor, {}};
    small.rgba.assign(static_cast<size_t>(small.width) * small.height * 4, 0);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) {
                    const uint8_t* p = &big.rgba[(static_cast<size_t>(y * factor + j) * big.width + (x * factor + i)) * 4];
                    const double a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
                    sum[3] += a;
                }
            uint8_t* o = &small.rgba[(static_cast<size_t>(y) * small.width + x) * 4];
            for (int c = 0; c < 3; ++c) o[c] = sum[3] > 0 ? static_cast<uint8_t>(std::lround(sum[c] / sum[3])) : 0;
            o[3] = static_cast<uint8_t>(std::lround(sum[3] * 255.0 / (factor * factor)));
        }
    return small;
}

// The lines as they show: the art with white fills and dark strokes (so a shape in front hides the
// lines behind it), turned into dark coverage on transparency; solid details (ink) stay dark, and
// their white glints (shine) are laid over in white.
std::optional<Tools::Picture> Outline(const char* svg) {
    const std::string o = OUTLINE_COLOUR;
    auto lines =
        Tools::RasteriseSvg(svg, "* { fill: #FFFFFF !important; stroke: " + o + " !important; } .ink, .ink * { fill: " + o +
                                     " !important; } .shine, .shine * { display: none !important; }");
    auto shine = Tools::RasteriseSvg(svg,
                                     "* { visibility: hidden !important; } .shine, .shine * { visibility: visible !important; "
                                     "fill: #FFFFFF !important; stroke: none !important; }");
    if (!lines || !shine || shine->width != lines->width || shine->height != lines->height) return std::nullopt;
    const int ink[3] = {0x2E, 0x2A, 0x3A};
    const double paperToInk = 765.0 - (ink[0] + ink[1] + ink[2]);
    for (size_t i = 0; i < lines->rgba.size(); i += 4) {
        uint8_t* p = &lines->rgba[i];
        const double darkness = std::clamp((765.0 - (p[0] + p[1] + p[2])) / paperToInk, 0.0, 1.0);
        const double a = p[3] / 255.0 * darkness, s = shine->rgba[i + 3] / 255.0;
        const double out = s + a * (1 - s);
        for (int c = 0; c < 3; ++c)
            p[c] = out > 0 ? static_cast<uint8_t>(std::lround((255.0 * s + ink[c] * a * (1 - s)) / out)) : 0;
        p[3] = static_cast<uint8_t>(std::lround(out * 255.0));
    }
    return lines;
}

int DeclaredRegions(const char* path) {
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(R"re(<svg[^>]*\bdata-regions="(\d+)")re"))) return -1;
    return std::stoi(m[1]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zelq_pages_tool <page.svg> <output folder>\n");
        return 2;
    }
    const char* svg = argv[1];
    const std::filesystem::path out = argv[2];
    const int declared = DeclaredRegions(svg);
    if (declared < 1) {
        std::fprintf(stderr, "%s: the svg element needs data-regions=\"N\", the number of closed areas\n", svg);
        return 1;
    }
    const auto outline = Outline(svg);
    if (!outline) return 1;
    const int factor = std::max(1, outline->width / ICON_WIDTH);
    const auto preview =
        Tools::RasteriseSvg(svg, "* { stroke: none !important; }", outline->width / factor, outline->height / factor);
    if (!preview) return 1;

    int specks = 0;
    const Labels labels = Label(*outline, specks);
    bool ok = true;
    if (labels.count != declared) {
        std::fprintf(stderr, "%s: %d closed areas, %d declared: %s\n", svg, labels.count, declared,
                     labels.count < declared ? "a gap in a line lets one area leak into another"
                                             : "a line cuts an area in two, or data-regions is out of date");
        ok = false;
    }
    const std::vector<float> widest = WidestDiscs(labels);
    float smallest = 1e9f;
    for (int k = 1; k <= labels.count; ++k) {
        smallest = std::min(smallest, widest[static_cast<size_t>(k)]);
        if (widest[static_cast<size_t>(k)] >= FINGER_RADIUS) continue;
        int x0 = labels.width, y0 = labels.height, x1 = 0, y1 = 0;
        for (int y = 0; y < labels.height; ++y)
            for (int x = 0; x < labels.width; ++x)
                if (labels.of[static_cast<size_t>(y) * labels.width + x] == k)
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        std::fprintf(stderr,
                     "%s: the area at x %d..%d, y %d..%d holds no disc of radius %d (only %.0f): too small for a finger\n", svg,
                     x0, x1, y0, y1, FINGER_RADIUS, widest[static_cast<size_t>(k)]);
        ok = false;
    }
    // Written even when a check failed, so the region map shows where; the build still fails.
    std::vector<uint8_t> regions(labels.of.size() * 4, 0);
    for (size_t i = 0; i < labels.of.size(); ++i) {
        const auto k = static_cast<unsigned>(labels.of[i]);
        if (k == 0) continue;
        regions[i * 4 + 0] = static_cast<uint8_t>((k * 97u + 40u) & 255u);
        regions[i * 4 + 1] = static_cast<uint8_t>((k * 53u + 90u) & 255u);
        regions[i * 4 + 2] = static_cast<uint8_t>(k);  // distinct for up to 255 areas
        regions[i * 4 + 3] = 255;
    }
    if (labels.count > 255) {
        std::fprintf(stderr, "%s: more than 255 areas\n", svg);
        return 1;
    }
    const Tools::Picture icon = Shrink(*outline, factor);
    const bool written = Tools::WritePng(out / "Outline.png", outline->width, outline->height, outline->rgba) &&
                         Tools::WritePng(out / "Regions.png", labels.width, labels.height, regions) &&
                         Tools::WritePng(out / "Preview.png", preview->width, preview->height, preview->rgba) &&
                         Tools::WritePng(out / "Icon.png", icon.width, icon.height, icon.rgba);
    if (!written) {
        std::fprintf(stderr, "%s: cannot write into %s\n", svg, out.c_str());
        return 1;
    }
    if (!ok) return 1;
    std::printf("%s: %d areas, the smallest holds a disc of radius %.0f px, %d specks joined the lines\n", svg, labels.count,
                smallest, specks);
    return 0;
}
