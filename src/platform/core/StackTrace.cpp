/*
 * Captures at most 64 frames of the calling thread and joins their descriptions with newlines.
 */
#include "platform/core/StackTrace.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string CurrentStackTrace() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    // backtrace_symbols allocates one block for the whole array, so a single free releases it; on
    // null each frame becomes "?".
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i) {
        if (!text.empty()) text += '\n';
        text += symbols ? symbols.get()[i] : "?";
    }
    return text;
}

}  // namespace platform
