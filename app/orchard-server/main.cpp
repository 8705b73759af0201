// orchard-server: the local game server. `orchard-server --help` lists the
// flags:
//
// --port N      the loopback port; 0 (the default) picks a free one
// --db FILE     the SQLite database; ":memory:" (the default) keeps nothing
// --content DIR the game content (settings, game-data bundles)
// --control     the fault-switch endpoints, for tests (see server/README.md)
// --store-test-mode  the store's test products are granted without a receipt
//
// A game data file it cannot serve (a member of the wrong type) stops it at
// start, with a message naming the member (exit status 1). A bad command line
// exits 2, naming the flag.
//
// The signing secret is ORCHARD_SIGNING_SECRET, or else the one of
// <content>/settings/CoreServerSettings.json. The sandbox store's receipt key
// is ORCHARD_STORE_RECEIPT_KEY, or else the "receiptKey" of
// <content>/settings/SandboxStoreSettings.json; without one no receipt
// verifies. Once it accepts connections it prints "listening on
// 127.0.0.1:PORT"; it stops on SIGTERM or SIGINT.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "GameServer.h"
#include "platform/assets/Content.h"
#include "platform/core/CommandLine.h"
#include "platform/text/JsonText.h"
#include "server/protocol/RequestSigning.h"

int main(int argc, char** argv) {
    localserver::ServerOptions options;
    options.contentRoot = ORCHARD_DEFAULT_CONTENT;
    using platform::CommandLine;
    CommandLine line("orchard-server", "serves the game's calls on 127.0.0.1 from a SQLite database");
    line.Value("--port", "N", "the loopback port to listen on; 0 picks a free one (default: 0)",
               CommandLine::Integer(options.port, 0, 65535))
        .Value("--db", "FILE", "the SQLite database; :memory: keeps nothing (default: :memory:)",
               CommandLine::Text(options.database))
        .Value("--content", "DIR", "the game content: settings and game-data bundles (default: " +
                                       options.contentRoot + ")",
               CommandLine::Text(options.contentRoot))
        .Switch("--control", "the fault-switch endpoints, for tests", [&] { options.control = true; })
        .Switch("--store-test-mode", "the store's test products are granted without a receipt",
                [&] { options.store.testMode = true; });
    switch (line.Parse(argc, argv)) {
        case CommandLine::Outcome::Help:
            std::fputs(line.Help().c_str(), stdout);
            return 0;
        case CommandLine::Outcome::Error:
            std::fprintf(stderr, "orchard-server: %s (orchard-server --help lists every flag)\n", line.error().c_str());
            return 2;
        case CommandLine::Outcome::Run:
            break;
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
    if (const char* key = std::getenv("ORCHARD_STORE_RECEIPT_KEY"); key && *key) {
        options.store.receiptKey = key;
    } else if (auto store = platform::Content::ReadSettings(options.contentRoot, "SandboxStoreSettings")) {
        if (auto it = store->find("receiptKey"); it != store->end() && it->is_string())
            options.store.receiptKey = it->get<std::string>();
    }
    if (options.store.receiptKey.empty())
        std::fprintf(stderr, "orchard-server: no sandbox receipt key; store receipts will not verify\n");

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
