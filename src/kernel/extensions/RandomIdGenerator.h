#pragma once
// Ids of new entities (items, buildings): "ID" + the current Unix time in
// whole seconds + "-" + a random number from 100000 up to 2147483647, as in
// "ID1700000000-48213377". Ids made in the same second differ only in the
// random part, so callers check for collisions.
#include <string>

namespace kernel {

class RandomIdGenerator {
public:
    // From the wall clock and the random source of the platform.
    static std::string GenerateNewId();
};

}  // namespace kernel
