#pragma once
#include <cstdint>

namespace kernel {

// The current time as whole seconds (in the game: server time from the server clock).
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    virtual int32_t Time() const = 0;
};

}  // namespace kernel
