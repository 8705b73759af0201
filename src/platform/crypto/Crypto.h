#pragma once
// The cryptographic primitives the game needs: MD5 for request signatures and
// data checksums; PBKDF2-HMAC-SHA1, Base64 and Rijndael with a 256-bit block
// (CBC, PKCS#7 padding) for the enciphered signing secret; and a comparison in
// constant time for signature checks; HMAC-SHA256 for store receipts.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<uint8_t>;

class Crypto {
public:
    // Lowercase hexadecimal MD5 digest of the bytes: 32 characters.
    static std::string Md5Hex(std::string_view bytes);

    static Bytes Pbkdf2HmacSha1(std::string_view passphrase, std::span<const uint8_t> salt, int iterations,
                                size_t length);

    // Standard alphabet with '=' padding. Decoding answers null for text that is not Base64.
    static std::string Base64Encode(std::span<const uint8_t> bytes);
    static std::optional<Bytes> Base64Decode(std::string_view text);

    // Rijndael with a 32-byte block and a 32-byte key, CBC with a 32-byte
    // initialisation vector. Decrypting answers null when the key or vector has
    // the wrong size, the data is not whole blocks, or the padding is not PKCS#7.
    static constexpr size_t kRijndaelBlock = 32;
    static std::optional<Bytes> Rijndael256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                      std::span<const uint8_t> data);
    // Throws std::invalid_argument when the key or vector has the wrong size.
    static Bytes Rijndael256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                       std::span<const uint8_t> plain);

    // HMAC-SHA256 of the data under the key: 32 bytes (the sandbox store's receipt signatures).
    static Bytes HmacSha256(std::string_view key, std::string_view data);

    // Equal texts; the time taken depends on the lengths only.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);

    // Bytes from the operating system's secure random source.
    static Bytes RandomBytes(size_t count);

    static Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
};

}  // namespace platform
