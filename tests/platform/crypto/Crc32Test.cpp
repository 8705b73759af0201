/*
 * Checks CRC-32 against known values, and that a checksum can be continued from an earlier piece.
 */
#include "platform/crypto/Crc32.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Crc32Test, KnownValuesAndContinuation) {
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    EXPECT_EQ(Crc32("56789", Crc32("1234")), 0xCBF43926u) << "continued over pieces";
}
