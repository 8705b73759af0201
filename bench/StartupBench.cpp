// A headless start of the shipped game to the farm, as `orchard` makes it:
// orchard-server started on the data folder's database, the composition root
// booting the start-up scene, frames of 1/60 s until the game scene runs.
// Fresh: an empty data folder each time (a registration); warm: the folder a
// first start left (a login, the cached game data, the save). The counters
// give each phase's end in milliseconds from the start (server ready, login
// answered, game data applied, save loaded, game scene running) and the disk
// syncs of the game and of the server (the server's to its exit).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameBoot.h"
#include "game/GameController.h"
#include "game/model/GameStaticModel.h"
#include "game/save/CommonSaveModel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/text/Localization.h"
#include "server/LocalGameServer.h"

namespace {
std::atomic<long> g_syncs{0};
}  // namespace

// This process's syncs (the game's own files) are counted here.
extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    ++g_syncs;
    return real(fd);
}
extern "C" int fdatasync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    ++g_syncs;
    return real(fd);
}

namespace {

using Clock = std::chrono::steady_clock;

struct Phases {
    double server = 0, login = 0, data = 0, save = 0, game = 0;
    long gameSyncs = 0, serverSyncs = 0, syncsToGame = 0;
    bool reached = false;
};

long ServerSyncs(const std::string& file) {
    std::ifstream in(file);
    long total = 0, n = 0;
    while (in >> n) total += n;
    std::filesystem::remove(file);
    return total;
}

// One start of the game on `dataDir`, to the running game scene (at most 30 s
// of game time), then the quit as the executable makes it.
Phases StartOnce(const std::string& dataDir) {
    Phases p;
    std::filesystem::create_directories(dataDir);  // as the executable does before it starts the server
    const std::string syncFile = dataDir + ".syncs";
    setenv("ORCHARD_SYNC_COUNT_FILE", syncFile.c_str(), 1);
    setenv("LD_PRELOAD", ORCHARD_SYNC_COUNT_LIB, 1);
    const long syncsBefore = g_syncs.load();
    const auto t0 = Clock::now();
    auto ms = [&t0] { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
    server::LocalGameServer localServer;
    server::LocalGameServer::Options start;
    start.executable = ORCHARD_SERVER_EXE;
    start.database = dataDir + "/orchard-server.db";
    start.contentRoot = ORCHARD_CONTENT_DIR;
    const bool serving = localServer.Start(start);
    unsetenv("LD_PRELOAD");
    if (!serving) return p;
    p.server = ms();
    {
        platform::Engine engine(ORCHARD_CONTENT_DIR);
        platform::Localization localization(ORCHARD_CONTENT_DIR);
        orchard::GameBoot::Options options;
        options.serverAddress = localServer.baseUrl();
        options.dataDir = dataDir;
        orchard::GameBoot boot(engine, options);
        if (boot.Start()) {
            for (int frame = 0; frame < 30 * 60; ++frame) {
                if (!p.login && !boot.serverSettings().session().empty()) p.login = ms();
                if (!p.data) {
                    auto data = boot.container().TryResolve<quorvanta::GameStaticModel>();
                    if (data && !data->Farms().empty()) p.data = ms();
                }
                auto controllers = engine.FindObjectsOfType<quorvanta::GameController>();
                quorvanta::GameController* game = controllers.empty() ? nullptr : controllers.front();
                if (!p.save && game && game->model) p.save = ms();
                if (game && game->isEnabled) {
                    p.game = ms();
                    p.syncsToGame = g_syncs.load() - syncsBefore;
                    p.reached = true;
                    break;
                }
                boot.StepFixed(1.0f / 60);
            }
            engine.Quit();
            boot.SendLastCalls();
        }
        quorvanta::CommonSaveModel::Clear();
    }
    localServer.Stop();
    p.gameSyncs = g_syncs.load() - syncsBefore;
    p.serverSyncs = ServerSyncs(syncFile);
    return p;
}

void BM_StartToTheFarm(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    platform::CapturingLogSink quiet;  // the game's log lines stay out of the report
    char folderTemplate[] = "/tmp/orchard-start-XXXXXX";
    const std::string root = mkdtemp(folderTemplate) ? folderTemplate : "/tmp/orchard-start";
    const std::string warmFolder = root + "/warm";
    if (warm && !StartOnce(warmFolder).reached) {
        state.SkipWithError("the first start did not reach the game");
        return;
    }
    Phases total;
    int n = 0;
    for (auto _ : state) {
        const std::string folder = warm ? warmFolder : root + "/fresh" + std::to_string(n);
        const Phases p = StartOnce(folder);
        if (!p.reached) {
            state.SkipWithError("the start did not reach the game scene");
            break;
        }
        state.SetIterationTime(p.game / 1000);
        total.server += p.server;
        total.login += p.login;
        total.data += p.data;
        total.save += p.save;
        total.game += p.game;
        total.gameSyncs += p.gameSyncs;
        total.serverSyncs += p.serverSyncs;
        total.syncsToGame += p.syncsToGame;
        ++n;
    }
    if (n > 0) {
        state.counters["server_ms"] = total.server / n;
        state.counters["login_ms"] = total.login / n;
        state.counters["data_ms"] = total.data / n;
        state.counters["save_ms"] = total.save / n;
        state.counters["game_ms"] = total.game / n;
        state.counters["game_syncs"] = static_cast<double>(total.gameSyncs) / n;
        state.counters["game_syncs_to_farm"] = static_cast<double>(total.syncsToGame) / n;
        state.counters["server_syncs"] = static_cast<double>(total.serverSyncs) / n;
        state.counters["syncs"] = static_cast<double>(total.gameSyncs + total.serverSyncs) / n;
    }
    state.SetLabel(warm ? "warm data folder" : "fresh data folder");
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_StartToTheFarm)->Arg(0)->Arg(1)->Iterations(3)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
