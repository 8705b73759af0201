/*
 * Computes CRC-32 a byte at a time through a table built at compile time.
 */
#include "platform/crypto/Crc32.h"

#include <array>

namespace platform {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto kTable = MakeTable();

}  // namespace

uint32_t Crc32(std::string_view data, uint32_t crc) {
    // Undoes the inversion made on return, so an earlier result can be continued; a crc of 0
    // starts from all ones.
    crc = ~crc;
    for (unsigned char byte : data) crc = kTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace platform
