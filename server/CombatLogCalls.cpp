/*
 * Stores fights as JSON text in a table of its own and answers them to the account that owns the
 * session. Registration builds the object, creates the table and then gives the router a handler
 * that shares ownership of it, so the object lives as long as that handler. AddFight writes the
 * rows that RefreshData reads back, both through the shared Database.
 */
#include "CombatLogCalls.h"

#include <nlohmann/json.hpp>

#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "JsonMembers.h"
#include "UserCalls.h"
#include "server/protocol/ErrorCodes.h"

namespace localserver {

using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {
const char* kCombatLogSchema = R"(
CREATE TABLE IF NOT EXISTS account_combat_log (
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    id TEXT NOT NULL,
    record TEXT NOT NULL,
    PRIMARY KEY (id_user, id)
);
)";
}  // namespace

CombatLogCalls::CombatLogCalls(Database& database, const ordered_json& gameData)
    : database_(database), resources_(std::make_shared<ordered_json>(ResourceDefinitions(gameData))) {}

bool CombatLogCalls::Open(std::string* error) { return database_.ExecScript(kCombatLogSchema, error); }

ordered_json CombatLogCalls::RefreshData(const ordered_json& parameters) {
    auto user = SessionAccount(database_, parameters);
    if (!user) return SessionRefused();
    auto named = TextParameter(parameters, "id_user");
    // An absent id_user is accepted, since the session alone decides whose log is read; a named
    // one has to match it.
    if (named && *named != *user) return SessionRefused();
    // Replacing a fight deletes its old row and inserts a new one, so a fight stored again under
    // the same id moves to the end of this order.
    ordered_json fights =
        AccountRecords(database_, "SELECT id, record FROM account_combat_log WHERE id_user = ? ORDER BY rowid", *user);
    ordered_json reply = OkReply();
    reply["player"] = LoadPlayerRecord(database_, *resources_, *user);
    reply["dynamicData"] = {{"combatLog", std::move(fights)}};
    return reply;
}

bool CombatLogCalls::AddFight(const std::string& userId, const ordered_json& fight, std::string* error) {
    const std::string id = fight.is_object() ? TextMember(fight, "id") : std::string();
    // Checking the account first gives the caller a clear reason instead of a failed foreign key.
    if (id.empty() || !database_.AccountExists(userId)) {
        if (error) *error = id.empty() ? "a fight is a JSON object with an id" : "unknown account";
        return false;
    }
    // A successful insert yields an empty row list and a failed one null, so has_value tells them
    // apart.
    const bool stored = database_
                            .Query("INSERT OR REPLACE INTO account_combat_log VALUES (?, ?, ?)",
                                   {Database::Text(userId), Database::Text(id), Database::Text(fight.dump())})
                            .has_value();
    if (!stored && error) *error = "the fight could not be stored";
    return stored;
}

std::shared_ptr<CombatLogCalls> RegisterCombatLogCalls(CallRouter& router, Database& database,
                                                       const ordered_json& gameData, std::string* error) {
    auto calls = std::make_shared<CombatLogCalls>(database, gameData);
    // Without its table the route is not registered, and the caller gets null with the reason in
    // error.
    if (!calls->Open(error)) return nullptr;
    router.Register("CombatLog/RefreshData", [calls](const ordered_json& p) { return calls->RefreshData(p); });
    return calls;
}

}  // namespace localserver
