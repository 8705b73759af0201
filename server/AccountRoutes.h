#pragma once
// The local server's account calls: the platform link (User/CheckLink,
// User/UpdateLink), the push token (User/UpdateToken), nick and avatar
// (User/UpdateNick, User/ChangeAvatar), resources (User/ConvertResource,
// User/FillWarehouse), tutorial progress (Progress/Set) and the ranking
// (/User/RefreshRanking). Every one carries a session, checked first: an
// unknown or missing session answers {"result":2,"errorCode":100}.
//
// The account's "player" record is kept as a document of the database; an
// account without one starts from the resources' initial amounts of the game
// data. Prices in the premium resource follow the resource definitions'
// conversion tables, as the client's wallet computes them.
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace localserver {

class CallRouter;
class Database;

// The premium price of `amount` of a resource by its definition (a record of
// the game data's "resources"): 0 for a negative amount; by steps or, with
// "interpolate_conversion", interpolated and rounded up.
int PremiumPrice(const nlohmann::ordered_json& definition, int amount);

// The game data's resource definitions ("gameData.resources") of
// <contentRoot>/gamedata/GameData.json; an empty object when there are none.
nlohmann::ordered_json LoadResourceDefinitions(const std::string& contentRoot);
// The same from a game data document already read.
nlohmann::ordered_json ResourceDefinitions(const nlohmann::ordered_json& gameData);

// Registers the calls above; they keep the definitions and use the database
// for as long as the router lives.
void RegisterAccountRoutes(CallRouter& router, Database& database, nlohmann::ordered_json resourceDefinitions);

// The player record of an account: the stored one, or a new one from the
// definitions' initial amounts. Exposed for the account's other calls.
nlohmann::ordered_json LoadPlayerRecord(Database& database, const nlohmann::ordered_json& resourceDefinitions,
                                        const std::string& userId);
bool StorePlayerRecord(Database& database, const std::string& userId, const nlohmann::ordered_json& player);

// The account's records of a table keyed by id (the combat log, the inbox,
// the sales): `query` selects the id and the record of the rows of one
// id_user in the order they were stored; the answer is an object by id, and
// a record that is not a JSON object is passed over.
nlohmann::ordered_json AccountRecords(Database& database, const char* query, const std::string& userId);

// Held by every call that reads and then rewrites an account's player record
// (the account calls, the live-event claim, the game's own calls), so that two
// calls of one account running at once cannot lose one's change. Through the
// router a call already holds the database for its transaction; this lock is
// taken after it, never before.
std::mutex& PlayerRecordLock();

}  // namespace localserver
