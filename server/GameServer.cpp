/*
 * Runs the local HTTP server on the loopback address, putting the call router, the database and
 * the content folder behind one set of routes. Start checks the game data, opens the database,
 * registers the calls and binds the port; Run then blocks in the accept loop until Stop ends it.
 * Game calls, storage and geoip requests pass through Serve, which counts the path, applies
 * injected faults before and after the answer, and writes the reply. Connection threads share the
 * request counts under mutex_, which also serves the waits of delayed requests so that Stop can
 * wake them.
 */
#include "GameServer.h"


#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <deque>
#include <thread>
#include <vector>
#include <nlohmann/json.hpp>

#include "ClanCalls.h"
#include "CombatLogCalls.h"
#include "FriendCalls.h"
#include "AccountRoutes.h"
#include "ConnectionSockets.h"
#include "GameDataFile.h"
#include "BuildingServiceCalls.h"
#include "ChestSpinCalls.h"
#include "ItemServiceCalls.h"
#include "LiveEventCalls.h"
#include "SaveCalls.h"
#include "SelfTestRecords.h"
#include "UserCalls.h"
#include "platform/assets/AssetBundleArchive.h"
#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/net/HttpTransport.h"
#include "platform/text/JsonText.h"
#include "server/protocol/ErrorCodes.h"

