/*
 * Draws numbers from a seeded 64-bit engine or from queued values, and supplies the default
 * source, seeded once from std::random_device.
 */
#include "platform/core/RandomSource.h"

#include <algorithm>

namespace platform {

int32_t SeededRandomSource::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Unsigned span so that the full 32-bit range fits; rejection keeps it uniform.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // The largest multiple of span that UINT64_MAX holds; draws from there up are repeated, since
    // they would favour low remainders. For a span of 10 the six values ending in 610 to 615 are
    // redrawn.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw;
    do draw = engine_();
    while (draw >= limit);
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

double SeededRandomSource::Value() {
    // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 -
    // 2^-53.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

int32_t ScriptedRandomSource::Range(int32_t minInclusive, int32_t maxExclusive) {
    // An empty range returns before the queue is touched, so it uses up no queued number.
    if (maxExclusive <= minInclusive || ranges_.empty()) return minInclusive;
    const int32_t v = ranges_.front();
    ranges_.pop_front();
    return std::clamp(v, minInclusive, maxExclusive - 1);
}

double ScriptedRandomSource::Value() {
    if (values_.empty()) return 0.0;
    const double v = values_.front();
    values_.pop_front();
    return std::clamp(v, 0.0, 0.9999999999999999);
}

template <>
IRandomSource& Ambient<IRandomSource>::DefaultInstance() {
    static SeededRandomSource source(std::random_device{}());
    return source;
}

}  // namespace platform
