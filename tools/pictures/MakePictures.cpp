// Turns the picture table (content/Pictures.tsv: name, kinds, code point) into one PNG per picture
// from the colour picture font, at the font's own bitmap size (136×128), plus Pictures/Index.tsv
// (name and kinds per line) so the program can list the pictures of a kind.
// Usage: zelq_pictures_tool <table.tsv> <font.ttf> <out folder>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WritePng.h"

namespace {

struct Entry {
    std::string name, kind;
    std::vector<unsigned long> codePoints;
    int line = 0;
};

bool ValidName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// One entry a line: name <tab> kinds (comma-separated) <tab> code points in hex, separated by spaces. Lines starting
// with # and empty lines are skipped.
bool ReadTable(const char* path, std::vector<Entry>& entries) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", path);
        return false;
    }
    bool ok = true;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        for (std::string f; std::getline(ss, f, '\t');) fields.push_back(f);
        Entry e{.line = number};
        if (fields.size() == 3) {
            e.name = fields[0];
            e.kind = fields[1];
            std::stringstream cps(fields[2]);
            for (std::string cp; cps >> cp;) e.codePoints.push_back(std::stoul(cp, nullptr, 16));
        }
        bool kindsValid = !e.kind.empty();
        std::stringstream kinds(e.kind);
        for (std::string k; std::getline(kinds, k, ',');) kindsValid = kindsValid && ValidName(k);
        if (!ValidName(e.name) || !kindsValid || e.codePoints.empty()) {
            std::fprintf(stderr, "%s:%d: want name, kinds and code points (names: a-z, 0-9, -)\n", path, number);
            ok = false;
            continue;
        }
        entries.push_back(std::move(e));
    }
    return ok;
}

bool Draw(FT_Face face, const Entry& e, const std::string& out) {
    // A variation selector only asks for the colour form, which is all this font has.
    std::vector<unsigned long> cps;
    for (unsigned long cp : e.codePoints)
        if (cp != 0xFE0F) cps.push_back(cp);
    if (cps.size() != 1) {
        std::fprintf(stderr, "line %d (%s): sequences of several code points need shaping; use one\n", e.line, e.name.c_str());
        return false;
    }
    const FT_UInt glyph = FT_Get_Char_Index(face, cps[0]);
    if (glyph == 0) {
        std::fprintf(stderr, "line %d (%s): the font has no picture for U+%04lX\n", e.line, e.name.c_str(), cps[0]);
        return false;
    }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0 ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        std::fprintf(stderr, "line %d (%s): no colour bitmap for U+%04lX\n", e.line, e.name.c_str(), cps[0]);
        return false;
    }
    const FT_Bitmap& b = face->glyph->bitmap;
    const int w = static_cast<int>(b.width), h = static_cast<int>(b.rows);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch + x * 4;  // premultiplied B, G, R, A
            uint8_t* o = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            o[0] = p[2];
            o[1] = p[1];
            o[2] = p[0];
            o[3] = p[3];
            Tools::Unpremultiply(o);
        }
    if (!Tools::WritePng(out, w, h, rgba)) {
        std::fprintf(stderr, "%s: cannot write\n", out.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zelq_pictures_tool <table.tsv> <font.ttf> <out folder>\n");
        return 2;
    }
    std::vector<Entry> entries;
    bool ok = ReadTable(argv[1], entries);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[2], 0, &face) != 0) {
        std::fprintf(stderr, "%s: cannot open the font\n", argv[2]);
        return 1;
    }
    // The font holds bitmaps at one size only.
    if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
    const std::string folder = argv[3];
    std::string index;
    for (const Entry& e : entries) {
        if (Draw(face, e, folder + "/" + e.name + ".png")) index += e.name + "\t" + e.kind + "\n";
        else ok = false;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    std::ofstream(folder + "/Index.tsv") << index;
    return ok ? 0 : 1;
}
