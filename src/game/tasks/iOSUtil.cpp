/*
 * Reads a leading major version out of a system description, which the parameterless overload
 * builds from uname.
 */
#include "game/tasks/iOSUtil.h"

#include <sys/utsname.h>

#include <cctype>

namespace quorvanta {

float iOSUtil::iOSVersion() {
    struct utsname info {};
    // A failed uname gives an empty description, hence -1.
    return iOSVersion(uname(&info) == 0 ? std::string(info.sysname) + " " + info.release : std::string());
}

float iOSUtil::iOSVersion(std::string operatingSystem) {
    static const std::string kPrefix = "iPhone OS ";
    for (size_t at = operatingSystem.find(kPrefix); at != std::string::npos; at = operatingSystem.find(kPrefix))
        operatingSystem.erase(at, kPrefix.size());
    // The whole leading number: one digit alone would read iOS 16 as 1.
    float major = 0;
    size_t digits = 0;
    // Stops after four digits, so "12345" gives 1234; the cast keeps negative char values out of
    // isdigit, where they are undefined.
    while (digits < operatingSystem.size() && digits < 4 &&
           std::isdigit(static_cast<unsigned char>(operatingSystem[digits])))
        major = major * 10 + static_cast<float>(operatingSystem[digits++] - '0');
    return digits == 0 ? -1 : major;
}

}  // namespace quorvanta
