#pragma once
// The live-event and sales side of the local server, with tables of its own:
//   "LiveEvent/ClaimReward" (session, live_event_id, live_reward_id): claims a
//       reward of a running event of the game data, once; sets the account's
//       live-event fields (event, reward, time of the claim) and adds the
//       prizes: the gems to the account's resources, the items to its items.
//       The reply carries "player" (the live-event fields and the resources)
//       and "dynamicData" (the items the prizes changed).
//   sales records: the server's sale offers per account, as the dynamic
//       data's member "sales" gives them (SalesMember).
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace localserver {

class CallRouter;
class Database;

class LiveEventCalls {
public:
    // Unix seconds of the server.
    using Clock = std::function<int64_t()>;

    // `gameData` is the game data document ({"gameData": {...}} or its inner object).
    LiveEventCalls(Database& database, const nlohmann::ordered_json& gameData, Clock clock);
    ~LiveEventCalls();

    // Creates the tables when needed; false, with the reason, on failure.
    bool Open(std::string* error);

    nlohmann::ordered_json ClaimReward(const nlohmann::ordered_json& parameters);

    // A sale offer of the account (the members of a sale record); replaces one with the same id.
    bool StoreSale(const std::string& userId, const nlohmann::ordered_json& sale);
    // The account's sale records by id, as the dynamic data's "sales".
    nlohmann::ordered_json SalesMember(const std::string& userId);

private:
    struct Data;
    Database& database_;
    std::unique_ptr<Data> data_;
    Clock clock_;
};

// Reads the game data of the content folder, opens the tables and registers
// the calls; the registered calls keep what they need alive. False, with the
// reason, on failure.
bool RegisterLiveEventCalls(CallRouter& router, Database& database, const std::string& contentRoot,
                            std::string* error);
// The same with the game data document already read and checked; `clock`
// gives "now" (the system clock when empty).
bool RegisterLiveEventCalls(CallRouter& router, Database& database, const nlohmann::ordered_json& gameData,
                            std::string* error, LiveEventCalls::Clock clock = {});

}  // namespace localserver
