#pragma once
// One leveled logger for the whole process. Sinks receive every line; tests
// install a CapturingLogSink to assert on expected errors instead of printing them.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Rewrites every line before any sink sees it (secrets are taken out here).
// Called from any thread that logs.
class ILogFilter {
public:
    virtual ~ILogFilter() = default;
    virtual std::string Filter(std::string_view text) const = 0;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Sinks are not owned. The default sink writes to stderr while no other sink is installed.
    static void AddSink(ILogSink* sink);
    static void RemoveSink(ILogSink* sink);
    // Lines below this level are dropped before reaching any sink.
    static void SetMinimumLevel(LogLevel level);
    // One filter at a time, not owned; null removes it. Remove it before destroying it.
    static void SetFilter(const ILogFilter* filter);
    static const ILogFilter* filter();
};

// Collects lines while alive; the default stderr sink is muted meanwhile.
class CapturingLogSink : public ILogSink {
public:
    CapturingLogSink();
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void Write(LogLevel level, std::string_view text) override;
    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level, std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace platform
