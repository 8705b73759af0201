#pragma once
// Times a way of reading a text against a plain nlohmann::json::parse of the
// same bytes, both in each iteration, in the order the benchmark's argument
// gives (0: the plain parse first, 1: the reading first), so that neither
// always finds the other's caches warm. The iteration time is the reading's;
// "x_plain_parse" is its total time over the plain parse's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

namespace bench {

template <typename Read>
void VersusPlainParse(benchmark::State& state, const std::string& text, Read&& read) {
    using Clock = std::chrono::steady_clock;
    const bool readFirst = state.range(0) == 1;
    double reading = 0, parsing = 0;
    auto parse = [&] {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
        parsing += std::chrono::duration<double>(Clock::now() - t0).count();
    };
    for (auto _ : state) {
        if (!readFirst) parse();
        const auto t0 = Clock::now();
        if (!read()) {
            state.SkipWithError("the text does not read");
            return;
        }
        const double r = std::chrono::duration<double>(Clock::now() - t0).count();
        reading += r;
        state.SetIterationTime(r);
        if (readFirst) parse();
    }
    state.counters["x_plain_parse"] = parsing > 0 ? reading / parsing : 0;
    state.counters["plain_parse_ms"] = 1000 * parsing / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(readFirst ? "read first" : "plain parse first");
}

}  // namespace bench
