/*
 * Hashes a byte range with OpenSSL in one call and spells the digest as hexadecimal text; a digest
 * that cannot be computed throws, so no caller sees a partial result.
 */
#include "platform/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace platform {

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("Md5Hex: the crypto library refused to compute MD5");
    static constexpr char kHex[] = "0123456789abcdef";
    // Two characters per byte: MD5's 16 bytes give 32, and a byte 0x3f becomes '3' then 'f'.
    std::string out(length * 2, '0');
    for (unsigned int i = 0; i < length; ++i) {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 0x0f];
    }
    return out;
}

}  // namespace platform
