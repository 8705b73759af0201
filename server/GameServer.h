#pragma once
// The local game server: the protocol on loopback for `run` and for the
// integration tests. Each connection is served on a thread of its own (up to
// maxConnections at once), so a client that sends slowly holds up nobody
// else, and is dropped once it has sent nothing for readTimeoutSeconds. A call
// whose body is larger than maxBodyBytes is refused (413) from its
// Content-Length, or as soon as that much has arrived, never read whole.
// Routes:
//   POST /index.php/<path>      every call (signed; see CallRouter)
//   GET  /storage/<bundleName>  the game-data bundle, from <content>/Bundles/ or <content>/gamedata/
//   GET  /storage/quorvanta/[test_]user_data/<r1>/<r2>/<r3>/<r4>/<id>/<Save|EventSave>
//                               the server copy of a save
//   GET  /geoip                 the country lookup (JSON of text members)
// and, when started with the control switch, the fault switches (see
// FaultSwitches and README.md):
//   POST /control/fault         add one fault (form fields)
//   POST /control/reset         switch every fault off and forget the counts
//   GET  /control/requests      JSON: requests seen per path
//   POST /control/purchase      a verified store purchase (id_user, inApp) the game may claim
//   POST /control/clock         the server's time fixed at "now" (Unix seconds); without it, the system clock
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "CallRouter.h"
#include "Database.h"
#include "FaultSwitches.h"
#include "GameCalls.h"
#include "InBoxCalls.h"
#include "QuestCalls.h"
#include "ServerClock.h"
#include "StoreCalls.h"

namespace httplib {
class Server;
class ContentReader;
struct Request;
struct Response;
}  // namespace httplib

namespace localserver {

struct ServerOptions {
    int port = 0;  // 0: any free port
    std::string database = ":memory:";
    std::string contentRoot = "content";
    std::string secret;    // the plain signing secret; must not be empty
    bool control = false;  // the fault-switch endpoints
    GameCallSettings gameCalls;  // the limits of the game's repeatable calls, the drone prize
    StoreCallSettings store;     // the sandbox store's receipt key, the store test mode
    size_t maxBodyBytes = 4 << 20;  // the largest request body taken
    int readTimeoutSeconds = 3;     // a client silent for longer is dropped
    size_t maxConnections = 256;    // connections served at once; later ones wait
    int keepAliveSeconds = 1;       // an idle connection is closed after this long
};

class GameServer {
public:
    explicit GameServer(ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Opens the database and binds 127.0.0.1; connections are accepted from
    // then on. False, with the reason, on failure.
    bool Start(std::string* error);
    int port() const { return port_; }
    // Serves until Stop; call on a thread of its own.
    void Run();
    // Whether Run is accepting connections.
    bool serving() const;
    // Whether Run has returned.
    bool ended() const { return runReturned_; }
    // From any thread, even while Run is only starting: ends Run and wakes delayed replies.
    // Connections still open are cut, not waited for.
    void Stop();
    // How many open connections the stops cut.
    int cutOnStop() const { return cutOnStop_; }

    Database& database() { return database_; }

private:
    void Route();
    // The body of a call, read up to the limit; none (with the reply set) when it is too large.
    std::optional<std::string> ReadBody(const httplib::Request& req, httplib::Response& res,
                                        const httplib::ContentReader& reader) const;
    // Faults for one request; false when the connection is to be dropped.
    bool ApplyFaultsBefore(const std::string& path, std::vector<Fault>& faults, httplib::Response& res);
    void ApplyFaultsAfter(const std::vector<Fault>& faults, Reply& reply);
    void Serve(const std::string& path, httplib::Response& res, const std::function<Reply()>& answer);
    Reply ServeStorage(const std::string& path);
    Reply ServeGeoIp() const;
    void Count(const std::string& path);

    ServerOptions options_;
    ServerClock clock_;  // before the calls that read it
    std::unique_ptr<httplib::Server> http_;
    Database database_;
    CallRouter router_;
    FaultSwitches faults_;
    std::shared_ptr<GameCalls> gameCalls_;
    std::shared_ptr<QuestCalls> questCalls_;
    std::shared_ptr<InBoxCalls> inboxCalls_;
    int port_ = 0;
    std::atomic<bool> runEntered_ = false, runReturned_ = false;
    std::atomic<int> cutOnStop_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_ = false;
    std::map<std::string, int> requests_;
};

}  // namespace localserver
