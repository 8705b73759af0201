/*
 * Appends each analytics call to a size-limited file as a timestamped, filtered line of JSON.
 * Record builds the text and Append does the file work, rotating the file when needed. The size is
 * read from disk once and then counted in memory, so the count holds only while this object is the
 * file's sole writer.
 */
#include "platform/analytics/AnalyticsJournal.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/time/WallClock.h"

namespace platform {

namespace fs = std::filesystem;

AnalyticsJournal::AnalyticsJournal(const std::string& dataFolder, const std::string& service, std::uintmax_t maxBytes)
    : maxBytes_(maxBytes) {
    // Both paths stay empty, which is what makes Record return at once.
    if (dataFolder.empty()) return;
    const fs::path folder = fs::path(dataFolder) / "analytics";
    path_ = (folder / (service + ".jsonl")).string();
    previousPath_ = (folder / (service + ".1.jsonl")).string();
}

void AnalyticsJournal::Record(const nlohmann::ordered_json& call) {
    if (path_.empty()) return;
    // Inserted first so that it leads the line; a call with its own "time" member would replace
    // the value but keep this position.
    nlohmann::ordered_json line = {{"time", WallClock::Get().UnixSeconds()}};
    if (call.is_object())
        for (const auto& [key, value] : call.items()) line[key] = value;
    std::string text = AnalyticsCallText(line);
    // Filtering precedes Append, so the size check counts the bytes really written.
    if (const ILogFilter* filter = Log::filter()) text = filter->Filter(text);
    if (!Append(text + "\n") && !failureLogged_) {
        failureLogged_ = true;
        Log::Warning("#Analytics# The local analytics journal " + path_ + " cannot be written; its calls are dropped");
    }
}

bool AnalyticsJournal::Append(const std::string& line) {
    std::error_code error;
    if (!sizeKnown_) {
        fs::create_directories(fs::path(path_).parent_path(), error);
        const auto size = fs::file_size(path_, error);
        size_ = error ? 0 : size;
        sizeKnown_ = true;
    }
    // With a limit of 1048576, a size of 1048000 and a 600-byte line make 1048600 and rotate. An
    // empty file never rotates, so a line longer than the limit is still written whole.
    if (size_ > 0 && size_ + line.size() > maxBytes_) {
        fs::rename(path_, previousPath_, error);
        // The line is dropped but size_ stays, so the next line that would not fit tries the
        // rename again.
        if (error) return false;
        size_ = 0;
    }
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    if (!out || !out.write(line.data(), static_cast<std::streamsize>(line.size())) || !out.flush()) return false;
    size_ += line.size();
    return true;
}

}  // namespace platform
