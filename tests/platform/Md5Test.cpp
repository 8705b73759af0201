/*
 * Compares the digests of known texts, including empty, binary and non-ASCII input, with their
 * expected hexadecimal form.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Md5.h"

TEST(Md5Test, GivesTheLowerCaseHexDigestOfTheBytes) {
    struct Case {
        std::string text, digest;
    };
    // The text with a zero byte is built with an explicit length, since a plain literal would end
    // at "a".
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
        {"\xc3\xa9t\xc3\xa9", "deaf6a1e9612a4d8c221e68ee23d58d2"},  // UTF-8 bytes as they are
    };
    for (const auto& c : cases) EXPECT_EQ(platform::Md5Hex(c.text), c.digest) << c.text;
}
