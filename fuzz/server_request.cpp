// orchard-server's request handling without sockets: every route of the
// shipped game data, on an in-memory database, fed any form body. The first
// byte chooses how the rest is read: as the raw form body of a call (its
// decoding and signature check), or as "<path>\n<data>" sent signed, so the
// data reaches the parse, the typed parameter reads and the handlers.
#include <nlohmann/json.hpp>
#include <string>

#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "FuzzTarget.h"
#include "GameCalls.h"
#include "GameDataFile.h"
#include "ItemServiceCalls.h"
#include "LiveEventCalls.h"
#include "SaveCalls.h"
#include "UserCalls.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/HttpTransport.h"
#include "platform/text/JsonText.h"

namespace {

constexpr const char* kSecret = "fuzz";

struct Server {
    Server() : router(kSecret, &database) {
        std::string error;
        auto gameData = localserver::LoadGameDataFile(fuzz::ContentRoot(), &error);
        if (!gameData || !database.Open(":memory:", &error)) __builtin_trap();
        localserver::RegisterUserCalls(router, database, fuzz::ContentRoot());
        localserver::RegisterAccountRoutes(router, database, localserver::ResourceDefinitions(*gameData));
        localserver::RegisterLiveEventCalls(router, database, *gameData, &error);
        if (!localserver::RegisterItemServiceCalls(router, database, *gameData, fuzz::ContentRoot(), &error))
            __builtin_trap();
        gameCalls = localserver::RegisterGameCalls(router, database, *gameData, {}, &error);
        localserver::RegisterSaveCalls(router, database);
        // One account whose session the inputs may use.
        auto reply = nlohmann::ordered_json::parse(Call("User/Register", R"({"device":"fuzz"})").body);
        session = reply.value("session", "");
    }
    localserver::Reply Call(const std::string& path, const std::string& data) const {
        return router.HandleCall(path, platform::EncodeForm({{"data", data}, {"data2", platform::Crypto::Md5Hex(data + kSecret)}}));
    }
    localserver::Database database;
    localserver::CallRouter router;
    std::shared_ptr<localserver::GameCalls> gameCalls;
    std::string session;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static fuzz::QuietLog quiet;
    static Server server;
    if (size == 0) return 0;
    const std::string rest(fuzz::Text(bytes + 1, size - 1));
    if (bytes[0] % 2 == 0) {
        server.router.HandleCall("User/SaveData", rest);
        return 0;
    }
    const size_t newline = rest.find('\n');
    const std::string path = rest.substr(0, newline);
    std::string data = newline == std::string::npos ? std::string("{}") : rest.substr(newline + 1);
    // "$SESSION" stands for the registered account's session.
    for (size_t at = data.find("$SESSION"); at != std::string::npos; at = data.find("$SESSION", at + server.session.size()))
        data.replace(at, 8, server.session);
    server.Call(path, data);
    if (auto document = platform::JsonText::Read(data)) localserver::CheckGameData(*document);
    return 0;
}
