/*
 * Wraps pugixml so that its types stay out of the header. Parse fills a heap-allocated Tree, Root
 * hands out its document element, and each Element carries a raw node pointer that its lookups
 * turn back into a pugixml node. Lookups are linear scans, and the text they return points into
 * the tree.
 */
#include "engine/formats/Xml.h"

#include <pugixml.hpp>

namespace Engine::Xml {
namespace {
// A null pointer gives pugixml's empty node, which has no name, children or attributes, so a null
// Element needs no checks of its own.
pugi::xml_node Node(void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p)); }
}  // namespace

struct Document::Tree {
    pugi::xml_document doc;
    bool parsed = false;
};

std::string_view Element::Name() const { return Node(m_Node).name(); }

Element Element::Child(std::string_view childName) const {
    for (auto c = Node(m_Node).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && childName == c.name()) return Element(c.internal_object());
    return {};
}

std::vector<Element> Element::Children(std::string_view childName) const {
    std::vector<Element> out;
    for (auto c = Node(m_Node).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && childName == c.name()) out.push_back(Element(c.internal_object()));
    return out;
}

bool Element::HasAttribute(std::string_view attributeName) const {
    for (auto a = Node(m_Node).first_attribute(); a; a = a.next_attribute())
        if (attributeName == a.name()) return true;
    return false;
}

std::string_view Element::Attribute(std::string_view attributeName) const {
    for (auto a = Node(m_Node).first_attribute(); a; a = a.next_attribute())
        if (attributeName == a.name()) return a.value();
    return {};
}

Document::Document() : m_Tree(std::make_unique<Tree>()) {}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
// Defaulted here because unique_ptr can delete a Tree only where the type is complete.
Document::~Document() = default;

Document Document::Parse(std::string_view text) {
    Document out;
    const auto result = out.m_Tree->doc.load_buffer(text.data(), text.size());
    out.m_Tree->parsed = static_cast<bool>(result);
    if (!out.m_Tree->parsed) out.m_Error = result.description();
    return out;
}

// A moved-from document has no tree.
bool Document::IsValid() const { return m_Tree && m_Tree->parsed; }

Element Document::Root() const {
    if (!IsValid()) return {};
    return Element(m_Tree->doc.document_element().internal_object());
}

}  // namespace Engine::Xml
