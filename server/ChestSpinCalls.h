#pragma once
// The chest and spin calls of the local server. Every call checks its session
// first ({"result":2,"errorCode":100}); the chest calls also take the
// client's "time" only within kChestTimeTolerance seconds of the server's own
// clock (else ChestsInvalidTime 1850). Prices, times and prizes come from the
// server's data: the game data's "chests" (time_to_open, gacha) and "spins"
// (active, start_date, end_date, gacha, resource, amount) and the gacha
// definitions of <content>/server/Gachas.json (the format GachaController
// reads). A draw picks a chest by weight, rolls each column's units against
// its probability, takes a prize of the column's category (one entry of a
// "%a,b" list) and a value within the column's force_qty range; RESOURCES
// prizes are added to the account.
//   "/ChestsService/StartOpen" (id, time): a closed chest of the account
//       starts opening now, for its time_to_open (1813 unknown, 1816 opening).
//   "/ChestsService/OpenInstantly" (id, time): a closed chest, for the premium
//       price of its time_to_open (1801 too poor).
//   "/ChestsService/FinishOpen" (id, time): an opening chest that is due.
//   "/FreeChestsService/FinishOpen" (id, time): the same for a free chest.
//   "/ChestsService/FinishOpenInstantly" (id, time): an opening chest not yet
//       due, for the premium price of the time left.
//   "/Spin/Launch" (spin): a spin of the game data (703 unknown, 705 inactive,
//       706 outside its dates, 704 too poor), charged its amount.
// The opening calls delete the chest. Replies: player, dynamicData (the
// chest's record under playerChests/freeChests while it exists) and prizes.
// An account's chests are a document "chests" {"playerChests", "freeChests"};
// a new account's come from <content>/server/NewAccount.json.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace localserver {

class CallRouter;
class Database;

inline constexpr int64_t kChestTimeTolerance = 30;

// The "playerChests" and "freeChests" of <content>/server/NewAccount.json (an
// empty object when the file is absent or has none); none, with the reason,
// when one is not an object.
std::optional<nlohmann::ordered_json> LoadNewAccountChests(const std::string& contentRoot, std::string* error);

// Adds the account's "playerChests" and "freeChests" to a reply's dynamic data
// (a new account's from `newAccount`, as LoadNewAccountChests gives them).
void AddChestRecords(nlohmann::ordered_json& dynamicData, Database& database, const std::string& userId,
                     const nlohmann::ordered_json& newAccount);

// False, with the reason, when Gachas.json does not read. With `selfTestRecords`
// (the store's test mode) the self-tests' gachas are added (SelfTestRecords.h).
bool RegisterChestSpinCalls(CallRouter& router, Database& database, const nlohmann::ordered_json& gameData,
                            const std::string& contentRoot, std::function<int64_t()> clock, std::string* error,
                            bool selfTestRecords = false);
// The same with the gacha definitions and new-account records given.
void RegisterChestSpinCalls(CallRouter& router, Database& database, const nlohmann::ordered_json& gameData,
                            const nlohmann::ordered_json& gachas, const nlohmann::ordered_json& newAccount,
                            std::function<int64_t()> clock);

}  // namespace localserver
