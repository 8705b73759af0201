/*
 * Passes each line through a level check, an optional filter and then the sinks, using one
 * process-wide state behind a mutex. The capturing sink registers itself for its lifetime and
 * guards its entries with a mutex of its own.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<ILogSink*> sinks;
    LogLevel minimum = LogLevel::Debug;
    const ILogFilter* filter = nullptr;
};

// Built on first use, so logging works even during the initialisation of other statics.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::vector<ILogSink*> sinks;
    const ILogFilter* filter = nullptr;
    {
        // Only the copying happens under the lock. The mutex is not recursive, so a sink or filter
        // that logs or changes the sinks would deadlock if called while it was held.
        std::lock_guard lock(s.mutex);
        if (level < s.minimum) return;
        sinks = s.sinks;
        filter = s.filter;
    }
    // Declared outside the branch because text views this string until the last sink has returned.
    std::string filtered;
    if (filter) {
        filtered = filter->Filter(text);
        text = filtered;
    }
    if (sinks.empty()) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
        return;
    }
    for (auto* sink : sinks) sink->Write(level, text);
}

void Log::AddSink(ILogSink* sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(sink);
}

void Log::RemoveSink(ILogSink* sink) {
    std::lock_guard lock(State().mutex);
    auto& v = State().sinks;
    // Drops every registration of this sink, and does nothing if there is none.
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Log::SetFilter(const ILogFilter* filter) {
    std::lock_guard lock(State().mutex);
    State().filter = filter;
}

const ILogFilter* Log::filter() {
    std::lock_guard lock(State().mutex);
    return State().filter;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

CapturingLogSink::CapturingLogSink() { Log::AddSink(this); }
CapturingLogSink::~CapturingLogSink() { Log::RemoveSink(this); }

void CapturingLogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(text)});
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogEntry> CapturingLogSink::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> CapturingLogSink::Lines(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

// Counts matching lines, not occurrences: "a a" counts once for "a". An empty text matches every
// line of the level.
size_t CapturingLogSink::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    }));
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

void CapturingLogSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace platform