namespace localserver {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kListenBacklog = 512;
// The leading '<' makes this unreadable as JSON. The page speaks of 502, but the reply keeps its
// own status unless a Status fault changes that too.
constexpr const char* kNotJson = "<html><body><h1>502 Bad Gateway</h1></body></html>";

// Empty parts are kept, so "a//b" gives "a", "" and "b", and an empty path gives one empty part.
// ServeStorage relies on this when it counts parts.
std::vector<std::string> Split(const std::string& path, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = path.find(separator, start);
        parts.push_back(path.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// A bundle name is one plain file name: no folders, nothing hidden, no NUL
// or other control character (a decoded "%00" would cut the name short).
bool IsPlainFileName(const std::string& name) {
    // Refusing a leading dot also rules out "." and "..".
    if (name.empty() || name[0] == '.') return false;
    // Read as unsigned because a UTF-8 byte of 0x80 or more could be negative as a plain char and
    // would then count as a control character.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

// Each connection on a thread of its own, up to `most` at once; beyond that
// connections wait for a thread to come free. Threads stay for later connections.
class ConnectionThreads : public httplib::TaskQueue {
public:
    // The threads hold a pointer to this object, and a std::thread may not be destroyed while
    // joinable, so shutdown has to run before the destructor. httplib calls it when its accept
    // loop ends.
    explicit ConnectionThreads(size_t most) : most_(most) {}

    void enqueue(std::function<void()> job) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // idle_ still counts a thread that was notified but has not woken yet, so it is compared
        // with the number of queued jobs. With one idle thread and two jobs arriving together, 2 >
        // 1 starts a second thread; testing only for an idle thread would leave the second job
        // waiting behind a connection that may stay open for long.
        if (jobs_.size() > idle_ && threads_.size() < most_)
            threads_.emplace_back([this] { Work(); });
        else
            wake_.notify_one();
    }

    void shutdown() override {
        {
            // The flag is set under the lock so that a thread between testing its condition and
            // falling asleep cannot miss the wake-up. The lock is given back before the joins,
            // because the threads need it to finish.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) thread.join();
        threads_.clear();
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        while (true) {
            ++idle_;
            // The condition is tested before sleeping, so a thread that has just finished a job
            // takes the next queued one at once, even if its notification came while no thread was
            // waiting.
            wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
            --idle_;
            // Jobs are looked at before the stop flag matters, so connections already queued at
            // shutdown are still handled.
            if (jobs_.empty()) return;  // stopping, with nothing left
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            // A job lasts as long as its connection, so holding the lock through it would block
            // enqueue and the other threads.
            lock.unlock();
            job();
            lock.lock();
        }
    }

    const size_t most_;
    // Guards jobs_, idle_, stopping_ and the growth of threads_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

// The declared Content-Length, when there is a well-formed one.
std::optional<size_t> ContentLength(const httplib::Request& req) {
    if (!req.has_header("Content-Length")) return std::nullopt;
    const std::string text = req.get_header_value("Content-Length");
    size_t length = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // from_chars stops at the first non-digit without an error: "12x" yields 12 with `end` on the
    // x, so the end has to be compared too. A sign, an empty text or a value too large for size_t
    // also gives none, and ReadBody then relies on its running count.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return length;
}

// A user id the storage paths can hold: at least 13 characters of [A-Za-z0-9_-].
bool IsStorageUserId(const std::string& id) {
    // 13 is the nine characters the storage path skips plus the four it spells out in its folders.
    if (id.size() < 13) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

}  // namespace

GameServer::GameServer(ServerOptions options)
    : options_(std::move(options)), http_(std::make_unique<httplib::Server>()), router_(options_.secret, &database_) {
    // The bundle is passed as a function, not as text, because testBundle_ is only filled later,
    // in Start.
    RegisterUserCalls(router_, database_, options_.contentRoot, clock_.Function(), [this] { return BundleText(); },
                      options_.store.testMode);
    // At least one thread, since with none a connection would stay queued for good. The factory
    // runs when listening begins, and httplib owns the queue it returns.
    const size_t most = std::max<size_t>(options_.maxConnections, 1);
    http_->new_task_queue = [most] { return new ConnectionThreads(most); };
}

GameServer::~GameServer() { Stop(); }

// The steps follow their dependencies: checked game data before the registrations that read it,
// and the port last, so that no client can connect before the calls are in place.
bool GameServer::Start(std::string* error) {
    if (options_.secret.empty()) {
        if (error) *error = "no signing secret: requests could not be checked";
        return false;
    }
    // The game data first: a malformed file stops the start, naming the member.
    std::optional<nlohmann::ordered_json> gameData = LoadGameDataFile(options_.contentRoot, error);
    if (!gameData) return false;
    if (options_.store.testMode) {
        if (!AddSelfTestRecords(options_.contentRoot, *gameData, error)) return false;
        // Checked a second time because LoadGameDataFile saw only the file, before the self-test
        // records were added.
        if (auto problem = CheckGameData(*gameData)) {
            if (error) *error = kSelfTestRecordsFile + std::string(": ") + *problem;
            return false;
        }
        // Taken after the records are added, so that storage and BundleText both hand out the same
        // document the calls were registered with.
        testBundle_ = gameData->dump();
    }
    if (!database_.Open(options_.database, error)) return false;
    RegisterAccountRoutes(router_, database_, ResourceDefinitions(*gameData));
    if (!RegisterLiveEventCalls(router_, database_, *gameData, error, clock_.Function())) return false;
    if (!RegisterItemServiceCalls(router_, database_, *gameData, options_.contentRoot, error,
                                  options_.store.testMode)) return false;
    RegisterBuildingServiceCalls(router_, database_, *gameData, clock_.Function(),
                                 options_.store.testMode ? kSelfTestBuildingTimeTolerance : kBuildingTimeTolerance);
    if (!RegisterChestSpinCalls(router_, database_, *gameData, options_.contentRoot, clock_.Function(), error,
                                options_.store.testMode))
        return false;
    // Has to come before the store calls, which are given this object.
    gameCalls_ = RegisterGameCalls(router_, database_, *gameData, options_.gameCalls, error, clock_.Function());
    if (!gameCalls_) return false;
    const nlohmann::ordered_json offeredSales =
        options_.store.testMode ? SelfTestAccountSales(options_.contentRoot) : nlohmann::ordered_json::object();
    if (!RegisterStoreCalls(router_, database_, *gameData, gameCalls_, options_.store, error, &offeredSales))
        return false;
    questCalls_ = RegisterQuestCalls(router_, database_, *gameData, error, clock_.Function());
    // Created before the friend calls, which are given it.
    inboxCalls_ = RegisterInBoxCalls(router_, database_, *gameData, error, clock_.Function());
    if (!questCalls_ || !inboxCalls_) return false;
    if (!RegisterFriendCalls(router_, database_, inboxCalls_, *gameData, error, clock_.Function())) return false;
    if (!RegisterCombatLogCalls(router_, database_, *gameData, error)) return false;
    if (!RegisterClanCalls(router_, database_, *gameData, error, clock_.Function())) return false;
    // The control handlers use gameCalls_ and inboxCalls_ without testing them, so the routes are
    // added only after both are known to exist.
    Route();
    // An idle connection is kept for the client's next call; a stop cuts it at once.
    http_->set_keep_alive_timeout(std::max(options_.keepAliveSeconds, 1));
    // Replies go out as soon as they are written, not after the client's
    // delayed acknowledgement of the last one: the accepted sockets take the
    // option from the listening one.
    http_->set_tcp_nodelay(true);
    const time_t timeout = std::max(options_.readTimeoutSeconds, 1);
    http_->set_read_timeout(timeout, 0);
    http_->set_write_timeout(timeout, 0);
    // ReadBody tests the same limit itself so that a refused game call still gets a JSON answer;
    // for the control routes this setting is the limit.
    http_->set_payload_max_length(options_.maxBodyBytes);
    // The library listens with a backlog of 5: a burst of connections would
    // lose some to the queue (and their clients a second to the retry), so the
    // listening socket is found and given a longer one once bound.
    int listening = -1;
    // Setting a callback replaces the library's own, so the defaults are applied by hand first. It
    // writes to a local variable and therefore may only be called while Start is running, during
    // the bind below.
    http_->set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    // Port 0 lets the system choose a free port, and port_ then holds the real one, which Stop
    // also needs.
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(kLoopback);
    } else if (http_->bind_to_port(kLoopback, options_.port)) {
        port_ = options_.port;
    } else {
        port_ = -1;
    }
    if (port_ <= 0) {
        if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port);
        return false;
    }
    // Calling listen again on a listening socket only changes its backlog. The result is not
    // checked because the server also works with the shorter queue.
    if (listening >= 0) ::listen(listening, kListenBacklog);
    return true;
}

void GameServer::Run() {
    // Run sets runEntered_ and then reads stopping_, while Stop sets stopping_ and then reads
    // runEntered_. So at least one of them sees the other: either Run skips the loop, or Stop
    // waits for it to start.
    runEntered_ = true;
    if (!stopping_) http_->listen_after_bind();  // else Stop came first
    runReturned_ = true;
}

// True only while the accept loop runs, not yet when Start has merely bound the port.
bool GameServer::serving() const { return http_->is_running(); }

void GameServer::Stop() {
    {
        // Taken so that a delayed request about to sleep in ApplyFaultsBefore cannot miss the
        // notification that follows.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A stop before the accept loop runs would be lost: wait the moment it takes to start.
    while (runEntered_ && !runReturned_ && !serving()) std::this_thread::yield();
    // At this point the loop is accepting, has returned, or was never entered and will be skipped
    // because stopping_ is set.
    http_->stop();
    // No more connections come in; those kept alive (or still sending) would
    // hold the connection threads, and so the stop, until they time out.
    cutOnStop_ += CutAcceptedConnections(port_);
}

void GameServer::Route() {
    RegisterSaveCalls(router_, database_);
    // Taking a content reader leaves the body unread until ReadBody asks for it, so an oversized
    // one can be refused by its declared length.
    http_->Post(R"(/index\.php/(.*))",
                [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                    std::string path = req.matches[1];
                    std::optional<std::string> body = ReadBody(req, res, reader);
                    if (!body) {
                        // Serve does the counting for other requests, and a refused body never
                        // gets there. No fault waiting for this path is used up.
                        Count(path);
                        return;
                    }
                    Serve(path, res, [&] { return router_.HandleCall(path, *body); });
                });
    http_->Get(R"(/storage/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::string path = req.matches[1];
        // The prefix keeps storage paths apart from game calls in the counts and in fault
        // matching; ServeStorage gets the path without it.
        Serve("storage/" + path, res, [&] { return ServeStorage(path); });
    });
    http_->Get("/geoip", [this](const httplib::Request&, httplib::Response& res) {
        Serve("geoip", res, [&] { return ServeGeoIp(); });
    });
    if (!options_.control) return;
    http_->Post("/control/fault", [this](const httplib::Request& req, httplib::Response& res) {
        std::string error;
        auto fault = Fault::FromForm(platform::DecodeForm(req.body), &error);
        if (!fault) {
            res.status = 400;
            res.set_content(error, "text/plain");
            return;
        }
        faults_.Add(*fault);
        res.set_content("ok", "text/plain");
    });
    http_->Post("/control/reset", [this](const httplib::Request&, httplib::Response& res) {
        // Only faults and counts are reset. A time fixed through /control/clock and the stored
        // accounts stay as they are.
        faults_.Clear();
        {
            std::lock_guard lock(mutex_);
            requests_.clear();
        }
        res.set_content("ok", "text/plain");
    });
    http_->Post("/control/purchase", [this](const httplib::Request& req, httplib::Response& res) {
        auto form = platform::DecodeForm(req.body);
        const std::string* user = platform::FindField(form, "id_user");
        const std::string* inApp = platform::FindField(form, "inApp");
        // This text is sent when a field is missing, because the short-circuit then skips
        // AddVerifiedPurchase, which otherwise supplies its own reason.
        std::string error = "id_user and inApp are needed";
        if (!user || !inApp || !gameCalls_->AddVerifiedPurchase(*user, *inApp, &error)) {
            res.status = 400;
            res.set_content(error, "text/plain");
            return;
        }
        res.set_content("ok", "text/plain");
    });
    http_->Post("/control/inbox", [this](const httplib::Request& req, httplib::Response& res) {
        auto form = platform::DecodeForm(req.body);
        const std::string* user = platform::FindField(form, "id_user");
        const std::string* text = platform::FindField(form, "message");
        nlohmann::ordered_json message;
        // Also answers for a message that does not parse, since the parser is not asked for its
        // reason.
        std::string error = "id_user and message (a JSON object) are needed";
        if (!user || !text || !platform::JsonText::Parse(*text, message) ||
            !inboxCalls_->AddMessage(*user, message, &error)) {
            res.status = 400;
            res.set_content(error, "text/plain");
            return;
        }
        res.set_content("ok", "text/plain");
    });
    http_->Post("/control/clock", [this](const httplib::Request& req, httplib::Response& res) {
        auto form = platform::DecodeForm(req.body);
        const std::string* now = platform::FindField(form, "now");
        // A missing or empty `now` is a valid request that lifts a fixed time.
        if (!now || now->empty()) {
            clock_.Fix(std::nullopt);
            res.set_content("ok", "text/plain");
            return;
        }
        int64_t seconds = 0;
        auto [end, ec] = std::from_chars(now->data(), now->data() + now->size(), seconds);
        // Refuses trailing text such as "12x" or "5.5", values beyond 64 bits and negative ones; 0
        // is accepted.
        if (ec != std::errc() || end != now->data() + now->size() || seconds < 0) {
            res.status = 400;
            res.set_content("now must be whole Unix seconds", "text/plain");
            return;
        }
        clock_.Fix(seconds);
        res.set_content("ok", "text/plain");
    });
    http_->Get("/control/requests", [this](const httplib::Request&, httplib::Response& res) {
        nlohmann::ordered_json counts = nlohmann::ordered_json::object();
        {
            std::lock_guard lock(mutex_);
            for (const auto& [path, n] : requests_) counts[path] = n;
        }
        res.set_content(counts.dump(), "application/json");
    });
}

// When this gives none it has already written the refusal into `res`, so the caller must not
// answer again.
std::optional<std::string> GameServer::ReadBody(const httplib::Request& req, httplib::Response& res,
                                                const httplib::ContentReader& reader) const {
    auto refuse = [&res, this](const std::string& why) -> std::optional<std::string> {
        platform::Log::Warning("orchard-server: refused a call: " + why);
        res.status = 413;
        // The rest of the body may still be unread on the connection, where it would be taken for
        // the start of the next request.
        res.set_header("Connection", "close");
        res.set_content(CallRouter::Failure(2, server::ErrorCodes::BadParameters), "application/json");
        return std::nullopt;
    };
    const std::string limit = std::to_string(options_.maxBodyBytes) + " bytes";
    if (auto length = ContentLength(req); length && *length > options_.maxBodyBytes)
        return refuse("a body of " + std::to_string(*length) + " bytes is over the limit of " + limit);
    std::string body;
    bool tooLarge = false;
    const bool read = reader([&](const char* data, size_t size) {
        // A body of exactly the limit passes: with a limit of 100 and 90 bytes held, a piece of 10
        // is added and one of 11 ends the reading.
        if (body.size() + size > options_.maxBodyBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, size);
        return true;
    });
    // Tested before `read`, because stopping the reader makes that false as well and an oversized
    // body would then answer 400 instead of 413.
    if (tooLarge) return refuse("the body grew over the limit of " + limit);
    if (!read) {
        res.status = 400;
        res.set_content(CallRouter::Failure(2, server::ErrorCodes::BadParameters), "application/json");
        return std::nullopt;
    }
    return body;
}

void GameServer::Count(const std::string& path) {
    std::lock_guard lock(mutex_);
    // The path is normalized so that its variants share one count; a new path starts from zero.
    ++requests_[NormalizePath(path)];
}

void GameServer::Serve(const std::string& path, httplib::Response& res, const std::function<Reply()>& answer) {
    Count(path);
    std::vector<Fault> faults = faults_.Take(path);
    // A dropped request ends before `answer` runs, so the call changes nothing. The faults applied
    // afterwards only replace the reply: what the call stored stays stored although the client is
    // told otherwise.
    if (!ApplyFaultsBefore(path, faults, res)) return;
    Reply reply = answer();
    ApplyFaultsAfter(faults, reply);
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
}

bool GameServer::ApplyFaultsBefore(const std::string& path, std::vector<Fault>& faults, httplib::Response& res) {
    // Faults act in their order: a Delay ahead of a Drop is waited out first, while one behind it
    // is never reached. The 64 bytes a Drop announces are never sent.
    for (const auto& f : faults) {
        if (f.kind == FaultKind::Drop) {
            // The status line and headers go out, then the connection closes
            // before the body: the client sees a transfer cut short.
            res.set_content_provider(
                64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
            platform::Log::Info("orchard-server: dropping the connection of " + path);
            return false;
        }
        if (f.kind == FaultKind::Delay) {
            std::unique_lock lock(mutex_);
            // Waiting releases mutex_, so other requests can still be counted. Stop ends the wait
            // early, and the request then goes on to its answer.
            wake_.wait_for(lock, std::chrono::milliseconds(f.delayMs), [this] { return stopping_.load(); });
        }
    }
    return true;
}

void GameServer::ApplyFaultsAfter(const std::vector<Fault>& faults, Reply& reply) {
    // Later faults build on earlier ones: a Reply followed by a Status of 500 sends the Reply's
    // body with status 500, and of two Replies the last one's body stands.
    for (const auto& f : faults) {
        switch (f.kind) {
            case FaultKind::Reply: {
                nlohmann::ordered_json body = {{"result", f.result}, {"errorCode", f.errorCode}};
                // Text that cannot be read becomes null and adds nothing. Members that do parse
                // are written after result and errorCode, so they can override both.
                const nlohmann::ordered_json members = platform::JsonText::Read(f.members).value_or(nullptr);
                if (members.is_object())
                    for (const auto& [name, value] : members.items()) body[name] = value;
                reply.body = body.dump();
                reply.contentType = "application/json";
                break;
            }
            case FaultKind::NonJson:
                reply.body = kNotJson;
                reply.contentType = "text/html";
                break;
            case FaultKind::Status: reply.status = f.status; break;
            // These two have already acted in ApplyFaultsBefore.
            case FaultKind::Drop:
            case FaultKind::Delay: break;
        }
    }
}

Reply GameServer::ServeStorage(const std::string& path) {
    std::vector<std::string> parts = Split(path, '/');
    // quorvanta/[test_]user_data/<r1>/<r2>/<r3>/<r4>/<id>/<name>, where r1..r4 are the
    // first one to four characters of the id without its first nine.
    if (parts.size() == 8 && parts[0] == "quorvanta" && (parts[1] == "user_data" || parts[1] == "test_user_data")) {
        const std::string& id = parts[6];
        // For the id "123456789abcd" this is "abcd", so the folders must be a, ab, abc and abcd.
        // An id of nine characters or fewer gives an empty text and fails the length check below.
        std::string rest = id.size() > 9 ? id.substr(9) : std::string();
        // Only these two names reach the database. A path that contradicts its id gets the same
        // 404 as a save that does not exist.
        bool consistent = IsStorageUserId(id) && (parts[7] == "Save" || parts[7] == "EventSave");
        for (size_t i = 0; i < 4; ++i) consistent = consistent && parts[2 + i] == rest.substr(0, i + 1);
        auto body = consistent ? database_.LoadSave(id, parts[7]) : std::nullopt;
        if (!body) return {404, "no save " + parts[7] + " for this user", "text/plain"};
        return {200, *body, "application/json"};
    }
    // bundles/<name>: an asset bundle of <content>/server/bundles/, as one bundle document.
    if (parts.size() == 2 && parts[0] == "bundles") {
        // Checked before the name is joined to a folder path, so that a request cannot step out of
        // the bundles folder.
        if (!IsPlainFileName(parts[1])) return {404, "not found", "text/plain"};
        auto document = platform::AssetBundleArchive::Pack(options_.contentRoot + "/server/bundles/" + parts[1]);
        if (!document) return {404, "no bundle " + parts[1], "text/plain"};
        return {200, *document, "application/json"};
    }
    // Other paths must be a single file name, so one with further folders that matched neither
    // form above ends here.
    if (!IsPlainFileName(path)) return {404, "not found", "text/plain"};
    if (testBundle_ && path == kGameDataBundleName) return {200, *testBundle_, "application/json"};
    // Bundles is searched first, so a name present in both folders is served from there.
    auto text = platform::Content::ReadText(options_.contentRoot, "Bundles/" + path);
    if (!text) text = platform::Content::ReadText(options_.contentRoot, "gamedata/" + path);
    if (!text) return {404, "not found", "text/plain"};
    return {200, *text, "application/json"};
}

// In test mode this returns the text with the self-test records, the same one ServeStorage sends;
// otherwise the file is read anew on each call, and there is none when it cannot be read.
std::optional<std::string> GameServer::BundleText() const {
    if (testBundle_) return testBundle_;
    return platform::Content::ReadText(options_.contentRoot, std::string("gamedata/") + kGameDataBundleName);
}

// A fixed answer in which the numbers are texts too. The euro sign appears in two forms of one
// character: the entity 8364 is hexadecimal 20AC, whose UTF-8 bytes are E2 82 AC.
Reply GameServer::ServeGeoIp() const {
    nlohmann::ordered_json geo = {
        {"geoplugin_request", kLoopback}, {"geoplugin_status", "200"}, {"geoplugin_credit", "orchard-server"},
        {"geoplugin_city", ""}, {"geoplugin_region", ""}, {"geoplugin_areaCode", ""}, {"geoplugin_dmaCode", ""},
        {"geoplugin_countryCode", "ES"}, {"geoplugin_countryName", "Spain"}, {"geoplugin_continentCode", "EU"},
        {"geoplugin_latitude", "40.4"}, {"geoplugin_longitude", "-3.7"}, {"geoplugin_regionCode", ""},
        {"geoplugin_regionName", ""}, {"geoplugin_currencyCode", "EUR"}, {"geoplugin_currencySymbol", "&#8364;"},
        {"geoplugin_currencySymbol_UTF8", "\xE2\x82\xAC"}, {"geoplugin_currencyConverter", "1"}};
    return {200, geo.dump(), "application/json"};
}

}  // namespace localserver
