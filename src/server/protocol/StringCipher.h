#pragma once
// The form in which the signing secret is stored: Base64 of a 32-byte salt, a
// 32-byte initialisation vector and the text enciphered with Rijndael (256-bit
// block, CBC, PKCS#7) under a key derived from a passphrase with
// PBKDF2-HMAC-SHA1 (1000 iterations, 32 bytes).
#include <optional>
#include <string>
#include <string_view>

namespace server {

class StringCipher {
public:
    static constexpr int kIterations = 1000;
    static constexpr size_t kSaltSize = 32;
    static constexpr size_t kIvSize = 32;
    static constexpr size_t kKeySize = 32;

    // The plain text, or null (with the reason in `error`) when the text is not
    // Base64, too short, not deciphered by the passphrase, or not UTF-8.
    static std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view passphrase,
                                              std::string* error = nullptr);
    // The stored form of a text, with a fresh random salt and vector.
    static std::string Encrypt(std::string_view plainText, std::string_view passphrase);
};

}  // namespace server
