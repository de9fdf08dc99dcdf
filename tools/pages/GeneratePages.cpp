// Makes the test colouring pages from simple shapes: for each subject the outline (dark lines with
// soft edges on transparency), the region map (each closed area its own opaque colour, the lines
// transparent, so they belong to no region) and the start image (white paper).
//
// Shapes are filled in painter's order into a map of shape ids; a line runs wherever two ids meet,
// so every shape is a closed region. Open strokes (whiskers, window bars) add lines of their own.
// Usage: zelq_pages_tool <resources folder>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {
constexpr int W = 2048, H = 1536;    // world units of a page, one per pixel
constexpr float LINE_RADIUS = 4.0f;  // lines 8 px wide: about 5 px on a 1080p screen
constexpr int MIN_REGION = 400;      // slivers smaller than this join the lines

struct Vec {
    float x, y;
};

struct Page {
    std::vector<int> shape = std::vector<int>(static_cast<size_t>(W) * H, 0);       // y up, 0 is the paper
    std::vector<float> ink = std::vector<float>(static_cast<size_t>(W) * H, 0.0f);  // line coverage 0..1
    int next = 1;

    int& At(int x, int y) { return shape[static_cast<size_t>(y) * W + static_cast<size_t>(x)]; }

    template <class Inside>
    void Fill(float x0, float y0, float x1, float y1, Inside inside) {
        const int id = next++;
        const int ix0 = std::max(0, static_cast<int>(x0)), ix1 = std::min(W - 1, static_cast<int>(x1) + 1);
        const int iy0 = std::max(0, static_cast<int>(y0)), iy1 = std::min(H - 1, static_cast<int>(y1) + 1);
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1; ++x)
                if (inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) At(x, y) = id;
    }
    // An ellipse turned by `degrees`.
    void Ellipse(Vec c, float rx, float ry, float degrees = 0) {
        const float a = degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
        const float r = std::max(rx, ry);
        Fill(c.x - r, c.y - r, c.x + r, c.y + r, [=](float x, float y) {
            const float dx = x - c.x, dy = y - c.y;
            const float u = (dx * cs + dy * sn) / rx, v = (-dx * sn + dy * cs) / ry;
            return u * u + v * v <= 1.0f;
        });
    }
    void Polygon(const std::vector<Vec>& p) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vec& v : p) x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        Fill(x0, y0, x1, y1, [&](float x, float y) {
            bool in = false;
            for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
                if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
            return in;
        });
    }
    void Box(float x0, float y0, float x1, float y1) { Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }
    // An open stroke of the line width.
    void Stroke(Vec a, Vec b) {
        const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - LINE_RADIUS - 2));
        const int x1 = std::min(W - 1, static_cast<int>(std::max(a.x, b.x) + LINE_RADIUS + 2));
        const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - LINE_RADIUS - 2));
        const int y1 = std::min(H - 1, static_cast<int>(std::max(a.y, b.y) + LINE_RADIUS + 2));
        const float dx = b.x - a.x, dy = b.y - a.y, len2 = std::max(dx * dx + dy * dy, 1e-6f);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f - a.x, py = static_cast<float>(y) + 0.5f - a.y;
                const float t = std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f);
                const float d = std::hypot(px - t * dx, py - t * dy);
                Ink(x, y, LINE_RADIUS + 0.5f - d);
            }
    }
    void Arc(Vec c, float r, float fromDeg, float toDeg) {
        const int steps = 24;
        for (int i = 0; i < steps; ++i) {
            const float a0 = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / steps) * 3.14159265f / 180.0f;
            const float a1 = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i + 1) / steps) * 3.14159265f / 180.0f;
            Stroke({c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, {c.x + r * std::cos(a1), c.y + r * std::sin(a1)});
        }
    }
    void Ink(int x, int y, float coverage) {
        float& k = ink[static_cast<size_t>(y) * W + static_cast<size_t>(x)];
        k = std::max(k, std::clamp(coverage, 0.0f, 1.0f));
    }

    // Lines where shapes meet: a soft disc around every pixel corner between two ids.
    void TraceBoundaries() {
        const int r = static_cast<int>(std::ceil(LINE_RADIUS)) + 1;
        for (int y = 0; y + 1 < H; ++y)
            for (int x = 0; x + 1 < W; ++x) {
                const int s = At(x, y);
                if (s == At(x + 1, y) && s == At(x, y + 1) && s == At(x + 1, y + 1)) continue;
                const float cx = static_cast<float>(x) + 1.0f, cy = static_cast<float>(y) + 1.0f;
                for (int yy = std::max(0, y - r); yy <= std::min(H - 1, y + r + 1); ++yy)
                    for (int xx = std::max(0, x - r); xx <= std::min(W - 1, x + r + 1); ++xx)
                        Ink(xx, yy,
                            LINE_RADIUS + 0.5f -
                                std::hypot(static_cast<float>(xx) + 0.5f - cx, static_cast<float>(yy) + 0.5f - cy));
            }
    }
};

bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgbaBottomUp) {
    std::filesystem::create_directories(path.parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, W, H, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = H - 1; y >= 0; --y)  // PNG rows go top down
        png_write_row(png, const_cast<png_bytep>(rgbaBottomUp.data() + static_cast<size_t>(y) * W * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

bool Write(Page& page, const std::filesystem::path& folder) {
    page.TraceBoundaries();
    const size_t n = static_cast<size_t>(W) * H;
    std::vector<uint8_t> outline(n * 4), regions(n * 4, 0), start(n * 4, 255);
    for (size_t i = 0; i < n; ++i) {
        outline[i * 4 + 0] = 38, outline[i * 4 + 1] = 30, outline[i * 4 + 2] = 34;
        outline[i * 4 + 3] = static_cast<uint8_t>(std::lround(page.ink[i] * 255.0f));
    }
    // Closed areas: 4-connected pixels off the lines (ink under a half) share one label.
    std::vector<int> label(n, -1), stack;
    int count = 0;
    for (size_t seed = 0; seed < n; ++seed) {
        if (label[seed] != -1 || page.ink[seed] >= 0.5f) continue;
        std::vector<size_t> members;
        stack.assign(1, static_cast<int>(seed));
        label[seed] = count;
        while (!stack.empty()) {
            const size_t p = static_cast<size_t>(stack.back());
            stack.pop_back();
            members.push_back(p);
            const int x = static_cast<int>(p % W), y = static_cast<int>(p / W);
            const size_t next[4] = {p - 1, p + 1, p - W, p + W};
            const bool ok[4] = {x > 0, x + 1 < W, y > 0, y + 1 < H};
            for (int k = 0; k < 4; ++k)
                if (ok[k] && label[next[k]] == -1 && page.ink[next[k]] < 0.5f) {
                    label[next[k]] = count;
                    stack.push_back(static_cast<int>(next[k]));
                }
        }
        if (members.size() < MIN_REGION) {
            for (size_t p : members) label[p] = -2;  // a sliver: part of the lines
            continue;
        }
        // One colour per region, all different (the blue channel counts them).
        const auto k = static_cast<unsigned>(count + 1);
        for (size_t p : members) {
            regions[p * 4 + 0] = static_cast<uint8_t>((k * 97u + 40u) & 255u);
            regions[p * 4 + 1] = static_cast<uint8_t>((k * 53u + 90u) & 255u);
            regions[p * 4 + 2] = static_cast<uint8_t>(k * 5u);
            regions[p * 4 + 3] = 255;
        }
        ++count;
    }
    std::printf("%s: %d regions\n", folder.filename().c_str(), count);
    return WritePng(folder / "Outline.png", outline) && WritePng(folder / "Regions.png", regions) &&
           WritePng(folder / "Start.png", start);
}

void Cat(Page& p) {
    p.Ellipse({1024, 330}, 560, 300);                       // body
    p.Polygon({{700, 1060}, {640, 1420}, {900, 1190}});     // left ear
    p.Polygon({{1348, 1060}, {1408, 1420}, {1148, 1190}});  // right ear
    p.Ellipse({1024, 880}, 440, 370);                       // head
    p.Polygon({{735, 1150}, {700, 1330}, {850, 1205}});     // inner ears
    p.Polygon({{1313, 1150}, {1348, 1330}, {1198, 1205}});
    p.Ellipse({870, 960}, 85, 110), p.Ellipse({1178, 960}, 85, 110);    // eyes
    p.Ellipse({885, 940}, 35, 55), p.Ellipse({1163, 940}, 35, 55);      // pupils
    p.Polygon({{984, 830}, {1064, 830}, {1024, 780}});                  // nose
    p.Arc({974, 780}, 50, 200, 340), p.Arc({1074, 780}, 50, 200, 340);  // mouth
    for (float dy : {-30.0f, 10.0f}) {                                  // whiskers
        p.Stroke({860, 800 + dy}, {560, 830 + dy * 2.5f});
        p.Stroke({1188, 800 + dy}, {1488, 830 + dy * 2.5f});
    }
}

void House(Page& p) {
    p.Ellipse({1720, 1300}, 150, 150);                       // sun
    p.Box(1230, 1050, 1360, 1380);                           // chimney
    p.Polygon({{420, 960}, {1628, 960}, {1024, 1400}});      // roof
    p.Box(520, 250, 1528, 960);                              // walls
    p.Box(930, 250, 1130, 640);                              // door
    p.Ellipse({1090, 440}, 18, 18);                          // door knob
    p.Box(640, 560, 860, 820), p.Box(1200, 560, 1420, 820);  // windows
    for (float x : {750.0f, 1310.0f}) p.Stroke({x, 560}, {x, 820});
    p.Stroke({640, 690}, {860, 690}), p.Stroke({1200, 690}, {1420, 690});
    p.Stroke({0, 250}, {2048, 250});  // ground
}

void Apple(Page& p) {
    p.Polygon({{1010, 1100}, {1050, 1100}, {1110, 1380}, {1070, 1390}});  // stem
    p.Ellipse({1250, 1220}, 190, 85, 25);                                 // leaf
    const int body = p.next++;                                            // two overlapping circles, one shape
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const auto in = [&](float cx, float cy, float r) { return (fx - cx) * (fx - cx) + (fy - cy) * (fy - cy) <= r * r; };
            if (in(850, 680, 440) || in(1198, 680, 440)) p.At(x, y) = body;
        }
    p.Ellipse({800, 900}, 70, 150, -30);   // shine
    p.Stroke({1250, 1220}, {1120, 1170});  // leaf vein
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = std::filesystem::path(argv[1]) / "Pages";
    struct Subject {
        const char* name;
        void (*draw)(Page&);
    };
    for (const Subject s : {Subject{"Cat", Cat}, Subject{"House", House}, Subject{"Apple", Apple}}) {
        Page page;
        s.draw(page);
        if (!Write(page, out / s.name)) {
            std::fprintf(stderr, "cannot write the page %s\n", s.name);
            return 1;
        }
    }
    return 0;
}
