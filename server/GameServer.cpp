#include "GameServer.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <thread>
#include <nlohmann/json.hpp>

#include "AccountRoutes.h"
#include "ItemServiceCalls.h"
#include "LiveEventCalls.h"
#include "SaveCalls.h"
#include "UserCalls.h"
#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/net/HttpTransport.h"

namespace localserver {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kNotJson = "<html><body><h1>502 Bad Gateway</h1></body></html>";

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

// A bundle name is one plain file name: no folders, nothing hidden.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// A user id the storage paths can hold: at least 13 characters of [A-Za-z0-9_-].
bool IsStorageUserId(const std::string& id) {
    if (id.size() < 13) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

}  // namespace

GameServer::GameServer(ServerOptions options)
    : options_(std::move(options)), http_(std::make_unique<httplib::Server>()), router_(options_.secret) {
    RegisterUserCalls(router_, database_, options_.contentRoot);
}

GameServer::~GameServer() { Stop(); }

bool GameServer::Start(std::string* error) {
    if (options_.secret.empty()) {
        if (error) *error = "no signing secret: requests could not be checked";
        return false;
    }
    if (!database_.Open(options_.database, error)) return false;
    RegisterAccountRoutes(router_, database_, LoadResourceDefinitions(options_.contentRoot));
    if (!RegisterLiveEventCalls(router_, database_, options_.contentRoot, error)) return false;
    if (!RegisterItemServiceCalls(router_, database_, options_.contentRoot, error)) return false;
    gameCalls_ = RegisterGameCalls(router_, database_, options_.contentRoot, options_.gameCalls, error);
    if (!gameCalls_) return false;
    Route();
    http_->set_keep_alive_timeout(1);  // an idle connection never holds up a stop for long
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
    return true;
}

void GameServer::Run() {
    runEntered_ = true;
    if (!stopping_) http_->listen_after_bind();  // else Stop came first
    runReturned_ = true;
}

bool GameServer::serving() const { return http_->is_running(); }

void GameServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A stop before the accept loop runs would be lost: wait the moment it takes to start.
    while (runEntered_ && !runReturned_ && !serving()) std::this_thread::yield();
    http_->stop();
}

void GameServer::Route() {
    RegisterSaveCalls(router_, database_);
    http_->Post(R"(/index\.php/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        std::string path = req.matches[1];
        Serve(path, res, [&] { return router_.HandleCall(path, req.body); });
    });
    http_->Get(R"(/storage/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::string path = req.matches[1];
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
        std::string error = "id_user and inApp are needed";
        if (!user || !inApp || !gameCalls_->AddVerifiedPurchase(*user, *inApp, &error)) {
            res.status = 400;
            res.set_content(error, "text/plain");
            return;
        }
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

void GameServer::Count(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++requests_[NormalizePath(path)];
}

void GameServer::Serve(const std::string& path, httplib::Response& res, const std::function<Reply()>& answer) {
    Count(path);
    std::vector<Fault> faults = faults_.Take(path);
    if (!ApplyFaultsBefore(path, faults, res)) return;
    Reply reply = answer();
    ApplyFaultsAfter(faults, reply);
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
}

bool GameServer::ApplyFaultsBefore(const std::string& path, std::vector<Fault>& faults, httplib::Response& res) {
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
            wake_.wait_for(lock, std::chrono::milliseconds(f.delayMs), [this] { return stopping_.load(); });
        }
    }
    return true;
}

void GameServer::ApplyFaultsAfter(const std::vector<Fault>& faults, Reply& reply) {
    for (const auto& f : faults) {
        switch (f.kind) {
            case FaultKind::Reply:
                reply.body = CallRouter::Failure(f.result, f.errorCode);
                reply.contentType = "application/json";
                break;
            case FaultKind::NonJson:
                reply.body = kNotJson;
                reply.contentType = "text/html";
                break;
            case FaultKind::Status: reply.status = f.status; break;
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
        std::string rest = id.size() > 9 ? id.substr(9) : std::string();
        bool consistent = IsStorageUserId(id) && (parts[7] == "Save" || parts[7] == "EventSave");
        for (size_t i = 0; i < 4; ++i) consistent = consistent && parts[2 + i] == rest.substr(0, i + 1);
        auto body = consistent ? database_.LoadSave(id, parts[7]) : std::nullopt;
        if (!body) return {404, "no save " + parts[7] + " for this user", "text/plain"};
        return {200, *body, "application/json"};
    }
    if (!IsPlainFileName(path)) return {404, "not found", "text/plain"};
    auto text = platform::Content::ReadText(options_.contentRoot, "Bundles/" + path);
    if (!text) text = platform::Content::ReadText(options_.contentRoot, "gamedata/" + path);
    if (!text) return {404, "not found", "text/plain"};
    return {200, *text, "application/json"};
}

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
