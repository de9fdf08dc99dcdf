/*
 * Checks that lower-casing and case-blind comparison change A to Z alone and leave UTF-8 bytes as
 * they are.
 */
#include "engine/core/Ascii.h"

#include <gtest/gtest.h>

namespace Ascii = Engine::Ascii;

TEST(Ascii, OnlyTheLatinLettersHaveACase) {
    EXPECT_EQ(Ascii::ToLower("Content-Length 42 .PNG"), "content-length 42 .png");
    EXPECT_EQ(Ascii::ToLower("\xD0\x9F\xD1\x80\xD0\xB8"), "\xD0\x9F\xD1\x80\xD0\xB8") << "UTF-8 bytes stay as they are";
    // '[' and '{' differ by 0x20 just as 'A' and 'a' do, so a comparison that merely ignored that
    // bit would wrongly match them. The UTF-8 pair differs by the same bit.
    const struct {
        const char *a, *b;
        bool equal;
    } cases[] = {
        {"InitScene", "initscene", true}, {"NaN", "nan", true}, {"", "", true},
        {"abc", "abcd", false},           {"[", "{", false},    {"\xD0\x9F", "\xD0\xBF", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Ascii::EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}
