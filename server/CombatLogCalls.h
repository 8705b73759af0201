#pragma once
// The local server's combat log: each account's past fights (a table of their
// records), answered as the dynamic data's "combatLog" (by fight id).
//   "CombatLog/RefreshData" (session, id_user, time): the fights of the
//       session's account; an id_user of another account answers 100 as an
//       unknown session does. Replies player and dynamicData.
// Fights come from the server only (AddFight); this game has no fights of its
// own, so its players' logs stay empty.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace localserver {

class CallRouter;
class Database;

class CombatLogCalls {
public:
    CombatLogCalls(Database& database, const nlohmann::ordered_json& gameData);
    bool Open(std::string* error);

    nlohmann::ordered_json RefreshData(const nlohmann::ordered_json& parameters);
    // Keeps a fight (a record with an "id") for the account; false, with the reason, when it cannot.
    bool AddFight(const std::string& userId, const nlohmann::ordered_json& fight, std::string* error);

private:
    Database& database_;
    std::shared_ptr<nlohmann::ordered_json> resources_;
};

std::shared_ptr<CombatLogCalls> RegisterCombatLogCalls(CallRouter& router, Database& database,
                                                       const nlohmann::ordered_json& gameData, std::string* error);

}  // namespace localserver
