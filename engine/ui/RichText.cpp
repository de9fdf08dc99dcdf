/*
 * Turns markup with link tags into plain shown text plus tables indexed by character. SetMarkup
 * records the links, sets the text and stores the byte offset where each character starts.
 * CharacterRects joins those offsets to the laid-out lines, and both the link hit test and the
 * per-character colouring in PopulateMesh work from its rectangles. Indices count characters of
 * the shown text, not bytes and not markup.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"

namespace Engine::UI {

namespace {
// Bytes in the character that starts with this byte: 0xD0 gives 2. A stray or invalid byte counts
// as 1, so loops that step by this length keep moving.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// `<link="id">` or `<link=id>` at `pos`; the id and the tag's length, or nothing.
bool ParseOpenTag(std::string_view s, size_t pos, std::string& id, size_t& length) {
    constexpr std::string_view open = "<link=";
    if (s.substr(pos, open.size()) != open) return false;
    size_t p = pos + open.size();
    size_t close = s.find('>', p);
    if (close == std::string_view::npos) return false;
    std::string_view value = s.substr(p, close - p);
    // Quotes come off only as a matching pair; the length check keeps a single quote mark from
    // counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    // A '<' inside the value means the '>' found belongs to some later tag. A refused tag is shown
    // as ordinary text.
    if (value.empty() || value.find('<') != std::string_view::npos) return false;
    id = std::string(value);
    length = close + 1 - pos;
    return true;
}
}  // namespace

void RichText::SetMarkup(std::string_view markup) {
    m_Markup = std::string(markup);
    m_Links.clear();
    // Colours are stored by character index and would land on the wrong characters of the new
    // text.
    m_CharColors.clear();
    constexpr std::string_view closeTag = "</link>";
    std::string shown;
    int chars = 0;
    size_t i = 0;
    auto appendChars = [&](std::string_view part) {
        for (size_t k = 0; k < part.size(); k += Utf8Length(static_cast<unsigned char>(part[k]))) ++chars;
        shown.append(part);
    };
    while (i < markup.size()) {
        std::string id;
        size_t tagLength = 0;
        if (markup[i] == '<' && ParseOpenTag(markup, i, id, tagLength)) {
            size_t bodyStart = i + tagLength;
            // The body runs to the first closing tag, so a link tag inside it stays literal. With
            // no closing tag the '<' is shown like any other character.
            size_t end = markup.find(closeTag, bodyStart);
            if (end != std::string_view::npos) {
                std::string_view body = markup.substr(bodyStart, end - bodyStart);
                // The count so far is the link's first index: "Hi <link=a>you</link>" shows "Hi
                // you" with first character 3 and count 3.
                LinkInfo link{std::move(id), std::string(body), chars, 0};
                appendChars(body);
                link.characterCount = chars - link.firstCharacter;
                m_Links.push_back(std::move(link));
                i = end + closeTag.size();
                continue;
            }
        }
        size_t n = Utf8Length(static_cast<unsigned char>(markup[i]));
        appendChars(markup.substr(i, n));
        i += n;
    }
    // The text must be set first, because IndexCharacters reads it back through text().
    SetText(std::move(shown));
    IndexCharacters();
}

void RichText::IndexCharacters() {
    m_CharOffsets.clear();
    const std::string& t = text();
    // For "aяb" the offsets are 0, 1 and 3, as the middle character takes two bytes.
    for (size_t k = 0; k < t.size(); k += Utf8Length(static_cast<unsigned char>(t[k]))) m_CharOffsets.push_back(k);
}

bool RichText::IsCharacterVisible(int index) const {
    if (index < 0 || index >= characterCount()) return false;
    // The first byte is enough, since the blanks tested are single bytes in UTF-8.
    char c = text()[m_CharOffsets[static_cast<size_t>(index)]];
    return !(c == ' ' || c == '\t' || c == '\n' || c == '\r');
}

Color32 RichText::GetCharacterColor(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < m_CharColors.size())
        if (const auto& own = m_CharColors[static_cast<size_t>(index)]) return *own;
    return Color32::From(color());
}

void RichText::SetCharacterColor(int index, Color32 c) {
    if (index < 0 || index >= characterCount()) return;
    // The table stays empty until a first colour is set, and characters without an entry use the
    // graphic's colour.
    if (m_CharColors.size() < m_CharOffsets.size()) m_CharColors.resize(m_CharOffsets.size());
    m_CharColors[static_cast<size_t>(index)] = c;
}

std::vector<std::optional<Rect>> RichText::CharacterRects() const {
    // One entry per character; those that appear in no laid-out line, such as a line break, stay
    // empty.
    std::vector<std::optional<Rect>> rects(m_CharOffsets.size());
    Font* font = this->font().get();
    if (!font || m_CharOffsets.empty()) return rects;
    TextLayout layout = ComputeLayout();
    Canvas* c = canvas();
    float scale = c ? c->rootCanvas()->scaleFactor() : 1.0f;
    // Widths are measured at the canvas's real pixel size and divided back: size 20 at scale 1.5
    // is measured at 30 pixels, and 45 measured pixels become 30 units.
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(layout.fontSize) * scale)));
    const std::string& shown = text();
    size_t cursor = 0;
    for (const TextLine& line : layout.lines) {
        if (line.text.empty()) continue;
        // Searching on from the previous line keeps repeated lines apart: in "la\nla" the second
        // search starts at byte 2 and finds 3, not 0.
        size_t at = shown.find(line.text, cursor);
        if (at == std::string::npos) continue;
        cursor = at + line.text.size();
        auto first = std::lower_bound(m_CharOffsets.begin(), m_CharOffsets.end(), at);
        for (auto it = first; it != m_CharOffsets.end() && *it < cursor; ++it) {
            size_t inLine = *it - at;
            size_t next = inLine + Utf8Length(static_cast<unsigned char>(shown[*it]));
            // Both edges come from the width of the line up to that point, not from single glyphs,
            // so kerning and rounding errors do not build up along the line.
            float x0 = static_cast<float>(font->Width(px, std::string_view(line.text).substr(0, inLine))) / scale;
            float x1 = static_cast<float>(font->Width(px, std::string_view(line.text).substr(0, next))) / scale;
            rects[static_cast<size_t>(it - m_CharOffsets.begin())] =
                Rect::MinMax(line.x + x0, line.top - layout.glyphHeight, line.x + std::max(x0, x1), line.top);
        }
    }
    return rects;
}

int RichText::FindIntersectingLink(Vector2 screenPoint) const {
    if (m_Links.empty()) return -1;
    auto* rt = rectTransform();
    Vector2 local;
    if (!rt || !ScreenPointToLocalPoint(rt, screenPoint, local)) return -1;
    auto rects = CharacterRects();
    for (size_t li = 0; li < m_Links.size(); ++li) {
        const LinkInfo& link = m_Links[li];
        // Testing character by character lets a link that wraps be hit on both lines without
        // claiming the empty space around them.
        for (int k = link.firstCharacter; k < link.firstCharacter + link.characterCount; ++k) {
            const auto& r = rects[static_cast<size_t>(k)];
            if (r && local.x >= r->xMin() && local.x <= r->xMax() && local.y >= r->yMin() && local.y <= r->yMax())
                return static_cast<int>(li);
        }
    }
    return -1;
}

void RichText::PopulateMesh(UIMesh& mesh) const {
    Text::PopulateMesh(mesh);
    bool tinted = std::any_of(m_CharColors.begin(), m_CharColors.end(), [](auto& c) { return c.has_value(); });
    // The split below understands a single quad; a mesh of another shape keeps the colours it came
    // with.
    if (!tinted || mesh.vertices.size() != 4) return;
    // Split the text's one quad into runs of characters that share a colour, with the same uvs.
    Vector2 p0 = mesh.vertices[0].position, p1 = p0, uv0 = mesh.vertices[0].uv, uv1 = uv0;
    // Taking the extremes finds the quad's corners without relying on the order of its vertices.
    for (auto& v : mesh.vertices) {
        p0 = {std::min(p0.x, v.position.x), std::min(p0.y, v.position.y)};
        p1 = {std::max(p1.x, v.position.x), std::max(p1.y, v.position.y)};
        uv0 = {std::min(uv0.x, v.uv.x), std::min(uv0.y, v.uv.y)};
        uv1 = {std::max(uv1.x, v.uv.x), std::max(uv1.y, v.uv.y)};
    }
    float bw = p1.x - p0.x, bh = p1.y - p0.y;
    if (bw <= 0 || bh <= 0) return;
    auto uvAt = [&](float x, float y) {
        // Linear between the corners: in a quad 200 wide with u from 0 to 1, x = 50 from the left
        // gives 0.25.
        return Vector2{uv0.x + (x - p0.x) / bw * (uv1.x - uv0.x), uv0.y + (y - p0.y) / bh * (uv1.y - uv0.y)};
    };
    auto texture = mesh.texture;
    auto rects = CharacterRects();
    mesh.vertices.clear();
    mesh.indices.clear();
    mesh.texture = texture;
    auto addRun = [&](float x0, float x1, float y0, float y1, Color32 c) {
        x0 = std::clamp(x0, p0.x, p1.x);
        x1 = std::clamp(x1, p0.x, p1.x);
        y0 = std::clamp(y0, p0.y, p1.y);
        y1 = std::clamp(y1, p0.y, p1.y);
        // A run that clamping leaves without area adds no quad.
        if (x1 <= x0 || y1 <= y0) return;
        mesh.AddQuad(Rect::MinMax(x0, y0, x1, y1), c.ToColor(), uvAt(x0, y0), uvAt(x1, y1));
    };
    // Characters of one line share a top; a run ends where the colour or the line changes. The
    // first and last runs of a line reach the text's edges so no glyph pixel is cut off.
    size_t k = 0;
    while (k < rects.size()) {
        if (!rects[k]) {
            ++k;
            continue;
        }
        float top = rects[k]->yMax(), bottom = rects[k]->yMin();
        // Characters without a rectangle are swallowed into the current line. Comparing tops
        // exactly works because the rectangles of a line are built from the same top and glyph
        // height.
        size_t lineEnd = k;
        while (lineEnd < rects.size() && (!rects[lineEnd] || rects[lineEnd]->yMax() == top)) ++lineEnd;
        float runStart = p0.x;
        size_t i = k;
        while (i < lineEnd) {
            Color32 c = GetCharacterColor(static_cast<int>(i));
            // A character without a rectangle joins the run whatever its colour, so it does not
            // break one quad into two.
            size_t j = i + 1;
            while (j < lineEnd && (!rects[j] || GetCharacterColor(static_cast<int>(j)) == c)) ++j;
            float runEnd = p1.x;
            // A run stops where the next one begins, which leaves no gap: characters at x 0, 10
            // and 20 coloured red, red, blue give red up to 20 and blue from there to the text's
            // right edge.
            if (j < lineEnd && rects[j]) runEnd = rects[j]->xMin();
            addRun(runStart, runEnd, bottom, top, c);
            runStart = runEnd;
            i = j;
        }
        k = lineEnd;
    }
}

}  // namespace Engine::UI
