#pragma once
// The building service of the local server. Every call checks its session
// first ({"result":2,"errorCode":100}), then its "Time": the client's time is
// taken only within kBuildingTimeTolerance seconds of the server's own clock
// (else BuildingsInvalidTime 250), so a construction cannot be hurried by a
// clock set forward. The rules are the buildings engine's, over the game
// data's "buildings" templates and "resources" definitions and the account's
// own building records (a document "buildings" of the database):
//   "BuildingService/Create" (Id, templateId), "/BuildingService/CreateMainBuilding"
//       (the instance MAIN_BUILDING of the template MAIN_BUILDING): a new
//       instance at level -1 building its row 0, for that row's costs (211
//       unknown template, 214 an id without a letter or with other than
//       letters, digits, "-" and "_", 215 an id in use, 204 no main building,
//       205 the main building's level too low, 206 too many of the template,
//       201 too poor); a row of 0 s is complete at once.
//   "/BuildingService/CreateInstantly" (Id, templateId): the same, complete at
//       once, for the row's premium price (its time and both costs converted).
//   "/BuildingService/LevelUp" (Id), "/BuildingService/LevelUpInstantly" (Id):
//       the next row, timed or at its premium price (213 unknown instance, 216
//       building already, 207 no next row).
//   "/BuildingService/FinishLevelUp" (Id): a construction that is due (202 before).
//   "/BuildingService/FinishLevelUpInstantly" (Id): any construction, for the
//       premium price of its time left.
//   "/BuildingService/CancelLevelUp" (Id): refunds the row's costs up to what
//       the account can store of each (its storage buildings, at least the
//       resource's min_warehouse_capacity); a cancelled creation deletes the instance.
//   "/BuildingService/Boost" (Id): boosts production for the level's boost
//       cost in the premium resource (202 already boosted).
//   "/BuildingService/Produce" (Id), "/BuildingService/Collect" (Id): what the
//       instance produced since its last production, at its level's rate per
//       hour (times boost_factor while a boost runs), into its own store
//       (produce_when_full) or straight to the account up to its storage less
//       what the account holds; Collect then moves the store to the account
//       and answers productionValue.
// Replies: player, dynamicData.buildings.<Id> (absent once deleted), buildingId, message.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace localserver {

class CallRouter;
class Database;

inline constexpr int64_t kBuildingTimeTolerance = 30;
// In the store's test mode: the building self-tests send the device's local
// time less an hour (so a produce at the server's time finds an hour's
// production), and the device's clock runs with the test's frames.
inline constexpr int64_t kSelfTestBuildingTimeTolerance = 2 * 3600;

// The account's building records by instance id (an empty object when none).
nlohmann::ordered_json LoadBuildingRecords(Database& database, const std::string& userId);
// Keeps them (a new account's first buildings).
bool StoreBuildingRecords(Database& database, const std::string& userId, const nlohmann::ordered_json& records);

// Registers the calls on the game data document (read and checked by LoadGameDataFile).
void RegisterBuildingServiceCalls(CallRouter& router, Database& database, const nlohmann::ordered_json& gameData,
                                  std::function<int64_t()> clock, int64_t timeTolerance = kBuildingTimeTolerance);

}  // namespace localserver
