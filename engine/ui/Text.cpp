/*
 * Lays out text in local units while measuring it in font pixels at the canvas scale, draws all
 * lines into one texture, and shows that as a single quad. PopulateMesh asks ComputeLayout for the
 * lines; that compares the current inputs with the cached ones and drops the texture when they
 * differ. Colour is not among those inputs: the texture holds only white with varying alpha, so
 * recolouring costs no new drawing.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {
namespace {
// Byte length of the UTF-8 sequence starting with `c`.
size_t CodePointLength(unsigned char c) {
    // The lead byte's high bits give the length. Stray bytes count as one, so loops over the text
    // always advance.
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

// Empty pieces are kept: "a\n\nb" gives three, and an empty string gives one, so blank paragraphs
// still take up a line.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}
}  // namespace

Text::Text() : m_Font(Font::Default()) {}

float Text::PixelScale() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas()->scaleFactor() : 1.0f;
}

// Breaks the text into lines at one font size and measures them; positions stay zero until
// MakeLayout sets them. The font is asked at whole pixels and the answers are divided by the
// scale: size 14 at scale 1.5 is measured at 21 px, and 30 px of width become 20 units.
TextLayout Text::LayoutAt(int size, float wrapWidth, float scale) const {
    TextLayout layout;
    layout.fontSize = size;
    Font* font = m_Font.get();
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
    // Without a font, text measures zero wide.
    auto width = [&](std::string_view s) { return font ? static_cast<float>(font->Width(px, s)) / scale : 0.0f; };
    layout.lineHeight = (font ? static_cast<float>(font->LineSkip(px)) / scale : static_cast<float>(size)) * lineSpacing;
    TTF_Font* ttf = font ? font->At(px) : nullptr;
    layout.glyphHeight = ttf ? static_cast<float>(TTF_FontHeight(ttf)) / scale : static_cast<float>(size);
    auto push = [&](std::string line) { layout.lines.push_back({std::move(line), 0, 0, 0}); };
    for (const std::string& para : Split(m_Text, '\n')) {
        if (horizontalOverflow == HorizontalWrapMode::Overflow) {
            push(para);
            continue;
        }
        std::string line;
        for (const std::string& word : Split(para, ' ')) {
            std::string candidate = line.empty() ? word : line + " " + word;
            // An empty line accepts a word whatever its width, and the loop below then cuts it.
            // The space at a line break is dropped.
            if (width(candidate) <= wrapWidth || line.empty()) {
                line = candidate;
            } else {
                push(line);
                line = word;
            }
            // A word wider than the line is broken between letters.
            while (width(line) > wrapWidth && line.size() > CodePointLength(static_cast<unsigned char>(line[0]))) {
                size_t cut = 0;
                for (size_t i = 0; i < line.size();) {
                    size_t n = i + CodePointLength(static_cast<unsigned char>(line[i]));
                    if (width(std::string_view(line).substr(0, n)) > wrapWidth) break;
                    cut = i = n;
                }
                // At least one character must go, or the loop would never end when even the first
                // is too wide.
                if (cut == 0) cut = CodePointLength(static_cast<unsigned char>(line[0]));
                push(line.substr(0, cut));
                line = line.substr(cut);
            }
        }
        push(line);
    }
    for (auto& l : layout.lines) l.width = width(l.text);
    return layout;
}

// The key of the cache: whatever MakeLayout or LayoutAt reads must be listed here, or a change to
// it would leave the old layout on screen.
Text::LayoutInputs Text::CurrentInputs() const {
    auto* rt = rectTransform();
    return {m_Text,
            m_Font,
            fontSize,
            resizeTextMinSize,
            resizeTextMaxSize,
            alignment,
            resizeTextForBestFit,
            lineSpacing,
            horizontalOverflow,
            verticalOverflow,
            rt ? rt->rect() : Rect{},
            PixelScale()};
}

// The returned reference points into the cache, so a later call with changed inputs overwrites
// what it shows.
const TextLayout& Text::ComputeLayout() const {
    const LayoutInputs in = CurrentInputs();
    if (!m_Cache.hasLayout || !(m_Cache.inputs == in)) {
        m_Cache.layout = MakeLayout(in);
        m_Cache.hasLayout = true;
        // The texture was drawn from the old lines, so it must go with them; PopulateMesh draws it
        // anew when it finds none.
        if (!(m_Cache.inputs == in)) m_Cache.texture.reset();
        m_Cache.inputs = in;
    }
    return m_Cache.layout;
}

TextLayout Text::MakeLayout(const LayoutInputs& in) const {
    const Rect r = in.rect;
    const float scale = in.scale;
    float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : std::numeric_limits<float>::infinity();
    TextLayout layout;
    if (resizeTextForBestFit) {
        auto fits = [&](const TextLayout& l) {
            if (l.height() > r.height + 0.01f) return false;
            for (auto& line : l.lines)
                if (line.width > r.width + 0.01f) return false;
            return true;
        };
        int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
        // The smallest size is the fallback, used even if it does not fit.
        layout = LayoutAt(lo, wrap, scale);
        while (lo < hi) {  // largest size that fits; sizes that fit form a prefix
            // Rounding up is what ends the search: with lo 10 and hi 11, rounding down would try
            // 10 for ever. For sizes 10..40 where 17 is the largest that fits, it tries 25, 17,
            // 21, 19, 18 and keeps 17.
            int mid = (lo + hi + 1) / 2;
            TextLayout l = LayoutAt(mid, wrap, scale);
            if (fits(l)) {
                lo = mid;
                layout = std::move(l);
            } else {
                hi = mid - 1;
            }
        }
        if (layout.fontSize != lo) layout = LayoutAt(lo, wrap, scale);
    } else {
        layout = LayoutAt(fontSize, wrap, scale);
    }
    // Only whole lines are dropped, from the end; the half unit of slack keeps a last line that
    // misses by rounding. No line at all may remain.
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        size_t keep = 0;
        while (keep < layout.lines.size() && layout.HeightOf(keep + 1) <= r.height + 0.5f) ++keep;
        layout.lines.resize(keep);
    }
    Vector2 f = AnchorFraction(alignment);
    // Spare height is shared out by f.y: for a rect 100 high and text 40 high, a fraction of 1
    // starts at the top edge, 0.5 starts 30 lower and 0 starts 60 lower. Text taller than the rect
    // makes the spare negative and sticks out by the same rule.
    float top = r.yMax() - (r.height - layout.height()) * (1.0f - f.y);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        auto& l = layout.lines[i];
        l.x = r.x + (r.width - l.width) * f.x;
        l.top = top - layout.lineHeight * static_cast<float>(i);
    }
    return layout;
}

// The widest paragraph without wrapping, at fontSize even when best fit is on.
float Text::preferredWidth() const {
    float scale = PixelScale();
    float w = 0;
    Font* font = m_Font.get();
    if (!font) return 0;
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    for (auto& para : Split(m_Text, '\n')) w = std::max(w, static_cast<float>(font->Width(px, para)) / scale);
    return w;
}

// When wrapping, this depends on the rect's present width, so the width must be settled before the
// height is asked for.
float Text::preferredHeight() const {
    auto* rt = rectTransform();
    float wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width : std::numeric_limits<float>::infinity();
    return LayoutAt(fontSize, wrap, PixelScale()).height();
}

void Text::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    if (m_Text.empty() || !m_Font) return;
    const TextLayout& layout = ComputeLayout();  // keeps the texture while its inputs hold
    if (layout.lines.empty()) return;
    float scale = m_Cache.inputs.scale;
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(layout.fontSize) * scale)));
    // Bounds of the lines, in local units.
    float x0 = 1e30f, x1 = -1e30f, y1 = layout.lines.front().top;
    // The last line counts with its glyph height, not its line height, so tight line spacing does
    // not cut off its lower part.
    float y0 = layout.lines.back().top - layout.glyphHeight;
    for (auto& l : layout.lines) {
        x0 = std::min(x0, l.x);
        x1 = std::max(x1, l.x + l.width);
    }
    TTF_Font* font = m_Font->At(px);
    // Lines without width, such as blank ones, leave nothing to draw.
    if (x1 <= x0) return;
    Rect bounds = Rect::MinMax(x0, y0, x1, y1);
    if (!m_Cache.texture) {
        int w = std::max(1, static_cast<int>(std::ceil(bounds.width * scale)));
        int h = std::max(1, static_cast<int>(std::ceil(bounds.height * scale)));
        // White even where transparent, so that filtering at glyph edges does not blend in a dark
        // fringe.
        Image img(w, h, Color32{255, 255, 255, 0});
        for (auto& l : layout.lines) {
            if (l.text.empty() || !font) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, l.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            // The first surface is released before the conversion is checked, so neither outcome
            // leaks it.
            SDL_FreeSurface(s);
            if (!rgba) continue;
            int ox = static_cast<int>(std::lround((l.x - x0) * scale));
            int oy = static_cast<int>(std::lround((y1 - l.top) * scale));  // from the top
            SDL_LockSurface(rgba);
            for (int sy = 0; sy < rgba->h; ++sy) {
                const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(sy) * rgba->pitch;
                // Surface rows run downwards while image rows run upwards: with h = 20, the top
                // row 0 lands in row 19. Pixels that rounding pushes outside the image are
                // skipped.
                int iy = h - 1 - (oy + sy);
                if (iy < 0 || iy >= h) continue;
                for (int sx = 0; sx < rgba->w; ++sx) {
                    int ix = ox + sx;
                    if (ix < 0 || ix >= w) continue;
                    uint8_t a = row[sx * 4 + 3];
                    Color32& dst = img.At(ix, iy);
                    // The larger alpha wins, so lines that overlap under tight spacing do not
                    // erase each other with their transparent parts.
                    dst.a = std::max(dst.a, a);
                }
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        }
        m_Cache.texture = Texture2D::Create(std::move(img));
        // Kept with the texture, since later calls reuse both for the quad.
        m_Cache.bounds = bounds;
    }
    mesh.texture = m_Cache.texture;
    // The whole texture, hung from the bounds' upper-left corner: texel for pixel on screen.
    const Rect b = m_Cache.bounds;
    // Sized from the texture, not the bounds, because its pixels were rounded up: a width of 10.3
    // at scale 2 needs 21 pixels, so the quad is 10.5 wide and nothing is squeezed.
    const float w = static_cast<float>(m_Cache.texture->width()) / scale,
                h = static_cast<float>(m_Cache.texture->height()) / scale;
    mesh.AddQuad(Rect::MinMax(b.xMin(), b.yMax() - h, b.xMin() + w, b.yMax()), m_Color);
}

}  // namespace Engine::UI
