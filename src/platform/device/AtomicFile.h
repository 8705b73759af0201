#pragma once
// Whole-file text reads and writes for the data folder. A write goes to a
// temporary file beside the target ("<target>.tmp"), is flushed to the disk
// and renamed over the target, and the folder itself is then synced so the
// rename survives a power cut: a crash at any point leaves the old file or
// the new one whole. The temporary file of a write that was killed is
// removed at the next start (RemoveLeftovers).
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

    static constexpr const char* kTempSuffix = ".tmp";
    // Removes the temporary files unfinished writes left in the folder (not
    // below it), logging each; the number removed.
    static int RemoveLeftovers(const std::string& folder);
    // How many times the writes of this process synced a file or a folder to
    // the disk (two a write), for the tests and benchmarks that count them.
    static long long SyncCount();
};

}  // namespace platform
