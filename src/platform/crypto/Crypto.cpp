/*
 * Wraps OpenSSL for digests, key derivation, Base64 and random bytes, and libmcrypt for Rijndael
 * in CBC mode. Text that does not decode and data that does not decrypt come back as nullopt,
 * while an unavailable algorithm or a failed encryption throws. Both Rijndael methods copy their
 * input and hand the copy to RijndaelCbc, which works in place; padding is added before that call
 * when encrypting and checked and removed after it when decrypting.
 */
#include "platform/crypto/Crypto.h"

#include <mcrypt.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace platform {

Bytes Crypto::HmacSha256(std::string_view key, std::string_view data) {
    // Sized for the longest digest OpenSSL can produce, then cut to the length HMAC reports.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), out.data(), &length);
    out.resize(length);
    return out;
}

std::string Crypto::Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("OpenSSL: MD5 is not available");
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first, so 0x3F becomes "3f".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

Bytes Crypto::Pbkdf2HmacSha1(std::string_view passphrase, std::span<const uint8_t> salt, int iterations,
                             size_t length) {
    Bytes key(length);
    if (PKCS5_PBKDF2_HMAC_SHA1(passphrase.data(), static_cast<int>(passphrase.size()), salt.data(),
                               static_cast<int>(salt.size()), iterations, static_cast<int>(length), key.data()) != 1)
        throw std::runtime_error("OpenSSL: PBKDF2 failed");
    return key;
}

std::string Crypto::Base64Encode(std::span<const uint8_t> bytes) {
    // Each started group of three bytes takes four characters, and one more is for the terminating
    // zero that EVP_EncodeBlock writes. Four bytes need 4 * 2 + 1 = 9, and the resize then leaves
    // 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<Bytes> Crypto::Base64Decode(std::string_view text) {
    // Whole groups of four characters of the standard alphabet, '=' only at the end.
    if (text.size() % 4 != 0) return std::nullopt;
    auto isAlphabet = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    };
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '=') {
            // Only the last two positions may hold '='. "QQ==" passes with a padding of 2, "A=BC"
            // fails here, and "AB=C" fails below because a letter follows the padding.
            if (i + 2 < text.size()) return std::nullopt;
            ++padding;
        } else if (padding > 0 || !isAlphabet(c)) {
            return std::nullopt;
        }
    }
    Bytes out(3 * (text.size() / 4) + 1);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // For "QQ==" n is 3 and padding is 2, which leaves the one byte that was encoded.
    out.resize(static_cast<size_t>(n) - padding);  // EVP_DecodeBlock counts the padding as zero bytes
    return out;
}

namespace {

// Runs mcrypt's "rijndael-256" in CBC over whole blocks, in place.
bool RijndaelCbc(std::span<const uint8_t> key, std::span<const uint8_t> iv, Bytes& data, bool encrypt) {
    // The 256 here is the block size in bits, so this is not AES-256, whose blocks are 16 bytes;
    // data from one cannot be read with the other.
    MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
    if (td == MCRYPT_FAILED) throw std::runtime_error("libmcrypt: rijndael-256 in CBC is not available");
    // mcrypt_generic_init takes pointers to non-const data, so it gets copies and the caller's key
    // and vector stay untouched.
    Bytes keyCopy(key.begin(), key.end()), ivCopy(iv.begin(), iv.end());
    bool ok = mcrypt_generic_init(td, keyCopy.data(), static_cast<int>(keyCopy.size()), ivCopy.data()) >= 0;
    if (ok && !data.empty()) {
        int rc = encrypt ? mcrypt_generic(td, data.data(), static_cast<int>(data.size()))
                         : mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
        ok = rc == 0;
    }
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return ok;
}

}  // namespace

std::optional<Bytes> Crypto::Rijndael256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                   std::span<const uint8_t> data) {
    if (key.size() != 32 || iv.size() != kRijndaelBlock) return std::nullopt;
    if (data.empty() || data.size() % kRijndaelBlock != 0) return std::nullopt;
    Bytes plain(data.begin(), data.end());
    if (!RijndaelCbc(key, iv, plain, false)) return std::nullopt;
    // The last byte gives the number of padding bytes, each holding that same number: a final 5
    // requires five bytes of 5. Refusing 0 and anything above a block also keeps the subtraction
    // below from wrapping, since plain holds at least one block.
    uint8_t pad = plain.back();
    if (pad == 0 || pad > kRijndaelBlock) return std::nullopt;
    for (size_t i = plain.size() - pad; i < plain.size(); ++i)
        if (plain[i] != pad) return std::nullopt;
    plain.resize(plain.size() - pad);
    return plain;
}

Bytes Crypto::Rijndael256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                    std::span<const uint8_t> plain) {
    if (key.size() != 32 || iv.size() != kRijndaelBlock)
        throw std::invalid_argument("Rijndael256CbcEncrypt: give a 32-byte key and a 32-byte initialisation vector");
    Bytes data(plain.begin(), plain.end());
    // Between 1 and 32 bytes are added, never none: 30 bytes of input get 2, and 32 get a whole
    // further block. Decryption can therefore rely on the last byte being a count, and empty input
    // still gives one block.
    auto pad = static_cast<uint8_t>(kRijndaelBlock - plain.size() % kRijndaelBlock);
    data.insert(data.end(), pad, pad);
    if (!RijndaelCbc(key, iv, data, true)) throw std::runtime_error("libmcrypt: enciphering failed");
    return data;
}

bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Unequal lengths return at once; for equal lengths the time does not depend on where the
    // contents differ.
    if (a.size() != b.size()) return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

Bytes Crypto::RandomBytes(size_t count) {
    Bytes out(count);
    // A count of zero skips the call and gives an empty buffer. On failure it throws, so the
    // zero-filled buffer is not returned as if it were random.
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("OpenSSL: no secure random bytes");
    return out;
}

}  // namespace platform
