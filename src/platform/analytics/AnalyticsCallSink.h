#pragma once
// Where the device's local analytics services put the calls the game makes
// on them: one JSON object per call, the operation under "call" and its
// arguments after it, as the outside service would receive them.
//
// AnalyticsJournal (AnalyticsJournal.h) appends them to a file in the data
// folder; RecordingAnalyticsCalls keeps them for a test's assertions, which
// makes any local service a recording fake of its outside service:
//
//   auto calls = std::make_shared<platform::RecordingAnalyticsCalls>();
//   platform::LocalAttributionService attribution(calls);
//   ...
//   calls->Named("TrackEvent");   // the TrackEvent calls, as JSON texts
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {

class IAnalyticsCallSink {
public:
    virtual ~IAnalyticsCallSink() = default;
    virtual void Record(const nlohmann::ordered_json& call) = 0;
};

// Keeps every call as its JSON text, in order.
class RecordingAnalyticsCalls : public IAnalyticsCallSink {
public:
    void Record(const nlohmann::ordered_json& call) override;
    // The texts of the calls of that operation, in order.
    std::vector<std::string> Named(const std::string& operation) const;

    std::vector<std::string> lines;
};

// A call's JSON text on one line; text that is not valid UTF-8 is replaced, never an error.
std::string AnalyticsCallText(const nlohmann::ordered_json& call);
// A single-precision value as a JSON number with the value's shortest
// decimal digits (4.99f is written 4.99, not 4.989999771118164).
double AnalyticsJsonNumber(float value);

}  // namespace platform
