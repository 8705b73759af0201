#pragma once
// The records the developer self-tests need of the game data (a "gold"
// resource with its conversion table, the test store product "test_inapp",
// the premium-currency offer "test_ingame", the sales "TEST_SALE_1" and
// "TEST_SALE_2" with their packs, a weekly season with two rewards under the
// product sections "_seasons" and "_seasonRewards", a new account's improvable
// item in slot 0 of its "CRAFTING" inventory and its main building, the
// building templates and the spin "TEST_SPIN1" of the building and spin
// self-tests with the gacha that spin draws), kept apart from the game's own data in
// <content>/server/SelfTestRecords.json and added to the game data the server
// answers only in its store test mode, so no player ever sees them.
//
//   {"gameData": {"resources": {"gold": {...}}, "inApps": {...}, ...}}
//
// Each record is added to its section under its id; a record of the game's
// own with that id is replaced. In that mode every account is also offered
// the self-tests' sales ("accountSales"), in the replies of the login and of
// a sale's purchase.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace localserver {

inline constexpr const char* kSelfTestRecordsFile = "server/SelfTestRecords.json";

// False, with the reason, when the file is missing or is not a document of sections of records.
bool AddSelfTestRecords(const std::string& contentRoot, nlohmann::ordered_json& gameData, std::string* error);
// The same for the records of a new account (its member "newAccount": items,
// inventories, characters by id), over those of NewAccount.json.
bool AddSelfTestAccountRecords(const std::string& contentRoot, nlohmann::ordered_json& records, std::string* error);
// The sale records every account is offered (its member "accountSales", by id),
// kept offered after a purchase; an empty object when the file has none.
nlohmann::ordered_json SelfTestAccountSales(const std::string& contentRoot);
// The self-tests' gacha definitions (its member "gachas": "categories" and
// "gachas" by id) over those of Gachas.json.
bool AddSelfTestGachas(const std::string& contentRoot, nlohmann::ordered_json& gachas, std::string* error);

}  // namespace localserver
