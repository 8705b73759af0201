/*
 * Answers purchases from a snapshot of the game data's goods and keeps each accepted transaction
 * in a table, so that it counts once. A call passes the session check, then runs its body under
 * the lock on player records. Store packs, bought alone or through a sale, share one path: find
 * the pack, check the receipt, record the transaction, then let the game calls grant the contents.
 * Goods paid for with game resources need no receipt and change the player record here.
 * Registration creates the table and sets the offered sales before the routes can be reached.
 */
#include "StoreCalls.h"

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>

#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "GameCalls.h"
#include "GameDataFile.h"
#include "JsonMembers.h"
#include "UserCalls.h"
#include "platform/store/SandboxReceipt.h"
#include "server/protocol/ErrorCodes.h"

namespace localserver {

using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

// The primary key covers the transaction id alone, not the id with the account, so a receipt
// granted to one account cannot be granted to another.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS store_transactions (
    tid TEXT PRIMARY KEY,
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    in_app TEXT NOT NULL,
    sale_id TEXT
);
)";

constexpr const char* kTestSkuPrefix = "android.test.";

// A missing section becomes an empty object, so later lookups in it end in the ordinary "not
// found" replies.
ordered_json Section(const ordered_json& inner, const char* name) {
    const ordered_json* section = ObjectMember(inner, name);
    return section ? *section : ordered_json::object();
}

class StoreCalls {
public:
    // The sections are copied, so the game data need not outlive this object and later changes to
    // it are not seen. The database is held by reference and must outlive it.
    StoreCalls(Database& database, const ordered_json& gameData, std::shared_ptr<GameCalls> gameCalls,
               StoreCallSettings settings)
        : database_(database), gameCalls_(std::move(gameCalls)), settings_(std::move(settings)) {
        const ordered_json& inner = GameDataInner(gameData);
        resources_ = Section(inner, "resources");
        inApps_ = Section(inner, "inApps");
        inGames_ = Section(inner, "inGames");
        sales_ = Section(inner, "sales");
        boosters_ = Section(inner, "boosters");
    }

    ordered_json BuyInApp(const ordered_json& p) { return WithSession(p, &StoreCalls::DoBuyInApp); }
    ordered_json BuyTest(const ordered_json& p) { return WithSession(p, &StoreCalls::DoBuyTest); }
    ordered_json BuyInGame(const ordered_json& p) { return WithSession(p, &StoreCalls::DoBuyInGame); }
    ordered_json SalesPurchase(const ordered_json& p) { return WithSession(p, &StoreCalls::DoSalesPurchase); }
    ordered_json SalesRefresh(const ordered_json& p) { return WithSession(p, &StoreCalls::DoSalesRefresh); }

private:
    using Body = ordered_json (StoreCalls::*)(const std::string& user, const ordered_json& p);

    // The lock is held for the whole body. The bodies load the player record, change it and store
    // it, and two purchases interleaving there could overwrite each other's result.
    ordered_json WithSession(const ordered_json& p, Body body) {
        auto user = SessionAccount(database_, p);
        if (!user) return SessionRefused();
        std::lock_guard lock(PlayerRecordLock());
        return (this->*body)(*user, p);
    }

    // Null for an unknown id and also for a record that is not an object. The pointer leads into
    // the map, so it holds only while the map is unchanged; the sections are not modified after
    // construction.
    const ordered_json* Find(const ordered_json& map, const std::string& id) const {
        auto it = map.find(id);
        return it != map.end() && it->is_object() ? &*it : nullptr;
    }

    // The transaction id of a receipt that may be granted for the pack; none, with the refusal, otherwise.
    std::optional<std::string> CheckReceipt(const ordered_json& p, const ordered_json& pack, ordered_json& refusal) {
        const std::string sku = TextMember(pack, "sku");
        const std::string receipt = TextParameter(p, "receipt").value_or("");
        const std::string signature = TextParameter(p, "key").value_or("");
        // Set before any check, so that each early return below already carries its refusal.
        refusal = FailReply(ErrorCodes::InAppInvalidReceipt);
        // Both fields must be empty to take this branch. A receipt without a signature, or the
        // reverse, goes on to the verification.
        if (receipt.empty() && signature.empty()) {
            // Only the store's test products come without a receipt, and only in test mode.
            if (!settings_.testMode || sku.rfind(kTestSkuPrefix, 0) != 0) return std::nullopt;
            // The counter separates ids made within the same second, and the time separates those
            // of different server runs, as the counter starts again with each run. The first could
            // read "TEST-1-1700000000".
            return "TEST-" + std::to_string(++testTransactions_) + "-" + std::to_string(std::time(nullptr));
        }
        auto purchase = platform::SandboxReceipt::Verify(settings_.receiptKey, receipt, signature);
        // A valid receipt for another product is refused too, otherwise the receipt of one pack
        // could be used to obtain a different one.
        if (!purchase || purchase->productId != sku) return std::nullopt;
        return purchase->orderId;
    }

