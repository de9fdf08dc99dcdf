/*
 * Compares the crypto helpers with known digests, with a GUID pattern and with their own second
 * result, since random output has no expected value.
 */
#include "engine/system/Crypto.h"

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <string>

namespace System = Engine::System;

TEST(Crypto, Md5HexIsTheDigestInLowerCaseHex) {
    // The last text is multi-byte UTF-8, so the digest is taken over bytes, not characters.
    const struct {
        std::string text, hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", "8a669e9418750c81ab90ae159a8ec410"},
    };
    for (const auto& c : cases) EXPECT_EQ(System::Md5Hex(c.text), c.hex) << c.text;
}

TEST(Crypto, SecureRandomBytesFillTheWholeSpanAndDifferEachTime) {
    std::array<uint8_t, 32> a{}, b{};
    ASSERT_TRUE(System::SecureRandomBytes(a));
    ASSERT_TRUE(System::SecureRandomBytes(b));
    EXPECT_NE(a, b);
    // An empty span has nothing to fill and counts as success.
    EXPECT_TRUE(System::SecureRandomBytes({}));
}

TEST(Crypto, NewGuidsAreVersionFourInLowerCaseAndDiffer) {
    const std::string a = System::NewGuid(), b = System::NewGuid();
    // The fixed 4 is the version digit, and [89ab] holds the variant bits.
    EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << a;
    EXPECT_NE(a, b);
}
