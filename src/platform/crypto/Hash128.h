#pragma once
// A 128-bit hash, written as 32 hexadecimal digits: the version of an asset
// bundle. All zeros means "no hash" (nothing to check against).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Hash128 {
    uint64_t high = 0, low = 0;

    bool operator==(const Hash128&) const = default;
    bool isValid() const { return high != 0 || low != 0; }

    // Exactly 32 hexadecimal digits, in either case; nothing otherwise.
    static std::optional<Hash128> Parse(std::string_view text);
    // 32 lower-case hexadecimal digits.
    std::string ToString() const;
};

}  // namespace platform
