// Base64 text and XML documents.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/formats/Base64.h"
#include "engine/formats/Xml.h"

namespace Base64 = Engine::Base64;
namespace Xml = Engine::Xml;

TEST(Base64, DecodesPaddedTextAndRefusesWhatIsNotBase64) {
    using Bytes = std::vector<uint8_t>;
    const struct {
        std::string text;
        // The optional keeps refused text, which gives nullopt, apart from text that decodes to
        // zero bytes.
        std::optional<Bytes> bytes;
    } cases[] = {
        {"", Bytes{}},           {"TWFu", Bytes{'M', 'a', 'n'}}, {"TWE=", Bytes{'M', 'a'}},
        {"TQ==", Bytes{'M'}},    {"AP8=", Bytes{0x00, 0xFF}},    {"TWF", std::nullopt},  // not a multiple of four
        {"TW!u", std::nullopt},                                                          // outside the alphabet
        {"TW Fu", std::nullopt},                                                         // whitespace inside
    };
    // AP8= covers a zero byte and a high byte. A, P and 8 stand for 0, 15 and 60, whose 18 bits
    // give 0x00, 0xFF and two spare zero bits.
    for (const auto& c : cases) EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
}

TEST(Xml, ReadsElementsAndAttributesByName) {
    const auto doc = Xml::Document::Parse(R"(<?xml version="1.0"?>
        <root a="1" xmlns:x="urn:x"><!-- a note --><item key="k1" text="one"/><other/><item key="k2"/></root>)");
    ASSERT_TRUE(doc.IsValid());
    EXPECT_TRUE(doc.Error().empty());
    const auto root = doc.Root();
    EXPECT_EQ(root.Name(), "root");
    EXPECT_EQ(root.Attribute("a"), "1");
    EXPECT_TRUE(root.HasAttribute("xmlns:x"));
    EXPECT_FALSE(root.HasAttribute("A"));  // names are case-sensitive
    // Children picks direct child elements by name and keeps their order in the document, so the
    // note before the items and the other element between them are passed over.
    const auto items = root.Children("item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Attribute("text"), "one");
    EXPECT_EQ(items[1].Attribute("key"), "k2");
    // A missing attribute reads as empty text. HasAttribute is the way to tell whether it was
    // there.
    EXPECT_EQ(items[1].Attribute("text"), "");
    EXPECT_TRUE(root.Child("other"));
    EXPECT_FALSE(root.Child("missing"));
    // A missing element answers empty all the way down.
    EXPECT_TRUE(root.Child("missing").Children("item").empty());
    EXPECT_EQ(root.Child("missing").Attribute("key"), "");
}

TEST(Xml, TextThatDoesNotParseSaysWhy) {
    // An unclosed element, a closing tag with the wrong name and plain text all have to fail
    // alike: the document is not valid, it has an error message, and its root tests false, so a
    // caller may check any of the three.
    for (const std::string text : {"", "<root>", "<a></b>", "not xml at all"}) {
        const auto doc = Xml::Document::Parse(text);
        EXPECT_FALSE(doc.IsValid()) << text;
        EXPECT_FALSE(doc.Error().empty()) << text;
        EXPECT_FALSE(doc.Root()) << text;
    }
}
