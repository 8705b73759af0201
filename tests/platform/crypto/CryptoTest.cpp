/*
 * Checks the crypto helpers: digests and key derivation against fixed results, Base64 and the
 * block cipher by round trips, and the handling of bad input. Decoding and decrypting answer bad
 * input with an empty optional, while encrypting with a key of the wrong size throws.
 */
#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// Writes the high half of each byte first and always two digits, so 0x0c becomes "0c" and keeps
// its zero.
std::string Hex(const Bytes& b) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (auto c : b) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}
}  // namespace

TEST(CryptoTest, Md5IsLowercaseHexOfTheBytes) {
    struct Case {
        std::string text, digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"{\"voice\":\"ping\",\"version\":1.2,\"protocol_version\":2,\"os\":\"ANDROID\",\"time_zone_diff\":1}s3cr3t",
         "6ea303c55a2eef447349913cfc5b4b07"},
    };
    for (const auto& c : cases) EXPECT_EQ(Crypto::Md5Hex(c.text), c.digest) << c.text;
}

TEST(CryptoTest, Pbkdf2HmacSha1MatchesTheStandardVectors) {
    Bytes salt = Crypto::ToBytes("salt");
    EXPECT_EQ(Hex(Crypto::Pbkdf2HmacSha1("password", salt, 1, 20)), "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6");
    EXPECT_EQ(Hex(Crypto::Pbkdf2HmacSha1("password", salt, 4096, 20)), "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633");
    // HMAC-SHA1 yields 20 bytes a block, so 32 bytes take a second block that is cut to length.
    EXPECT_EQ(Crypto::Pbkdf2HmacSha1("password", salt, 1000, 32).size(), 32u);
}

TEST(CryptoTest, Base64RoundTripsAndRejectsWhatIsNotBase64) {
    struct Case {
        std::string plain, encoded;
    };
    // The inputs cover no, one and two padding signs. The last one passes its length, since the
    // zero byte would otherwise end the string early.
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                          {std::string("\xff\xfe\x00?", 4), "//4APw=="}};
    for (const auto& c : cases) {
        Bytes plain = Crypto::ToBytes(c.plain);
        EXPECT_EQ(Crypto::Base64Encode(plain), c.encoded);
        auto decoded = Crypto::Base64Decode(c.encoded);
        ASSERT_TRUE(decoded) << c.encoded;
        EXPECT_EQ(*decoded, plain);
    }
    // In turn: a length that is no multiple of four, data after the padding, too much padding, a
    // foreign character, a space, and padding before a digit.
    for (std::string bad : {"Zg=", "Zg==Zg==", "Z===", "Zm9v!A==", "Zm 9v", "Zg=A"})
        EXPECT_FALSE(Crypto::Base64Decode(bad)) << bad;
}

TEST(CryptoTest, Rijndael256CbcRoundTripsWithPkcs7Padding) {
    // Key and IV are both 32 bytes because the block here is 256 bits, twice that of AES.
    Bytes key(32), iv(32);
    for (int i = 0; i < 32; ++i) {
        key[i] = static_cast<uint8_t>(i);
        iv[i] = static_cast<uint8_t>(255 - i);
    }
    // The sizes lie on and around the block edge of 32.
    for (size_t size : {0u, 1u, 31u, 32u, 33u, 100u}) {
        Bytes plain(size, 'x');
        Bytes cipher = Crypto::Rijndael256CbcEncrypt(key, iv, plain);
        // For example 31 bytes give 32, 32 give 64 and 100 give 128; empty text still gives one
        // block.
        EXPECT_EQ(cipher.size(), (size / 32 + 1) * 32) << size;  // a whole padding block when already aligned
        auto back = Crypto::Rijndael256CbcDecrypt(key, iv, cipher);
        ASSERT_TRUE(back) << size;
        EXPECT_EQ(*back, plain);
    }
    // The block is 256 bits: the first ciphertext block of equal blocks differs from the second (chaining).
    Bytes twoBlocks(64, 'a');
    Bytes cipher = Crypto::Rijndael256CbcEncrypt(key, iv, twoBlocks);
    EXPECT_NE(Bytes(cipher.begin(), cipher.begin() + 32), Bytes(cipher.begin() + 32, cipher.begin() + 64));
}

TEST(CryptoTest, Rijndael256CbcDecryptRefusesBadInput) {
    Bytes key(32, 7), iv(32, 9);
    Bytes cipher = Crypto::Rijndael256CbcEncrypt(key, iv, Crypto::ToBytes("secret text"));
    Bytes wrongKey(32, 8);
    auto withWrongKey = Crypto::Rijndael256CbcDecrypt(wrongKey, iv, cipher);
    // A wrong key mostly spoils the padding and is refused, but the padding can come out valid by
    // chance. Either result passes as long as the text differs.
    EXPECT_TRUE(!withWrongKey || *withWrongKey != Crypto::ToBytes("secret text"));
    EXPECT_FALSE(Crypto::Rijndael256CbcDecrypt(key, iv, Bytes(cipher.begin(), cipher.end() - 1)));  // not whole blocks
    EXPECT_FALSE(Crypto::Rijndael256CbcDecrypt(key, iv, Bytes{}));
    // The next two lines cut the key and then the IV to 16 bytes; decryption needs 32 of each.
    EXPECT_FALSE(Crypto::Rijndael256CbcDecrypt(Bytes(16, 7), iv, cipher));
    EXPECT_FALSE(Crypto::Rijndael256CbcDecrypt(key, Bytes(16, 9), cipher));
    EXPECT_THROW(Crypto::Rijndael256CbcEncrypt(Bytes(16), iv, cipher), std::invalid_argument);
}

TEST(CryptoTest, ConstantTimeEqualsComparesWholeTexts) {
    EXPECT_TRUE(Crypto::ConstantTimeEquals("", ""));
    EXPECT_TRUE(Crypto::ConstantTimeEquals("6ea303c5", "6ea303c5"));
    EXPECT_FALSE(Crypto::ConstantTimeEquals("6ea303c5", "6EA303C5"));
    EXPECT_FALSE(Crypto::ConstantTimeEquals("6ea303c5", "6ea303c"));
    EXPECT_EQ(Crypto::RandomBytes(32).size(), 32u);
    // Two equal draws of 16 random bytes have a chance of 1 in 2^128, so this does not fail by
    // accident.
    EXPECT_NE(Crypto::RandomBytes(16), Crypto::RandomBytes(16));
}
