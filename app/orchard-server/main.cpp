// orchard-server: the local game server.
//
//   orchard-server [--port N] [--db FILE] [--content DIR] [--control]
//
// --port N      the loopback port; 0 (the default) picks a free one
// --db FILE     the SQLite database; ":memory:" (the default) keeps nothing
// --content DIR the game content (settings, game-data bundles)
// --control     the fault-switch endpoints, for tests (see server/README.md)
//
// A game data file it cannot serve (a member of the wrong type) stops it at
// start, with a message naming the member (exit status 1).
//
// The signing secret is ORCHARD_SIGNING_SECRET, or else the one of
// <content>/settings/CoreServerSettings.json. Once it accepts connections it
// prints "listening on 127.0.0.1:PORT"; it stops on SIGTERM or SIGINT.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "GameServer.h"
#include "platform/assets/Content.h"
#include "platform/text/JsonText.h"
#include "server/protocol/RequestSigning.h"

namespace {

int Usage(const char* problem) {
    std::fprintf(stderr, "orchard-server: %s\nusage: orchard-server [--port N] [--db FILE] [--content DIR] [--control]\n",
                 problem);
    return 2;
}

bool ParsePort(const char* text, int& port) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, port);
    return ec == std::errc() && p == end && port >= 0 && port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
    localserver::ServerOptions options;
    options.contentRoot = ORCHARD_DEFAULT_CONTENT;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            if (!ParsePort(argv[++i], options.port)) return Usage("--port wants a number from 0 to 65535");
        } else if (arg == "--db" && hasValue) {
            options.database = argv[++i];
        } else if (arg == "--content" && hasValue) {
            options.contentRoot = argv[++i];
        } else if (arg == "--control") {
            options.control = true;
        } else {
            return Usage(("unknown or incomplete argument " + arg).c_str());
        }
    }

    // Every JSON text it reads or writes nests at most as deep as the kernel settings allow.
    if (auto kernelJson = platform::Content::ReadSettings(options.contentRoot, "KernelSettings"))
        if (auto depth = platform::JsonText::ReadMaxDepth(*kernelJson)) platform::JsonText::SetMaxDepth(*depth);
    std::string problem;
    options.secret = server::LoadSigningSecret(options.contentRoot, &problem);
    if (options.secret.empty()) {
        std::fprintf(stderr, "orchard-server: %s\n", problem.c_str());
        return 2;
    }

    // The signals wait for the main thread; every other thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    localserver::GameServer gameServer(options);
    std::string error;
    if (!gameServer.Start(&error)) {
        std::fprintf(stderr, "orchard-server: %s\n", error.c_str());
        return 1;
    }
    std::atomic<bool> stopping = false;
    std::thread serving([&] {
        gameServer.Run();
        if (!stopping) kill(getpid(), SIGTERM);  // serving ended by itself: let the main thread finish
    });
    while (!gameServer.serving() && !gameServer.ended()) std::this_thread::yield();
    std::printf("listening on 127.0.0.1:%d\n", gameServer.port());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    stopping = true;
    gameServer.Stop();
    serving.join();
    std::fprintf(stderr, "orchard-server: stopped (%s)\n", received == SIGINT ? "SIGINT" : "SIGTERM");
    return 0;
}