    // Records the transaction once; false when it was granted before (a replayed receipt).
    bool RecordTransaction(const std::string& tid, const std::string& user, const std::string& inApp,
                           const std::string& saleId, bool& failed) {
        // Insert and duplicate check are one statement. On a conflict nothing is inserted and
        // RETURNING gives no row, so an empty result means the id was already there, while no
        // result at all means the query failed.
        auto inserted = database_.Query(
            "INSERT INTO store_transactions VALUES (?, ?, ?, ?) ON CONFLICT(tid) DO NOTHING RETURNING tid",
            {Database::Text(tid), Database::Text(user), Database::Text(inApp), Database::Text(saleId)});
        failed = !inserted;
        return inserted && !inserted->empty();
    }

    // The pack and sale checks come before the receipt is recorded, so a request with a wrong id
    // does not use up its transaction.
    ordered_json Grant(const std::string& user, const ordered_json& p, const std::string& saleId) {
        const std::string* inApp = ParameterText(p, "inApp");
        if (!inApp || inApp->empty()) return FailReply(ErrorCodes::BadParameters);
        const ordered_json* pack = Find(inApps_, *inApp);
        if (!pack) return FailReply(ErrorCodes::InAppNotFound);
        if (!saleId.empty()) {
            const ordered_json* sale = Find(sales_, saleId);
            if (!sale) return FailReply(ErrorCodes::SaleNotFound);
            const std::string sold = TextMember(*sale, "in_app");
            // A sale may name its pack by the pack's id or by its sku; either match is accepted.
            if (sold != *inApp && sold != TextMember(*pack, "sku")) return FailReply(ErrorCodes::SaleIndexInvalid);
        }
        ordered_json refusal;
        auto tid = CheckReceipt(p, *pack, refusal);
        if (!tid) return refusal;
        bool failed = false;
        // Recording comes before granting, so a repeated receipt stops here and never reaches the
        // grant. The flag tells a database failure from such a repeat.
        if (!RecordTransaction(*tid, user, *inApp, saleId, failed))
            return FailReply(failed ? ErrorCodes::UnexpectedException : ErrorCodes::InAppInvalidReceipt);
        ordered_json reply = gameCalls_->GrantInApp(user, *inApp);
        if (reply.value("result", 0) == 1) reply["tid"] = *tid;
        return reply;
    }

    ordered_json DoBuyInApp(const std::string& user, const ordered_json& p) { return Grant(user, p, ""); }

    ordered_json DoSalesPurchase(const std::string& user, const ordered_json& p) {
        const std::string* saleId = ParameterText(p, "saleId");
        if (!saleId || saleId->empty()) return FailReply(ErrorCodes::BadParameters);
        ordered_json reply = Grant(user, p, *saleId);
        if (reply.value("result", 0) != 1) return reply;
        // Without standing offers the purchase uses up the player's sale. With them the flag is
        // false and the same records are sent again.
        reply["noSales"] = offeredSales_.empty();
        if (!offeredSales_.empty()) {
            // Indexing creates a null member when the grant sent none, hence the replacement. An
            // existing object is kept, so the grant's other records stay in the reply.
            if (!reply["dynamicData"].is_object()) reply["dynamicData"] = ordered_json::object();
            reply["dynamicData"]["sales"] = offeredSales_;
        }
        return reply;
    }

    ordered_json DoSalesRefresh(const std::string& user, const ordered_json&) {
        ordered_json reply = OkReply();
        reply["player"] = LoadPlayerRecord(database_, resources_, user);
        reply["noSales"] = false;
        return reply;
    }

    ordered_json DoBuyTest(const std::string& user, const ordered_json& p) {
        const std::string* tid = ParameterText(p, "tid");
        if (!tid) return FailReply(ErrorCodes::BadParameters);
        // The account is part of the condition, so a transaction granted to someone else answers
        // false, the same as an unknown one.
        auto found = database_.Query("SELECT tid FROM store_transactions WHERE tid = ? AND id_user = ?",
                                     {Database::Text(*tid), Database::Text(user)});
        if (!found) return FailReply(ErrorCodes::UnexpectedException);
        ordered_json reply = OkReply();
        reply["v"] = !found->empty();
        return reply;
    }

