#include "InBoxCalls.h"

#include <nlohmann/json.hpp>

#include "AccountItems.h"
#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "GameDataFile.h"
#include "JsonMembers.h"
#include "UserCalls.h"
#include "server/protocol/ErrorCodes.h"

namespace localserver {

using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

const char* kInBoxSchema = R"(
CREATE TABLE IF NOT EXISTS account_inbox (
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    id TEXT NOT NULL,
    expiration INTEGER NOT NULL,
    record TEXT NOT NULL,
    PRIMARY KEY (id_user, id)
);
CREATE TABLE IF NOT EXISTS account_inbox_refresh (
    id_user TEXT PRIMARY KEY REFERENCES accounts(id_user),
    last_refresh INTEGER NOT NULL
);
)";

}  // namespace

struct InBoxCalls::Data {
    ordered_json resources = ordered_json::object();
    ordered_json boosters = ordered_json::object();
};

InBoxCalls::InBoxCalls(Database& database, const ordered_json& gameData, Clock clock)
    : database_(database), data_(std::make_unique<Data>()), clock_(std::move(clock)) {
    const ordered_json& inner = GameDataInner(gameData);
    if (const ordered_json* r = ObjectMember(inner, "resources")) data_->resources = *r;
    if (const ordered_json* b = ObjectMember(inner, "boosters")) data_->boosters = *b;
    if (!clock_) clock_ = SystemUnixSeconds;
}

InBoxCalls::~InBoxCalls() = default;

bool InBoxCalls::Open(std::string* error) {
    return database_.ExecScript(kInBoxSchema, error) && database_.ExecScript(kAccountItemsSchema, error);
}

ordered_json InBoxCalls::InboxMember(const std::string& userId, bool refreshed) {
    const int64_t now = clock_();
    database_.Query("DELETE FROM account_inbox WHERE id_user = ? AND expiration > 0 AND expiration < ?",
                    {Database::Text(userId), Database::Number(now)});
    if (refreshed)
        database_.Query("INSERT INTO account_inbox_refresh VALUES (?, ?) ON CONFLICT(id_user) DO UPDATE SET "
                        "last_refresh = excluded.last_refresh",
                        {Database::Text(userId), Database::Number(now)});
    auto last = database_.Query("SELECT last_refresh FROM account_inbox_refresh WHERE id_user = ?",
                                {Database::Text(userId)});
    ordered_json messages =
        AccountRecords(database_, "SELECT id, record FROM account_inbox WHERE id_user = ? ORDER BY rowid", userId);
    const int64_t count = static_cast<int64_t>(messages.size());
    return {{"last_refresh", last && !last->empty() ? std::stoll((*last)[0][0]) : 0},
            {"messages", std::move(messages)},
            {"message_count", count}};
}

ordered_json InBoxCalls::Refresh(const ordered_json& parameters) {
    auto user = SessionAccount(database_, parameters);
    if (!user) return SessionRefused();
    ordered_json reply = OkReply();
    reply["dynamicData"] = {{"inbox", InboxMember(*user, true)}};
    return reply;
}

ordered_json InBoxCalls::Delete(const ordered_json& parameters) {
    auto user = SessionAccount(database_, parameters);
    if (!user) return SessionRefused();
    const auto id = TextParameter(parameters, "message_id");
    if (!id) return FailReply(ErrorCodes::BadParameters);
    auto removed = database_.Query("DELETE FROM account_inbox WHERE id_user = ? AND id = ? RETURNING id",
                                   {Database::Text(*user), Database::Text(*id)});
    if (!removed) return FailReply(ErrorCodes::UnexpectedException);
    if (removed->empty()) return FailReply(ErrorCodes::InBoxMessageNotFound);
    ordered_json reply = OkReply();
    reply["dynamicData"] = {{"inbox", InboxMember(*user, false)}};
    return reply;
}

ordered_json InBoxCalls::Claim(const ordered_json& parameters) {
    auto user = SessionAccount(database_, parameters);
    if (!user) return SessionRefused();
    const auto id = TextParameter(parameters, "message_id");
    if (!id) return FailReply(ErrorCodes::BadParameters);
    std::lock_guard lock(PlayerRecordLock());
    const ordered_json inbox = InboxMember(*user, false);
    auto found = inbox["messages"].find(*id);
    if (found == inbox["messages"].end()) return FailReply(ErrorCodes::InBoxMessageNotFound);
    const ordered_json* body = ObjectMember(*found, "body");
    const ordered_json* loot = body ? ArrayMember(*body, "loot") : nullptr;
    if (!loot || loot->empty()) return FailReply(ErrorCodes::InBoxMessageHasNoRewards);

    ordered_json player = LoadPlayerRecord(database_, data_->resources, *user);
    ordered_json& resources = player["resources"];
    if (!resources.is_object()) resources = ordered_json::object();
    ordered_json prizes = ordered_json::array(), items = ordered_json::object();
    bool stored = true;
    for (const auto& prize : *loot) {
        if (!prize.is_object()) continue;
        const std::string type = TextMember(prize, "type"), what = TextMember(prize, "json");
        const int64_t value = WholeMember(prize, "value");
        if (type == "RESOURCES" && data_->resources.contains(what)) {
            resources[what] = WholeMember(resources, what.c_str()) + value;
        } else if (type == "ITEMS" && data_->boosters.contains(what)) {
            auto total = AddAccountItem(database_, *user, what, value);
            stored = stored && total.has_value();
            if (stored) items[what] = {{"id", what}, {"templateId", what}, {"quantity", *total}};
        } else {
            continue;
        }
        prizes.push_back(prize);
    }
    stored = stored && database_
                           .Query("DELETE FROM account_inbox WHERE id_user = ? AND id = ?",
                                  {Database::Text(*user), Database::Text(*id)})
                           .has_value();
    if (!stored || !StorePlayerRecord(database_, *user, player)) return FailReply(ErrorCodes::UnexpectedException);
    ordered_json reply = OkReply();
    reply["player"] = std::move(player);
    reply["dynamicData"] = {{"inbox", InboxMember(*user, false)}};
    if (!items.empty()) reply["dynamicData"]["items"] = std::move(items);
    reply["prizes"] = std::move(prizes);
    return reply;
}

bool InBoxCalls::AddMessage(const std::string& userId, const ordered_json& message, std::string* error) {
    const std::string id = message.is_object() ? TextMember(message, "id") : std::string();
    if (id.empty()) {
        if (error) *error = "a message is a JSON object with an id";
        return false;
    }
    if (!database_.AccountExists(userId)) {
        if (error) *error = "unknown account";
        return false;
    }
    const bool stored = database_
                            .Query("INSERT OR REPLACE INTO account_inbox VALUES (?, ?, ?, ?)",
                                   {Database::Text(userId), Database::Text(id),
                                    Database::Number(WholeMember(message, "expiration")), Database::Text(message.dump())})
                            .has_value();
    if (!stored && error) *error = "the message could not be stored";
    return stored;
}

std::shared_ptr<InBoxCalls> RegisterInBoxCalls(CallRouter& router, Database& database, const ordered_json& gameData,
                                               std::string* error, InBoxCalls::Clock clock) {
    auto calls = std::make_shared<InBoxCalls>(database, gameData, std::move(clock));
    if (!calls->Open(error)) return nullptr;
    router.Register("InBox/Refresh", [calls](const ordered_json& p) { return calls->Refresh(p); });
    router.Register("InBox/Claim", [calls](const ordered_json& p) { return calls->Claim(p); });
    router.Register("InBox/Delete", [calls](const ordered_json& p) { return calls->Delete(p); });
    return calls;
}

}  // namespace localserver
