/*
 * Enciphers and deciphers a text under a passphrase. Encrypt joins salt, vector and cipher text in
 * that order, and Decrypt cuts them apart at the same fixed offsets, so a change to either must be
 * matched in the other and makes texts already stored unreadable.
 */
#include "server/protocol/StringCipher.h"

#include <span>

#include "platform/crypto/Crypto.h"

namespace server {
namespace {

bool IsUtf8(const platform::Bytes& b) {
    size_t i = 0;
    while (i < b.size()) {
        uint8_t c = b[i];
        // The lead byte gives the number of continuation bytes: 0xC3 >> 5 is 6, so one follows.
        // The value 4 marks a byte that cannot start a character, such as 0x80.
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        if (extra > 3 || i + extra >= b.size()) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((b[i + k] & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

std::optional<std::string> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> StringCipher::Decrypt(std::string_view cipherText, std::string_view passphrase,
                                                 std::string* error) {
    using platform::Crypto;
    auto bytes = Crypto::Base64Decode(cipherText);
    if (!bytes) return Fail(error, "not Base64");
    // With 64 bytes or fewer there is no cipher text after the salt and vector.
    if (bytes->size() <= kSaltSize + kIvSize) return Fail(error, "too short");
    std::span<const uint8_t> all(*bytes);
    auto salt = all.subspan(0, kSaltSize);
    auto iv = all.subspan(kSaltSize, kIvSize);
    auto data = all.subspan(kSaltSize + kIvSize);
    auto key = Crypto::Pbkdf2HmacSha1(passphrase, salt, kIterations, kKeySize);
    auto plain = Crypto::Rijndael256CbcDecrypt(key, iv, data);
    if (!plain) return Fail(error, "wrong passphrase or damaged text");
    // A wrong key can leave valid padding by chance, so the result is also checked as text.
    if (!IsUtf8(*plain)) return Fail(error, "wrong passphrase (the result is not text)");
    return std::string(plain->begin(), plain->end());
}

std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passphrase) {
    using platform::Crypto;
    platform::Bytes salt = Crypto::RandomBytes(kSaltSize);
    platform::Bytes iv = Crypto::RandomBytes(kIvSize);
    auto key = Crypto::Pbkdf2HmacSha1(passphrase, salt, kIterations, kKeySize);
    platform::Bytes out = salt;
    out.insert(out.end(), iv.begin(), iv.end());
    platform::Bytes cipher = Crypto::Rijndael256CbcEncrypt(key, iv, Crypto::ToBytes(plainText));
    out.insert(out.end(), cipher.begin(), cipher.end());
    return Crypto::Base64Encode(out);
}

}  // namespace server
