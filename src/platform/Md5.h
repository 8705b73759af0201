#pragma once
// MD5 digests, for checksums of downloaded and cached data.
#include <string>
#include <string_view>

namespace platform {

// Lower-case hexadecimal MD5 of the bytes: 32 characters.
std::string Md5Hex(std::string_view bytes);

}  // namespace platform
