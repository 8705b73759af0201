#pragma once
// A small query of the iOS build: the major version of the operating system,
// the number that begins its description once "iPhone OS " is taken out (so
// "iPhone OS 16.2" gives 16); -1 when it does not begin with a digit (any
// other system). Nothing in the game reads it.
#include <string>

namespace quorvanta {

class iOSUtil {
public:
    // The device's operating system.
    static float iOSVersion();
    // The same for a given description of the operating system.
    static float iOSVersion(std::string operatingSystem);
};

}  // namespace quorvanta
