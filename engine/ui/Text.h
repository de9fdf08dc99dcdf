#pragma once
// A text element: UTF-8 text in the interface font, laid out in its rect (wrapping, alignment,
// line spacing, best fit). The layout is model data; the rasterised lines are cached as a texture
// until the text, size, font or rect change (colour is applied when drawing).
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine::UI {

struct TextLine {
    std::string text;
    float x = 0;      // left edge, local units
    float top = 0;    // top edge, local units
    float width = 0;  // local units
};

struct TextLayout {
    int fontSize = 0;       // the size used (best fit may choose it)
    float lineHeight = 0;   // local units from one line to the next, spacing included
    float glyphHeight = 0;  // local units from the top to the bottom of one line's glyphs
    std::vector<TextLine> lines;
    // The last line counts only its glyphs, not the gap after it.
    [[nodiscard]] float HeightOf(size_t lineCount) const {
        return lineCount == 0 ? 0.0f : lineHeight * static_cast<float>(lineCount - 1) + glyphHeight;
    }
    [[nodiscard]] float height() const { return HeightOf(lines.size()); }
};

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    Text();
    [[nodiscard]] const std::string& text() const { return m_Text; }
    void SetText(std::string t) { m_Text = std::move(t); }
    [[nodiscard]] const std::shared_ptr<Font>& font() const { return m_Font; }
    void SetFont(std::shared_ptr<Font> f) { m_Font = std::move(f); }

    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;  // choose the largest size in min..max that fits the rect
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1;  // multiple of the font's line height
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;  // kept for templates; markup is shown as typed

    // The lines as they would be drawn in the current rect.
    [[nodiscard]] const TextLayout& ComputeLayout() const;  // valid until the next call

    void PopulateMesh(UIMesh& mesh) const override;

    [[nodiscard]] float minWidth() const override { return 0; }
    [[nodiscard]] float preferredWidth() const override;  // widest line, unwrapped
    [[nodiscard]] float minHeight() const override { return 0; }
    [[nodiscard]] float preferredHeight() const override;  // wrapped to the current width

private:
    [[nodiscard]] float PixelScale() const;
    [[nodiscard]] TextLayout LayoutAt(int size, float wrapWidth, float scale) const;
    std::string m_Text;
    std::shared_ptr<Font> m_Font;

    // Everything the layout depends on: while it is unchanged the layout and its texture are kept,
    // so an idle interface measures no text.
    struct LayoutInputs {
        std::string text;
        std::shared_ptr<Font> font;  // held, so a new font at an old address cannot match
        int fontSize = 0, minSize = 0, maxSize = 0;
        TextAnchor alignment{};
        bool bestFit = false;
        float lineSpacing = 0;
        HorizontalWrapMode horizontal{};
        VerticalWrapMode vertical{};
        Rect rect{};
        float scale = 0;
        bool operator==(const LayoutInputs&) const = default;
    };
    [[nodiscard]] LayoutInputs CurrentInputs() const;
    [[nodiscard]] TextLayout MakeLayout(const LayoutInputs& in) const;
    struct Cache {
        LayoutInputs inputs;
        bool hasLayout = false;
        TextLayout layout;
        std::shared_ptr<Texture2D> texture;  // made for `inputs`
        Rect bounds;
    };
    mutable Cache m_Cache;
};

}  // namespace Engine::UI
