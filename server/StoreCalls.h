#pragma once
// The store calls of the local server, each checking its session first
// ({"result":2,"errorCode":100} for a missing or unknown one):
//   "Buy/InApp" (inApp, receipt, key, ...): grants a pack bought in the store.
//       The receipt (the store's purchase data) must carry a signature ("key")
//       that verifies under the sandbox receipt key, name the pack's sku, and
//       hold a transaction id never granted before; else InAppInvalidReceipt
//       803 (an unknown pack: InAppNotFound 800). Replies player,
//       dynamicData, prizes and tid (the transaction id).
//   "Buy/Test" (tid): `v` true when that transaction was granted to the account.
//   "Buy/InGame" (inGame): charges `amount` of `resource` and gives
//       `amount_result` of `result_resource` (a resource, or a booster item);
//       InGameNotFound 801, InGameInsufficientResources 802. Replies player,
//       dynamicData, prizes.
//   "Sales/Purchase" (saleId and the "Buy/InApp" parameters): the same grant
//       for the pack of a sale of the game data (SaleNotFound 1302; a pack
//       that is not the sale's: SaleIndexInvalid 1303); replies also noSales
//       (true: the player's sale is used up).
//   "Sales/Refresh": replies player and noSales (false: the player's own
//       sales stand).
// Test products (a sku beginning "android.test.") are granted without a
// receipt only when the server runs in its store test mode; their
// transaction ids are made by the server.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace localserver {

class CallRouter;
class Database;
class GameCalls;

struct StoreCallSettings {
    std::string receiptKey;  // the sandbox store's receipt key; empty verifies no receipt
    bool testMode = false;
};

// `offeredSales`: the sale records every account is offered (none: the
// player's sale is used up by its purchase); a purchase then answers them
// again as the dynamic data's "sales", with noSales false.

// Opens the tables and registers the calls. Null, with the reason, on failure.
bool RegisterStoreCalls(CallRouter& router, Database& database, const nlohmann::ordered_json& gameData,
                        std::shared_ptr<GameCalls> gameCalls, const StoreCallSettings& settings, std::string* error,
                        const nlohmann::ordered_json* offeredSales = nullptr);

}  // namespace localserver
