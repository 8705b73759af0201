#pragma once
// The server inbox of the local server: each account's messages (a table of
// their records), answered as the dynamic data's "inbox" ({"last_refresh",
// "messages" by id, "message_count"}); a message past its expiration (when it
// has one) is gone.
//   "/InBox/Refresh" (session): the inbox, its last_refresh now. Replies dynamicData.
//   "/InBox/Claim" (session, message_id): grants the message's loot from the
//       stored record (RESOURCES to the account's resources, ITEMS to its
//       items) and removes the message. Replies player, dynamicData (inbox,
//       items), prizes. 1201 for an unknown message, 1202 for one without loot.
//   "/InBox/Delete" (session, message_id): removes the message (1201 when
//       unknown). Replies dynamicData.
// Messages come from the server only (AddMessage, the control endpoint).
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace localserver {

class CallRouter;
class Database;

class InBoxCalls {
public:
    using Clock = std::function<int64_t()>;

    InBoxCalls(Database& database, const nlohmann::ordered_json& gameData, Clock clock);
    ~InBoxCalls();
    bool Open(std::string* error);

    nlohmann::ordered_json Refresh(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Claim(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Delete(const nlohmann::ordered_json& parameters);

    // Keeps a message (a record with an "id") for the account, replacing one
    // with the same id; false, with the reason, for an unknown account or a bad record.
    bool AddMessage(const std::string& userId, const nlohmann::ordered_json& message, std::string* error);

private:
    struct Data;
    nlohmann::ordered_json InboxMember(const std::string& userId, bool refreshed);
    Database& database_;
    std::unique_ptr<Data> data_;
    Clock clock_;
};

std::shared_ptr<InBoxCalls> RegisterInBoxCalls(CallRouter& router, Database& database,
                                               const nlohmann::ordered_json& gameData, std::string* error,
                                               InBoxCalls::Clock clock = {});

}  // namespace localserver
