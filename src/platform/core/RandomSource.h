#pragma once
// Randomness for the game: whole numbers in a range and values from 0 to 1.
// Everything random goes through RandomSource::Get(); a SeededRandomSource
// repeats its sequence for the same seed, a ScriptedRandomSource answers from
// a list, for tests.
#include <cstdint>
#include <deque>
#include <random>

#include "platform/core/Ambient.h"

namespace platform {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // From minInclusive up to maxExclusive; minInclusive when the range is empty.
    virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
    // From 0 inclusive to 1 exclusive.
    virtual double Value() = 0;
};

class SeededRandomSource : public IRandomSource {
public:
    explicit SeededRandomSource(uint64_t seed) : engine_(seed) {}
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
    double Value() override;

private:
    std::mt19937_64 engine_;
};

// Answers Range with the queued integers (clamped into the asked range) and
// Value with the queued doubles; an empty queue answers the low end.
class ScriptedRandomSource : public IRandomSource {
public:
    void QueueRange(int32_t value) { ranges_.push_back(value); }
    void QueueValue(double value) { values_.push_back(value); }
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
    double Value() override;

private:
    std::deque<int32_t> ranges_;
    std::deque<double> values_;
};

using RandomSource = Ambient<IRandomSource>;
template <>
IRandomSource& Ambient<IRandomSource>::DefaultInstance();

}  // namespace platform
