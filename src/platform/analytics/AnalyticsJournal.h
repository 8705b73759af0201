#pragma once
// The file a local analytics service writes what it would send to:
// `<data folder>/analytics/<service>.jsonl`, one JSON object per line, each
// with the Unix time of the call under "time" before the call's own members.
// When a line would take the file over its size limit, the file is first
// renamed to `<service>.1.jsonl` (replacing an older one) and a new one is
// begun, so a journal never holds more than about twice the limit.
//
// Every line passes through the log's filter (platform::Log::SetFilter)
// first, so what the filter keeps out of log lines stays out of these files.
// Without a data folder nothing is written. A failed write is logged once and
// the game goes on.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/analytics/AnalyticsCallSink.h"

namespace platform {

class AnalyticsJournal : public IAnalyticsCallSink {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

    AnalyticsJournal(const std::string& dataFolder, const std::string& service,
                     std::uintmax_t maxBytes = kDefaultMaxBytes);

    void Record(const nlohmann::ordered_json& call) override;

    // Empty without a data folder.
    const std::string& path() const { return path_; }
    const std::string& previousPath() const { return previousPath_; }

private:
    bool Append(const std::string& line);

    std::string path_, previousPath_;
    std::uintmax_t maxBytes_;
    std::uintmax_t size_ = 0;
    bool sizeKnown_ = false;
    bool failureLogged_ = false;
};

}  // namespace platform
