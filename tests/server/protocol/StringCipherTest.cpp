/*
 * Checks that enciphered text can be read back with its passphrase, that the stored layout stays
 * fixed, and that bad input gives an error instead of a text. One test builds the stored form from
 * the crypto primitives without calling Encrypt, so a change made to both directions at once would
 * still be noticed.
 */
#include "server/protocol/StringCipher.h"

#include <gtest/gtest.h>

#include "platform/crypto/Crypto.h"

using namespace server;
using platform::Crypto;

namespace {
constexpr const char* kPassphrase = "Ab5iUd5hEq7yQl8sUb5h";
}

TEST(StringCipherTest, DecryptsWhatWasEnciphered) {
    // The lengths matter for padding: the third text fills a 32-byte block exactly, and the last
    // one has characters of two bytes.
    for (std::string plain : {"s3cr3t", "x", "exactly thirty-two bytes of text", "\xC3\xA9t\xC3\xA9 unicode"}) {
        std::string stored = StringCipher::Encrypt(plain, kPassphrase);
        EXPECT_NE(stored, StringCipher::Encrypt(plain, kPassphrase));  // fresh salt and vector each time
        auto back = StringCipher::Decrypt(stored, kPassphrase);
        ASSERT_TRUE(back) << plain;
        EXPECT_EQ(*back, plain);
    }
}

TEST(StringCipherTest, TheStoredFormIsSaltThenVectorThenTheCipherText) {
    // Built by hand from the primitives: the layout the settings asset is written in.
    platform::Bytes salt(32, 0x11), iv(32, 0x22);
    // The 1000 rounds and the 32-byte key have to match what Decrypt derives, or the text would
    // not come back.
    auto key = Crypto::Pbkdf2HmacSha1(kPassphrase, salt, 1000, 32);
    // Bytes 0 to 31 are the salt, 32 to 63 the vector, and the cipher text starts at 64.
    platform::Bytes stored = salt;
    stored.insert(stored.end(), iv.begin(), iv.end());
    auto cipher = Crypto::Rijndael256CbcEncrypt(key, iv, Crypto::ToBytes("the secret"));
    stored.insert(stored.end(), cipher.begin(), cipher.end());
    auto back = StringCipher::Decrypt(Crypto::Base64Encode(stored), kPassphrase);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, "the secret");
}

TEST(StringCipherTest, ReportsWhyATextCannotBeDeciphered) {
    std::string stored = StringCipher::Encrypt("s3cr3t", kPassphrase);
    struct Case {
        std::string text, passphrase, error;
    };
    // 64 bytes hold the salt and the vector but no cipher text. Cutting four Base64 characters
    // removes three bytes, so the text still decodes but the cipher text no longer fills its
    // block.
    const Case cases[] = {
        {"not base64!", kPassphrase, "not Base64"},
        {Crypto::Base64Encode(platform::Bytes(64, 1)), kPassphrase, "too short"},
        {stored.substr(0, stored.size() - 4), kPassphrase, "wrong passphrase or damaged text"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(StringCipher::Decrypt(c.text, c.passphrase, &error));
        EXPECT_EQ(error, c.error) << c.text;
    }
    // A wrong passphrase gives bad padding or bytes that are not text, never the secret.
    for (std::string wrong : {"Ab2eIo9dIg4xNu0mBs5h", "", "another passphrase 1"}) {
        auto result = StringCipher::Decrypt(stored, wrong);
        // A wrong key can produce valid padding by chance, so a different text is accepted as well
        // as no result.
        EXPECT_TRUE(!result || *result != "s3cr3t");
    }
}
