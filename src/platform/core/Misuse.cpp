/*
 * Sends the message to the log before abort can end the process; when kMisuseStops is false the
 * call returns to its caller.
 */
#include "platform/core/Misuse.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace platform {

void Misuse(std::string_view what) {
    const std::string line = "Misuse: " + std::string(what);
    Log::Error(line);
    if constexpr (kMisuseStops) {
        std::fprintf(stderr, "%s\n(this build stops on a misuse; release builds log it and go on)\n", line.c_str());
        std::fflush(stderr);
        std::abort();
    }
}

}  // namespace platform
