/*
 * Writes log lines to a console stream and to a file that moves through numbered copies as it
 * grows. Each sink holds its own mutex for the length of a Write, so lines from several threads do
 * not mix within it. The file sink needs a successful Open first: while file_ is null, Write drops
 * its lines. RotateLocked and OpenLocked take no lock themselves and rely on their caller holding
 * the mutex.
 */
#include "platform/core/LogSinks.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace platform {
namespace {

// "YYYY-MM-DD HH:MM:SS.mmm", UTC.
std::string TimeStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &utc);
    char fraction[16];  // room for any int: the optimiser cannot see that millis < 1000
    // The fraction is padded to three digits: 7 ms gives ".007", so stamps keep one width and sort
    // as text.
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(millis));
    return std::string(date) + fraction;
}

}  // namespace

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
    if (level < minimum_) return;
    std::lock_guard lock(mutex_);
    if (level == LogLevel::Notice)
        std::fprintf(out_, "%.*s\n", static_cast<int>(text.size()), text.data());
    else
        std::fprintf(out_, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    std::fflush(out_);
}

RotatingFileLogSink::RotatingFileLogSink(std::string path, std::uintmax_t maxBytes, int keep)
    : path_(std::move(path)), maxBytes_(maxBytes), keep_(keep < 1 ? 1 : keep) {}

RotatingFileLogSink::~RotatingFileLogSink() {
    if (file_) std::fclose(file_);
}

bool RotatingFileLogSink::Open(std::string* error) {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    const std::filesystem::path path(path_);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        if (error) *error = "cannot make " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    // On a first run the file does not exist, so file_size sets ec and the rotation is skipped;
    // OpenLocked then creates the file.
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size >= maxBytes_) RotateLocked();
    return OpenLocked(error);
}

bool RotatingFileLogSink::OpenLocked(std::string* error) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
        if (error) *error = "cannot write " + path_ + ": " + std::strerror(errno);
        return false;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path_, ec);
    // Append mode continues an existing file, so the count starts from its present length, not
    // from zero.
    size_ = ec ? 0 : size;
    return true;
}

void RotatingFileLogSink::RotateLocked() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    std::error_code ec;
    auto numbered = [this](int n) { return path_ + "." + std::to_string(n); };
    std::filesystem::remove(numbered(keep_), ec);
    // Runs from the highest number down so that no rename overwrites a copy still to be moved.
    // With keep_ at 3, .3 is removed, .2 becomes .3, .1 becomes .2, and the live file becomes .1.
    // Gaps in the numbering only set ec, which is ignored.
    for (int n = keep_ - 1; n >= 1; --n) std::filesystem::rename(numbered(n), numbered(n + 1), ec);
    std::filesystem::rename(path_, numbered(1), ec);
    size_ = 0;
}

void RotatingFileLogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    const std::string line =
        TimeStamp() + " [" + LogLevelName(level) + "] " + std::string(text) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) return;
    std::fflush(file_);
    size_ += line.size();
    // Checked after the write, so the line that reaches the limit stays whole in the old file.
    if (size_ >= maxBytes_) {
        RotateLocked();
        OpenLocked(nullptr);
    }
}

}  // namespace platform
