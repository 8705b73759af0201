#pragma once
// CRC-32 (the reflected 0xEDB88320 polynomial of zip and PNG), over one
// buffer or continued over several.
#include <cstdint>
#include <string_view>

namespace platform {

// Continues `crc` (0 to start) over `data`.
uint32_t Crc32(std::string_view data, uint32_t crc = 0);

}  // namespace platform
