#pragma once
// Reading XML: a parsed document and light views of its elements. Names are case-sensitive;
// namespace prefixes and declarations are kept as written (an "xmlns" declaration is an attribute).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Xml {

// An element of a Document, valid while the document lives; a null element answers empty.
class Element {
public:
    Element() = default;
    explicit operator bool() const { return m_Node != nullptr; }

    [[nodiscard]] std::string_view Name() const;
    // The first child element named `childName`, or a null element.
    [[nodiscard]] Element Child(std::string_view childName) const;
    // The child elements named `childName`, in document order.
    [[nodiscard]] std::vector<Element> Children(std::string_view childName) const;
    [[nodiscard]] bool HasAttribute(std::string_view attributeName) const;
    // The attribute's value; empty when there is none.
    [[nodiscard]] std::string_view Attribute(std::string_view attributeName) const;

private:
    friend class Document;
    explicit Element(void* node) : m_Node(node) {}
    void* m_Node = nullptr;  // the parser's node
};

class Document {
public:
    // Parses a whole document (UTF-8); text without a document element does not parse.
    [[nodiscard]] static Document Parse(std::string_view text);

    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    [[nodiscard]] bool IsValid() const;
    // Why the text does not parse, in the parser's words; empty when it does.
    [[nodiscard]] const std::string& Error() const { return m_Error; }
    // The document element; null when the text does not parse.
    [[nodiscard]] Element Root() const;

private:
    struct Tree;
    Document();
    std::unique_ptr<Tree> m_Tree;
    std::string m_Error;
};

}  // namespace Engine::Xml
