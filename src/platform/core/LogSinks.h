#pragma once
// Where the log goes in a running program: the console, from a level up, and
// a log file that keeps every line with its time and rotates by size.
//
//   platform::ConsoleLogSink console(stderr, verbose ? LogLevel::Debug : LogLevel::Notice);
//   platform::RotatingFileLogSink file(dataDir + "/logs/orchard.log");
//   if (!file.Open(&why)) ...
//   Log::AddSink(&console);
//   Log::AddSink(&file);
//
// Console lines are the text alone for a notice and "[level] text" for the
// other levels; file lines are "YYYY-MM-DD HH:MM:SS.mmm [level] text" (UTC).
// The file rotates once it passes its size: orchard.log becomes orchard.log.1,
// .1 becomes .2 and so on, the oldest beyond `keep` is removed.
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/core/Log.h"

namespace platform {

class ConsoleLogSink : public ILogSink {
public:
    ConsoleLogSink(std::FILE* out, LogLevel minimum) : out_(out), minimum_(minimum) {}
    void Write(LogLevel level, std::string_view text) override;
    LogLevel minimum() const { return minimum_; }

private:
    std::FILE* out_;
    LogLevel minimum_;
    std::mutex mutex_;
};

class RotatingFileLogSink : public ILogSink {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;
    static constexpr int kDefaultKeep = 3;

    explicit RotatingFileLogSink(std::string path, std::uintmax_t maxBytes = kDefaultMaxBytes, int keep = kDefaultKeep);
    ~RotatingFileLogSink() override;
    RotatingFileLogSink(const RotatingFileLogSink&) = delete;
    RotatingFileLogSink& operator=(const RotatingFileLogSink&) = delete;

    // Makes the file's folder and opens the file to append; false with the
    // reason when it cannot. A file already past its size is rotated first.
    bool Open(std::string* error = nullptr);
    void Write(LogLevel level, std::string_view text) override;
    const std::string& path() const { return path_; }

private:
    void RotateLocked();
    bool OpenLocked(std::string* error);

    std::string path_;
    std::uintmax_t maxBytes_;
    int keep_;
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::uintmax_t size_ = 0;
};

}  // namespace platform
