#pragma once
// A text with links: markup `<link="id">words</link>` (or `<link=id>`) is shown without its tags,
// and each link remembers its identifier and the characters it covers. Characters carry vertex
// colours (the text's colour unless set), so a link can be tinted while hovered and given back
// its colours exactly afterwards.
//
// Characters are Unicode code points of the shown text, counted from 0.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

struct LinkInfo {
    std::string id;          // what the link points at (a URL)
    std::string text;        // the shown words
    int firstCharacter = 0;  // index of its first shown character
    int characterCount = 0;
};

class RichText : public Text {
public:
    // Parses the markup and shows its text; unmatched or malformed tags are shown as typed.
    void SetMarkup(std::string_view markup);
    [[nodiscard]] const std::string& markup() const { return m_Markup; }
    [[nodiscard]] const std::vector<LinkInfo>& links() const { return m_Links; }

    // The index of the link whose characters lie under `screenPoint`, or -1.
    [[nodiscard]] int FindIntersectingLink(Vector2 screenPoint) const;

    [[nodiscard]] int characterCount() const { return static_cast<int>(m_CharOffsets.size()); }
    // Whitespace has no glyph to tint.
    [[nodiscard]] bool IsCharacterVisible(int index) const;
    [[nodiscard]] Color32 GetCharacterColor(int index) const;
    void SetCharacterColor(int index, Color32 color);
    void ClearCharacterColors() { m_CharColors.clear(); }
    // Each shown character's box in the element's local space, or nothing when it is not laid out
    // (wrapped away, truncated, no font).
    [[nodiscard]] std::vector<std::optional<Rect>> CharacterRects() const;

    void PopulateMesh(UIMesh& mesh) const override;

private:
    void IndexCharacters();
    std::string m_Markup;
    std::vector<LinkInfo> m_Links;
    std::vector<size_t> m_CharOffsets;  // byte offset of each character in the shown text
    std::vector<std::optional<Color32>> m_CharColors;
};

}  // namespace Engine::UI
