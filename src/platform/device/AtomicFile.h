#pragma once
// Whole-file text reads and writes for the data folder. A write goes to a
// temporary file beside the target, is flushed to the disk and then renamed
// over the target, so a crash in the middle leaves the old file whole.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
public:
    // Creates the folders on the way. False (with a logged error) when the
    // text could not be written; the old file is then left as it was.
    static bool WriteText(const std::string& path, std::string_view text);
    // The whole file, or none when it cannot be read.
    static std::optional<std::string> ReadText(const std::string& path);
};

}  // namespace platform
