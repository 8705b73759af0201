#pragma once
// Whole-file helpers for the save folder. Every write replaces the file
// atomically (platform::AtomicFile: a temporary file beside it, flushed and
// renamed over it), so a crash leaves the old file or the new one whole and
// never a truncated save; the folder is made on the way.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvanta {

class IOUtil {
public:
    static bool ExistsFile(const std::string& path);
    // False (with a logged error) when the file could not be written; the old one is then kept.
    static bool SaveToFile(const std::string& path, std::string_view text);
    static bool SaveToFile(const std::string& path, const std::vector<uint8_t>& bytes);
    // The whole file, or none when it does not exist or cannot be read.
    static std::optional<std::string> LoadStringFromFile(const std::string& path);
    static std::optional<std::vector<uint8_t>> LoadBytesFromFile(const std::string& path);
    // True when a file was there and is gone.
    static bool RemoveFile(const std::string& path);
    // The paths of the files, and of the folders, right inside a folder (not
    // below it), sorted; empty for a folder that is not there.
    static std::vector<std::string> ListFiles(const std::string& folder);
    static std::vector<std::string> ListFolders(const std::string& folder);
};

}  // namespace quorvanta
