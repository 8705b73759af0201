// The game executable: boots the kernel from content/ and plays the farm game,
// headless. With --seconds N it runs N seconds of game time and prints a
// one-line summary of the game; with --save FILE it plays from that save (the
// starter save when the file does not exist yet) and writes it back at the end.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "GameBoot.h"
#include "HeadlessEconomy.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Log.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

struct Options {
    std::string content = "content";
    double seconds = -1;  // run until stopped
    std::optional<std::string> save;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--content") {
            const char* v = next();
            if (!v) return false;
            o.content = v;
        } else if (a == "--seconds") {
            const char* v = next();
            char* end = nullptr;
            if (!v || (o.seconds = std::strtod(v, &end), *end != '\0') || o.seconds < 0) return false;
        } else if (a == "--save") {
            const char* v = next();
            if (!v || !*v) return false;
            o.save = v;
        } else if (a == "--headless") {
            // The only backend for now.
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::cerr << "usage: orchard [--content DIR] [--headless] [--seconds N] [--save FILE]\n";
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    platform::Engine engine(options.content);
    platform::Localization localization(options.content);
    platform::LocalizationService::Scope useLocalization(localization);
    orchard::GameBoot boot(engine);
    if (!boot.Start()) return 1;
    orchard::HeadlessEconomy economy(engine);
    if (!economy.Start(options.save)) return 1;

    constexpr int kStepsPerSecond = 60;
    if (options.seconds >= 0) {
        // A fixed amount of game time, as fast as it runs.
        engine.Run(options.seconds, kStepsPerSecond);
    } else {
        using clock = std::chrono::steady_clock;
        auto next = clock::now();
        const auto frame = std::chrono::microseconds(1'000'000 / kStepsPerSecond);
        while (!g_stop && !engine.quitRequested()) {
            engine.Step(1.0f / kStepsPerSecond);
            next += frame;
            std::this_thread::sleep_until(next);
        }
    }
    std::cout << economy.Summary() << std::endl;
    const bool saved = !options.save || economy.WriteSave(*options.save);
    engine.Quit();
    platform::Log::Info("orchard: stopped after " + std::to_string(engine.time()) + " s of game time in scene " +
                        engine.ActiveSceneName());
    return saved ? 0 : 1;
}
