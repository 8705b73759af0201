/*
 * Grants live event rewards to accounts and keeps their item totals and sale records in SQL
 * tables. A claim resolves the session to an account, checks the event, its dates and the
 * account's last claim, then writes the claim, the gems and the items and answers with the updated
 * player. Events, rewards and resource definitions are copied from the game data at construction,
 * and the time comes from a replaceable clock. Open must succeed before the other database work,
 * because it creates the tables; registration does this before it exposes the claim call.
 */
#include "LiveEventCalls.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "GameDataFile.h"
#include "JsonMembers.h"
#include "platform/assets/Content.h"
#include "server/protocol/ErrorCodes.h"

namespace localserver {

using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

// The claims table has one row per account, so it remembers just the latest claim, whatever the
// event. Items are keyed by account and template, sales by account and sale id, which the upserts
// below rely on. IF NOT EXISTS lets the script run again on a database that already has the
// tables.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS live_event_claims (
    id_user TEXT PRIMARY KEY REFERENCES accounts(id_user),
    live_event_id TEXT NOT NULL,
    live_event_reward_id TEXT NOT NULL,
    live_event_reward_time INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS account_items (
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    template_id TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    PRIMARY KEY (id_user, template_id)
);
CREATE TABLE IF NOT EXISTS account_sales (
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    id TEXT NOT NULL,
    record TEXT NOT NULL,
    PRIMARY KEY (id_user, id)
);
)";



}  // namespace

struct LiveEventCalls::Data {
    ordered_json events = ordered_json::object();
    ordered_json rewards = ordered_json::object();
    ordered_json resources = ordered_json::object();  // the resource definitions, for a new account record

    // An entry that is not an object counts as absent, so callers can read members from a non-null
    // result directly.
    const ordered_json* Find(const ordered_json& map, const std::string& id) const {
        auto it = map.find(id);
        return it != map.end() && it->is_object() ? &*it : nullptr;
    }
};

// The sections are copied, so the game data document may be destroyed afterwards. A missing
// section leaves an empty object, in which every lookup fails. An empty clock is replaced by
// system time in whole seconds, the unit that the event dates are compared in.
LiveEventCalls::LiveEventCalls(Database& database, const ordered_json& gameData, Clock clock)
    : database_(database), data_(std::make_unique<Data>()), clock_(std::move(clock)) {
    const ordered_json& inner = GameDataInner(gameData);
    if (const ordered_json* events = ObjectMember(inner, "events")) data_->events = *events;
    if (const ordered_json* rewards = ObjectMember(inner, "eventRewards")) data_->rewards = *rewards;
    if (const ordered_json* resources = ObjectMember(inner, "resources")) data_->resources = *resources;
    if (!clock_)
        clock_ = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
}

// Defined here, where Data is a complete type, because deleting it through the unique_ptr needs
// its full definition.
LiveEventCalls::~LiveEventCalls() = default;

bool LiveEventCalls::Open(std::string* error) { return database_.ExecScript(kSchema, error); }

