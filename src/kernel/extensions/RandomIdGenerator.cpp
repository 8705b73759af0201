/*
 * Joins a clock reading and a random number into one text, keeping no record of the ids it has
 * already given.
 */
#include "kernel/extensions/RandomIdGenerator.h"

#include "platform/core/RandomSource.h"
#include "platform/time/WallClock.h"

namespace kernel {

std::string RandomIdGenerator::GenerateNewId() {
    const int64_t seconds = platform::WallClock::Get().UnixSeconds();
    const int32_t random = platform::RandomSource::Get().Range(100000, 2147483647);
    return "ID" + std::to_string(seconds) + "-" + std::to_string(random);
}

}  // namespace kernel
