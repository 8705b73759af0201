#pragma once
// What every fuzz target defines: one input in, no crash, no sanitizer report,
// whatever the bytes. Built as a libFuzzer program with clang, or with
// StandaloneDriver.cpp, which runs the files it is given (the seeds in CI).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Keeps the log quiet while it lives (any sink mutes the default one on stderr):
// the targets log every refusal, and printing them would only slow the search.
struct QuietLog : platform::ILogSink {
    QuietLog() { platform::Log::AddSink(this); }
    ~QuietLog() override { platform::Log::RemoveSink(this); }
    void Write(platform::LogLevel, std::string_view) override {}
};

// The packaged content the targets read their game data from.
inline std::string ContentRoot() { return ORCHARD_CONTENT_DIR; }

}  // namespace fuzz
