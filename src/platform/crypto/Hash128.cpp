/*
 * Converts between 32 hexadecimal digits and two 64-bit halves, most significant digit first, so
 * ToString gives back in lower case whatever Parse accepted.
 */
#include "platform/crypto/Hash128.h"

namespace platform {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    Hash128 h;
    for (size_t i = 0; i < 32; ++i) {
        int d = HexDigit(text[i]);
        if (d < 0) return std::nullopt;
        uint64_t& half = i < 16 ? h.high : h.low;
        // Sixteen shifts of four bits fill a half exactly; a text starting "1f" makes high 0x1,
        // then 0x1f.
        half = (half << 4) | static_cast<uint64_t>(d);
    }
    return h;
}

std::string Hash128::ToString() const {
    static const char* digits = "0123456789abcdef";
    std::string out(32, '0');
    for (size_t i = 0; i < 32; ++i) {
        uint64_t half = i < 16 ? high : low;
        // Digit 0 of a half takes shift 60, digit 15 shift 0.
        int shift = static_cast<int>(15 - (i % 16)) * 4;
        out[i] = digits[(half >> shift) & 0xF];
    }
    return out;
}

}  // namespace platform
