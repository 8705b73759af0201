/*
 * Checks reading a 128-bit hash from text and writing it back.
 */
#include "platform/crypto/Hash128.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Hash128Test, ParsesThirtyTwoHexDigitsOnly) {
    auto h = Hash128::Parse("0123456789ABCDEFfedcba9876543210");
    ASSERT_TRUE(h);
    // The first sixteen digits fill high and the last sixteen low; both letter cases are read,
    // lowercase is written.
    EXPECT_EQ(h->high, 0x0123456789ABCDEFull);
    EXPECT_EQ(h->low, 0xFEDCBA9876543210ull);
    EXPECT_EQ(h->ToString(), "0123456789abcdeffedcba9876543210");
    EXPECT_TRUE(h->isValid());
    EXPECT_FALSE(Hash128{}.isValid());
    for (const char* bad : {"", "0123", "0123456789abcdef0123456789abcdefff", "g123456789abcdef0123456789abcdef"})
        EXPECT_FALSE(Hash128::Parse(bad)) << bad;
}
