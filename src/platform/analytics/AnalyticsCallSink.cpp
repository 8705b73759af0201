/*
 * Turns analytics calls into single-line JSON text and keeps them in memory for lookup by
 * operation. Recording stores only the text, so a lookup parses each stored line again and returns
 * the matching ones unchanged.
 */
#include "platform/analytics/AnalyticsCallSink.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace platform {

void RecordingAnalyticsCalls::Record(const nlohmann::ordered_json& call) { lines.push_back(AnalyticsCallText(call)); }

std::vector<std::string> RecordingAnalyticsCalls::Named(const std::string& operation) const {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        // With exceptions off, a line that is not JSON parses to a discarded value, which is no
        // object and is skipped.
        auto call = nlohmann::ordered_json::parse(line, nullptr, false);
        if (call.is_object() && call.value("call", std::string()) == operation) out.push_back(line);
    }
    return out;
}

std::string AnalyticsCallText(const nlohmann::ordered_json& call) {
    return call.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

double AnalyticsJsonNumber(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);  // written as null
    char digits[32];
    // to_chars gives the shortest digits that read back as the same float: 0.1f becomes "0.1",
    // where a plain cast would print 0.10000000149011612. One byte is held back for the terminator
    // strtod needs.
    auto [end, error] = std::to_chars(digits, digits + sizeof digits - 1, value);
    if (error != std::errc()) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(digits, nullptr);
}

}  // namespace platform