    ordered_json DoBuyInGame(const std::string& user, const ordered_json& p) {
        const std::string* id = ParameterText(p, "inGame");
        if (!id || id->empty()) return FailReply(ErrorCodes::BadParameters);
        const ordered_json* good = Find(inGames_, *id);
        if (!good) return FailReply(ErrorCodes::InGameNotFound);
        const std::string resource = TextMember(*good, "resource");
        const int64_t price = WholeMember(*good, "amount");
        const std::string gain = TextMember(*good, "result_resource");
        const int64_t amount = WholeMember(*good, "amount_result");
        // Charge and gain are applied to this local copy. A refusal before StorePlayerRecord
        // leaves the stored record as it was.
        ordered_json player = LoadPlayerRecord(database_, resources_, user);
        if (!player["resources"].is_object()) player["resources"] = ordered_json::object();
        ordered_json& held = player["resources"];
        const int64_t have = WholeMember(held, resource.c_str());
        // Negative amounts are refused with the same code as a lack of funds: a negative price
        // would add to the resource paid with, and a negative gain would take from the one
        // received.
        if (price < 0 || amount < 0 || have < price) return FailReply(ErrorCodes::InGameInsufficientResources);
        held[resource] = have - price;
        ordered_json reply = OkReply();
        ordered_json prizes = ordered_json::array();
        if (Find(resources_, gain)) {
            // Read after the charge, so a good that pays and gives the same resource works out:
            // 100 held, price 30, gain 50 leaves 70, then 120.
            held[gain] = WholeMember(held, gain.c_str()) + amount;
            prizes.push_back({{"type", "RESOURCES"}, {"json", gain}, {"value", amount}});
        } else if (Find(boosters_, gain)) {
            // Boosters live in the item table, not in the player record. The first purchase
            // inserts the row and later ones add to it. With 2 held and 3 bought, the returned
            // quantity is 5, which goes into the dynamic data, while the prize shows 3.
            auto stored = database_.Query(
                "INSERT INTO account_items VALUES (?, ?, ?) ON CONFLICT(id_user, template_id) DO UPDATE SET "
                "quantity = quantity + excluded.quantity RETURNING quantity",
                {Database::Text(user), Database::Text(gain), Database::Number(amount)});
            if (!stored || stored->empty()) return FailReply(ErrorCodes::UnexpectedException);
            reply["dynamicData"] = {
                {"items", {{gain, {{"id", gain}, {"templateId", gain}, {"quantity", std::stoll((*stored)[0][0])}}}}}};
            prizes.push_back({{"type", "ITEMS"}, {"json", gain}, {"value", amount}});
        } else {
            return FailReply(ErrorCodes::InGameNotFound);  // a good the server cannot give
        }
        if (!StorePlayerRecord(database_, user, player)) return FailReply(ErrorCodes::UnexpectedException);
        reply["player"] = std::move(player);
        reply["prizes"] = std::move(prizes);
        return reply;
    }

    Database& database_;
    std::shared_ptr<GameCalls> gameCalls_;
    StoreCallSettings settings_;
    ordered_json resources_, inApps_, inGames_, sales_, boosters_;
    std::atomic<int> testTransactions_ = 0;

public:
    // Filled once during registration, before any route exists, and only read afterwards.
    ordered_json offeredSales_ = ordered_json::object();
};

}  // namespace

bool RegisterStoreCalls(CallRouter& router, Database& database, const ordered_json& gameData,
                        std::shared_ptr<GameCalls> gameCalls, const StoreCallSettings& settings, std::string* error,
                        const ordered_json* offeredSales) {
    if (!gameCalls) {
        if (error) *error = "the store calls need the game calls";
        return false;
    }
    if (!database.ExecScript(kSchema, error)) return false;
    auto calls = std::make_shared<StoreCalls>(database, gameData, std::move(gameCalls), settings);
    // Anything but an object is ignored and leaves the empty default, which means no standing
    // offers.
    if (offeredSales && offeredSales->is_object()) calls->offeredSales_ = *offeredSales;
    using Method = ordered_json (StoreCalls::*)(const ordered_json&);
    const std::pair<const char*, Method> routes[] = {{"Buy/InApp", &StoreCalls::BuyInApp},
                                                     {"Buy/Test", &StoreCalls::BuyTest},
                                                     {"Buy/InGame", &StoreCalls::BuyInGame},
                                                     {"Sales/Purchase", &StoreCalls::SalesPurchase},
                                                     {"Sales/Refresh", &StoreCalls::SalesRefresh}};
    // Each handler holds a shared pointer to the same object, which keeps it alive as long as a
    // route does. They therefore share the test transaction counter.
    for (const auto& route : routes)
        router.Register(route.first,
                        [calls, method = route.second](const ordered_json& p) { return ((*calls).*method)(p); });
    return true;
}

}  // namespace localserver