ordered_json LiveEventCalls::ClaimReward(const ordered_json& parameters) {
    const std::string* session = ParameterText(parameters, "session");
    auto user = session ? database_.SessionUser(*session) : std::nullopt;
    if (!user) return FailReply(ErrorCodes::ResultSessionNotFound);
    // Held until the reply is built: the claim check, the claim row and the player record form one
    // read-then-write sequence, which another holder of this lock must not interleave with.
    std::lock_guard lock(PlayerRecordLock());
    const std::string* eventId = ParameterText(parameters, "live_event_id");
    const std::string* rewardId = ParameterText(parameters, "live_reward_id");
    if (!eventId || !rewardId) return FailReply(ErrorCodes::BadParameters);
    const ordered_json* event = data_->Find(data_->events, *eventId);
    const ordered_json* reward = data_->Find(data_->rewards, *rewardId);
    // The reward must name this event as its own; otherwise a reward of a closed event could be
    // claimed through an open one.
    if (!event || !reward || TextMember(*reward, "event_id") != *eventId) return FailReply(ErrorCodes::BadParameters);
    const int64_t now = clock_();
    const int64_t start = WholeMember(*event, "start_date");
    // Both ends are inclusive. A missing end_date reads as 0, so such an event is refused at any
    // present-day time.
    if (now < start || now > WholeMember(*event, "end_date")) return FailReply(ErrorCodes::BadParameters);

    // Every reward of the event up to the objective of the last claim made since its start is claimed.
    auto last = database_.Query(
        "SELECT live_event_id, live_event_reward_id, live_event_reward_time FROM live_event_claims WHERE id_user = ?",
        {Database::Text(*user)});
    if (!last) return FailReply(ErrorCodes::UnexpectedException);
    // A claim from before the current start does not count, so an event that is run again with a
    // later start can be claimed afresh: with a start of 2000, a claim at 1500 is ignored. Query
    // results are read as text, hence the conversion.
    if (!last->empty() && (*last)[0][0] == *eventId && std::stoll((*last)[0][2]) >= start) {
        const ordered_json* claimed = data_->Find(data_->rewards, (*last)[0][1]);
        // Objectives act as a high-water mark. After a claim at objective 200, rewards at 100 and
        // 200 are refused and one at 300 is accepted; claiming 300 first therefore gives up the
        // lower ones.
        if (claimed && NumberMember(*claimed, "objective") >= NumberMember(*reward, "objective"))
            return FailReply(ErrorCodes::BadParameters);
    }

    // The upsert replaces the account's previous claim, also one for another event. The outcome is
    // kept in a flag that the item loop adds to and that decides the reply at the end.
    bool stored = database_.Query(
        "INSERT INTO live_event_claims VALUES (?, ?, ?, ?) ON CONFLICT(id_user) DO UPDATE SET "
        "live_event_id = excluded.live_event_id, live_event_reward_id = excluded.live_event_reward_id, "
        "live_event_reward_time = excluded.live_event_reward_time",
        {Database::Text(*user), Database::Text(*eventId), Database::Text(*rewardId), Database::Number(now)})
        .has_value();
    // The prize's gems go into the account's own record, the one the login and the
    // account calls answer, together with the claim's fields.
    ordered_json player = LoadPlayerRecord(database_, data_->resources, *user);
    // This reference points into the player object, whose members ordered_json keeps in a vector.
    // Adding the live event members below may move them, so the gems have to be written first and
    // the reference not used after that.
    ordered_json& resources = player["resources"];
    if (!resources.is_object()) resources = ordered_json::object();
    // Both operands are bounded to half the int64_t range, so the sum fits. An account with 120
    // gems and a reward of 50 ends at 170.
    if (const int64_t gems = WholeMember(*reward, "gems"); gems != 0)
        resources["gems"] = WholeMember(resources, "gems") + gems;
    player["live_event_id"] = *eventId;
    player["live_event_reward_id"] = *rewardId;
    player["live_event_reward_time"] = now;
    ordered_json items = ordered_json::object();
    // Stands in for a missing list; it must be a named object because the references below may
    // bind to it.
    const ordered_json empty = ordered_json::array();
    const ordered_json* namesMember = ArrayMember(*reward, "items");
    const ordered_json* amountsMember = ArrayMember(*reward, "items_amounts");
    const ordered_json& names = namesMember ? *namesMember : empty;
    const ordered_json& amounts = amountsMember ? *amountsMember : empty;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].is_string()) continue;
        // Names and amounts pair up by index, and a missing or non-numeric amount means one unit:
        // items ["a", "b"] with amounts [3] give 3 of a and 1 of b. A skipped name still uses up
        // its index.
        const int64_t amount = i < amounts.size() ? WholeValue(amounts[i], 1) : 1;
        const std::string templateId = names[i];
        // RETURNING gives the total after the addition, so the reply carries what the account now
        // holds: 5 held plus 3 granted answers 8. A template listed twice is added twice, and its
        // reply entry ends with the later total.
        auto total = database_.Query(
            "INSERT INTO account_items VALUES (?, ?, ?) ON CONFLICT(id_user, template_id) "
            "DO UPDATE SET quantity = quantity + excluded.quantity RETURNING quantity",
            {Database::Text(*user), Database::Text(templateId), Database::Number(amount)});
        stored = stored && total && !total->empty();
        if (stored)
            items[templateId] = {{"id", templateId}, {"templateId", templateId}, {"quantity", std::stoll((*total)[0][0])}};
    }
    // The short circuit leaves the player record unwritten when a statement above failed.
    if (!stored || !StorePlayerRecord(database_, *user, player)) return FailReply(ErrorCodes::UnexpectedException);
    return {{"result", 1},
            {"errorCode", ErrorCodes::None},
            {"player", std::move(player)},
            {"dynamicData", {{"items", items}}}};
}

// A sale without a text id is refused. Storing an existing id again updates its row in place,
// which keeps its rowid and thus its position in the list SalesMember reads.
bool LiveEventCalls::StoreSale(const std::string& userId, const ordered_json& sale) {
    const std::string* id = ParameterText(sale, "id");
    if (!id) return false;
    return database_
        .Query("INSERT INTO account_sales VALUES (?, ?, ?) ON CONFLICT(id_user, id) DO UPDATE SET record = excluded.record",
               {Database::Text(userId), Database::Text(*id), Database::Text(sale.dump())})
        .has_value();
}

ordered_json LiveEventCalls::SalesMember(const std::string& userId) {
    return AccountRecords(database_, "SELECT id, record FROM account_sales WHERE id_user = ? ORDER BY rowid", userId);
}

bool RegisterLiveEventCalls(CallRouter& router, Database& database, const std::string& contentRoot,
                            std::string* error) {
    // A load failure ends here, before the tables are created or the call is registered. The
    // document lives only until this function returns, which suffices because the constructor
    // copies what it needs.
    auto gameData = LoadGameDataFile(contentRoot, error);
    return gameData && RegisterLiveEventCalls(router, database, *gameData, error);
}

bool RegisterLiveEventCalls(CallRouter& router, Database& database, const ordered_json& gameData,
                            std::string* error, LiveEventCalls::Clock clock) {
    auto calls = std::make_shared<LiveEventCalls>(database, gameData, std::move(clock));
    if (!calls->Open(error)) return false;
    // The handler's copy of the shared pointer keeps the calls object alive after this function
    // returns, for as long as the handler itself exists.
    router.Register("LiveEvent/ClaimReward", [calls](const ordered_json& p) { return calls->ClaimReward(p); });
    return true;
}

}  // namespace localserver
