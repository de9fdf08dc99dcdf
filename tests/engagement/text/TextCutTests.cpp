#include "engagement/text/TextCut.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::string Decode(const std::string& bytes) {
    return Zelq::Text::DecodeUtf8(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}
}  // namespace

TEST(TextCut, DecodesUntrustedBytesWithOneReplacementPerBrokenSequence) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"\xD0\xA1\xE2\x82\xAC", "\xD0\xA1\xE2\x82\xAC"},          // Cyrillic Es, euro sign
        {"a\xE2\x82 b", "a\xEF\xBF\xBD b"},                        // a sequence cut short
        {"\xC3\x28", "\xEF\xBF\xBD("},                             // a lead without its continuation
        {"\xFF\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // stray bytes
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong slash
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate: no byte of it starts a character
        {"\xE0\x80\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an overlong three-byte slash
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
        {"\xF0\x9F\x8E(", "\xEF\xBF\xBD("},                    // a cut picture is one replacement, the next byte stays
        {"\xE2\x82\xE2\x82\xAC", "\xEF\xBF\xBD\xE2\x82\xAC"},  // a cut sequence does not eat the next lead
        {"\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},              // continuations alone (a page read from its middle)
        {"\xF0\x9F\x8E\xA8", "\xF0\x9F\x8E\xA8"},              // a four-byte picture
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Decode(in), out);
}

TEST(TextCut, CutsByCharactersTrimsAndEncodes) {
    using namespace Zelq::Text;
    EXPECT_EQ(FirstCharacters("\xD0\x96\xD0\x96\xD0\x96", 2), "\xD0\x96\xD0\x96");
    EXPECT_EQ(FirstCharacters("ab", 5), "ab");
    EXPECT_EQ(CharacterCount("a\xD0\x96\xF0\x9F\x8E\xA8"), 3u);
    EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(UrlEncode("a b/../c?d=e#f"), "a%20b%2F..%2Fc%3Fd%3De%23f");
    EXPECT_EQ(UrlEncode("?id=A+B%20C%zz&x", "?=&+%"), "?id=A+B%20C%25zz&x") << "only a '%' that begins an escape stays";
    EXPECT_EQ(UrlEncode(std::string("a\0b", 3), "?"), "a%00b");
    EXPECT_TRUE(IsAllDigits("0123"));
    EXPECT_FALSE(IsAllDigits(""));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_FALSE(IsAllDigits("-1"));
}
