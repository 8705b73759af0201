/*
 * Answers the account calls by reading an account's player record, changing it and writing it back
 * whole. Each handler is wrapped by WithSession, which resolves the session to an account and
 * holds the player record lock while the call's body runs. The bodies check their parameters
 * first, then load the record, and those that change the caller's record finish through Reply,
 * which stores it and returns it to the client. Prices come from the conversion tables in the
 * resource definitions, which all handlers share through one state object. Push tokens and
 * progress are kept in documents of their own, outside the player record.
 */
#include "AccountRoutes.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "CallRouter.h"
#include "Database.h"
#include "UserCalls.h"
#include "GameDataFile.h"
#include "JsonMembers.h"
#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/text/JsonText.h"
#include "server/protocol/ErrorCodes.h"

namespace localserver {

using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

constexpr const char* kPlayer = "player";
constexpr const char* kProgress = "progress";
constexpr const char* kPushToken = "push_token";

ordered_json Ok() { return {{"result", 1}, {"errorCode", ErrorCodes::None}}; }

std::optional<std::string> Text(const ordered_json& p, const char* name) { return TextParameter(p, name); }

// Treats an empty parameter like a missing one, so callers need a single check before using the
// text as an id or a key.
std::optional<std::string> NonEmptyText(const ordered_json& p, const char* name) {
    auto text = Text(p, name);
    if (!text || text->empty()) return std::nullopt;
    return text;
}

std::optional<int> Int(const ordered_json& p, const char* name) {
    auto value = IntegerParameter(p, name);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

std::vector<int> Ints(const ordered_json& definition, const char* name) {
    std::vector<int> out;
    auto it = definition.find(name);
    if (it == definition.end() || !it->is_array()) return out;
    // Entries that are not numbers are skipped. Clamping before the cast pins a value such as
    // 3000000000 to the largest int instead of letting it wrap.
    for (const auto& v : *it)
        if (v.is_number()) out.push_back(static_cast<int>(std::clamp<int64_t>(WholeValue(v), INT32_MIN, INT32_MAX)));
    return out;
}

// Step pricing: the value of the highest threshold that the amount reaches. With thresholds {1,
// 100} and values {5, 20}, an amount of 50 gives 5, 150 gives 20, and 0 lies below the first
// threshold and gives 0.
int ValueByRange(int amount, const std::vector<int>& t, const std::vector<int>& v) {
    if (t.empty() || v.empty() || amount < t[0]) return 0;
    size_t k = 0;
    for (size_t j = 0; j < t.size() && j < v.size(); ++j)
        if (amount >= t[j] && t[j] >= t[k]) k = j;
    return v[k];
}

// Linear pricing between two points, a lower (rl, vl) and an upper (ru, vu), where the lower one
// is the origin unless a threshold replaces it. With thresholds {10, 100} and values {1, 5}, an
// amount of 55 is halfway and gives 3, while 5 is halfway from the origin to the first point and
// gives 0.5, rounded up to 1.
int InterpolatedValueByRange(int amount, const std::vector<int>& t, const std::vector<int>& v) {
    size_t n = std::min(t.size(), v.size());
    if (n == 0) return 0;
    double ru, vu, rl = 0, vl = 0;
    if (amount < t[0]) {
        ru = t[0];
        vu = v[0];
    } else {
        // The upper point is the nearest threshold above the amount, found by comparing all of
        // them, so the search does not need a sorted list.
        std::optional<size_t> u;
        for (size_t j = 0; j < n; ++j)
            if (t[j] > amount && (!u || t[j] < t[*u])) u = j;
        // Above every threshold the last point serves as the upper one and the line is extended
        // past it. With thresholds {10, 100} and values {1, 5}, an amount of 190 gives e = 2 and 2
        // * 5 - 1 = 9.
        if (!u) u = n - 1;
        std::optional<size_t> l;
        // Leaving out the upper point keeps the two ends distinct when the amount lies beyond the
        // last threshold. With a single threshold nothing is found and the origin stays, so a
        // value of 10 at 100 makes 250 cost 25.
        for (size_t j = 0; j < n; ++j)
            if (j != *u && amount >= t[j] && (!l || t[j] >= t[*l])) l = j;
        ru = t[*u];
        vu = v[*u];
        if (l) {
            rl = t[*l];
            vl = v[*l];
        }
    }
    // Equal ends would divide by zero below. This happens with a single threshold of 0 or with a
    // threshold listed twice.
    if (ru == rl) return static_cast<int>(std::ceil(vu));
    double e = (amount - rl) / (ru - rl);
    return static_cast<int>(std::ceil(e * vu + vl * (1 - e)));
}

// The outcome of a purchase check. The other two members are usable only when `refusal` is 0, and
// `definition` points into the shared definitions instead of owning a copy.
struct Purchase {
    const ordered_json* definition;
    std::string premium;
    int refusal;
};

// Shared by all registered handlers. The database is held by reference and must outlive them; the
// definitions are an own copy that no handler changes.
struct AccountRoutesState {
    AccountRoutesState(Database& db, ordered_json defs) : database(db), definitions(std::move(defs)) {}
    Database& database;
    ordered_json definitions;

    std::optional<std::string> PremiumId() const {
        // The first definition flagged as premium wins, in the order of the game data.
        for (const auto& [id, definition] : definitions.items())
            if (FlagMember(definition, "premium")) return id;
        return std::nullopt;
    }
    const ordered_json* Definition(const std::string& resource) const {
        auto it = definitions.find(resource);
        return it != definitions.end() && it->is_object() ? &*it : nullptr;
    }
    // A resource to buy with the premium resource: its definition, or why it cannot be bought.
    Purchase Buying(const std::string& resource) const {
        const ordered_json* definition = Definition(resource);
        if (!definition) return {nullptr, {}, ErrorCodes::UserUnknownResource};
        auto premium = PremiumId();
        if (!premium) return {nullptr, {}, ErrorCodes::UserResourcePremiumNotFound};
        // The premium resource cannot be bought with itself, so the callers can treat the price
        // and the purchased amount as two separate balances.
        if (*premium == resource) return {nullptr, {}, ErrorCodes::BadParameters};
        return {definition, *premium, 0};
    }
    ordered_json Player(const std::string& userId) { return LoadPlayerRecord(database, definitions, userId); }
    // The reply carries the complete record, not just the changed member. Any change must be made
    // to `player` before this call.
    ordered_json Reply(const std::string& userId, const ordered_json& player) {
        StorePlayerRecord(database, userId, player);
        ordered_json reply = Ok();
        reply["player"] = player;
        return reply;
    }
};

using State = std::shared_ptr<AccountRoutesState>;
using Body = std::function<ordered_json(AccountRoutesState&, const std::string& userId, const ordered_json& p)>;

// The session's account first: a call without a known session goes no further.
CallRouter::Handler WithSession(State state, Body body) {
    // The handler owns its share of the state, so the state lives as long as any registered
    // handler does.
    return [state = std::move(state), body = std::move(body)](const ordered_json& p) {
        auto user = SessionAccount(state->database, p);
        if (!user) return SessionRefused();
        // Taken after the session check, so refused calls never wait for it, and held until the
        // body returns, which covers the whole load, change and store. The mutex is not recursive:
        // a body must not lock it again.
        std::lock_guard lock(PlayerRecordLock());
        return body(*state, *user, p);
    };
}

ordered_json CheckLink(AccountRoutesState& s, const std::string& user, const ordered_json& p) {
    auto id = NonEmptyText(p, "id");
    if (!id) return FailReply(ErrorCodes::BadParameters);
    // The id is looked up without regard to its network. An unlinked id and one linked to another
    // account give different errors, so the client can tell the cases apart; only the caller's own
    // link returns the player.
    auto linked = s.database.LinkedUserOnAnyNetwork(*id);
    if (!linked) return FailReply(ErrorCodes::SocialNetworkLinkDoesNotExist);
    if (*linked != user) return FailReply(ErrorCodes::SocialNetworkLinkAlreadyExists);
    ordered_json reply = Ok();
    reply["player"] = s.Player(user);
    return reply;
}

ordered_json UpdateLink(AccountRoutesState& s, const std::string& user, const ordered_json& p) {
    auto id = NonEmptyText(p, "id");
    auto network = NonEmptyText(p, "socialNetwork");
    // Comparing the optional with the account also refuses a call without idUser, since an empty
    // optional equals no text.
    if (!id || !network || Text(p, "idUser") != user) return FailReply(ErrorCodes::BadParameters);
    const bool forceOverride = FlagParameter(p, "forceOverride", false);
    auto existing = s.database.LinkedUser(*network, *id);
    // An id already linked to the caller passes straight through, so repeating the call refreshes
    // the stored details. Only a link held by another account needs forceOverride.
    if (existing && *existing != user) {
        if (!forceOverride) return FailReply(ErrorCodes::SocialNetworkLinkAlreadyExists);
        // The former owner's record has its own entry for the network, separate from the link
        // itself. It is removed here, or that account would still show the link after losing it.
        ordered_json previous = s.Player(*existing);
        previous["social_network_data"].erase(*network);
        StorePlayerRecord(s.database, *existing, previous);
    }
    if (!s.database.StoreLink(*network, *id, user)) return FailReply(ErrorCodes::UnexpectedException);
    // The caller's record is loaded only once the link is stored, so a failed link leaves it
    // unchanged.
    ordered_json player = s.Player(user);
    player["social_network_data"][*network] = {{"id", *id},
                                               {"social_network", *network},
                                               {"real_name", Text(p, "realName").value_or("")},
                                               {"email", Text(p, "email").value_or("")},
                                               {"extra", Text(p, "extra").value_or("")}};
    return s.Reply(user, player);
}

ordered_json UpdateToken(AccountRoutesState& s, const std::string& user, const ordered_json& p) {
    auto token = NonEmptyText(p, "token");
    if (!token || Text(p, "id_user") != user) return FailReply(ErrorCodes::BadParameters);
    ordered_json record = {{"token", *token},
                           {"language", Text(p, "language").value_or("")},
                           {"platform", Text(p, "platform").value_or("")}};
    // The token has its own document kind, so it is not part of the player record that the other
    // calls send back.
    if (!s.database.StoreDocument(user, kPushToken, record.dump())) return FailReply(ErrorCodes::UnexpectedException);
    ordered_json reply = Ok();
    // The dereference relies on WithSession, which has already refused a call without a known
    // session.
    reply["session"] = *Text(p, "session");
    return reply;
}

// Sets one text member of the player record from the parameter of the same name.
Body SetPlayerText(const char* member, int refusal) {
    // `member` is captured as a bare pointer, so it must outlive the handler, as the string
    // literals passed at registration do. It serves both as the parameter's name and as the
    // record's key.
    return [member, refusal](AccountRoutesState& s, const std::string& user, const ordered_json& p) {
        auto value = NonEmptyText(p, member);
        if (!value) return FailReply(refusal);
        ordered_json player = s.Player(user);
        player[member] = *value;
        return s.Reply(user, player);
    };
}

int Held(const ordered_json& player, const std::string& resource) {
    // The lookup on a const value does not create members, so the record must already have
    // "resources", as new records do. A resource missing from it, or one that is not an integer,
    // counts as 0.
    const auto& resources = player["resources"];
    auto it = resources.find(resource);
    return it != resources.end() && it->is_number_integer()
               ? static_cast<int>(std::clamp<int64_t>(WholeValue(*it), INT32_MIN, INT32_MAX))
               : 0;
}

// Buys `amount` of a resource with the premium resource: the premium held must exceed the price.
ordered_json ConvertResource(AccountRoutesState& s, const std::string& user, const ordered_json& p) {
    auto resource = NonEmptyText(p, "resource");
    auto amount = Int(p, "amount");
    // Zero and negative amounts are refused before pricing. PremiumPrice gives 0 for a negative
    // amount, which would otherwise take resources away at no charge.
    if (!resource || !amount || *amount <= 0) return FailReply(ErrorCodes::BadParameters);
    Purchase purchase = s.Buying(*resource);
    if (purchase.refusal) return FailReply(purchase.refusal);
    const ordered_json* definition = purchase.definition;
    const std::string* premium = &purchase.premium;
    ordered_json player = s.Player(user);
    int price = PremiumPrice(*definition, *amount);
    int held = Held(player, *premium);
    // At a price of 5, holding 5 is refused and holding 6 leaves 1. FillWarehouse differs: there
    // the last premium unit may be spent.
    if (held <= price) return FailReply(ErrorCodes::UserFillWarehouseInsufficientPremium);
    player["resources"][*premium] = held - price;
    player["resources"][*resource] = Held(player, *resource) + *amount;
    return s.Reply(user, player);
}

// Fills a resource up to `percentage` (default 100) of its warehouse capacity, paid in the premium resource.
ordered_json FillWarehouse(AccountRoutesState& s, const std::string& user, const ordered_json& p) {
    auto resource = NonEmptyText(p, "resource");
    if (!resource) return FailReply(ErrorCodes::BadParameters);
    const double percentage = NumberParameter(p, "percentage").value_or(100);
    // The range excludes 0 and stops at 100, so the target cannot exceed the capacity.
    if (percentage <= 0 || percentage > 100) return FailReply(ErrorCodes::BadParameters);
    Purchase purchase = s.Buying(*resource);
    if (purchase.refusal) return FailReply(purchase.refusal);
    const ordered_json* definition = purchase.definition;
    const std::string* premium = &purchase.premium;
    ordered_json player = s.Player(user);
    const auto capacity = static_cast<int>(WholeMember(*definition, "min_warehouse_capacity"));
    // Rounded down to whole units: a capacity of 250 at 33 percent gives 82.5 and a target of 82.
    int target = static_cast<int>(std::floor(capacity * percentage / 100));
    int held = Held(player, *resource);
    // Past this check target - held is positive. Only that missing part is priced: with a target
    // of 500 and 200 held, the price is that of 300 units.
    if (held >= target) return FailReply(ErrorCodes::UserFillAlreadyMax);
    int price = PremiumPrice(*definition, target - held);
    int premiumHeld = Held(player, *premium);
    if (premiumHeld < price) return FailReply(ErrorCodes::UserFillWarehouseInsufficientPremium);
    player["resources"][*premium] = premiumHeld - price;
    player["resources"][*resource] = target;
    return s.Reply(user, player);
}

ordered_json ProgressSet(AccountRoutesState& s, const std::string& user, const ordered_json& p) {
    auto chapter = NonEmptyText(p, "chapter");
    auto level = Int(p, "current_level");
    if (!chapter || !level) return FailReply(ErrorCodes::BadParameters);
    auto stored = s.database.LoadDocument(user, kProgress);
    ordered_json progress;
    // A missing or unreadable document starts as an empty object, so a first call needs no special
    // case.
    if (!stored || !platform::JsonText::Parse(*stored, progress) || !progress.is_object())
        progress = ordered_json::object();
    ordered_json record = {{"id", *chapter}, {"currentLevel", *level}};
    // The level sent replaces the stored one for this chapter, even when it is lower. Other
    // chapters stay as they were.
    progress[*chapter] = record;
    if (!s.database.StoreDocument(user, kProgress, progress.dump())) return FailReply(ErrorCodes::UnexpectedException);
    ordered_json reply = Ok();
    // Only the changed chapter is sent back. The nested braces build objects, because a pair that
    // starts with text becomes a member.
    reply["dynamicData"] = {{"progress", {{*chapter, record}}}};
    return reply;
}

// The ranking "elo": the accounts by rating, best first (at most kRankingSize
// entries), with the caller's own place and rating.
constexpr int kRankingSize = 100;

ordered_json RefreshRanking(AccountRoutesState& s, const std::string& user, const ordered_json&) {
    ordered_json player = s.Player(user);
    // The queries below read stored documents only, so an account that has no record yet is saved
    // first; otherwise the caller would be missing from the list.
    if (!s.database.LoadDocument(user, kPlayer)) StorePlayerRecord(s.database, user, player);
    const int64_t elo = WholeMember(player, "elo");
    // Ratings are sorted best first, with ties settled by account id so that the order is stable.
    // Documents that are not valid JSON are filtered out, since json_extract raises an error on
    // them.
    auto rows = s.database.Query(
        "SELECT id_user, COALESCE(json_extract(body, '$.nick'), ''), COALESCE(json_extract(body, '$.elo'), 0) "
        "FROM documents WHERE kind = 'player' AND json_valid(body) ORDER BY 3 DESC, id_user LIMIT ?",
        {Database::Number(kRankingSize)});
    // Counts the accounts ahead of the caller by the same order as the list: a higher rating, or
    // an equal one with a smaller id. For a at 1500 and b and c at 1400, c has two ahead and is
    // placed third. The count has no limit, so callers outside the listed entries also get their
    // place.
    auto above = s.database.Query(
        "SELECT COUNT(*) FROM documents WHERE kind = 'player' AND json_valid(body) AND "
        "(COALESCE(json_extract(body, '$.elo'), 0) > ? OR (COALESCE(json_extract(body, '$.elo'), 0) = ? AND id_user < ?))",
        {Database::Number(elo), Database::Number(elo), Database::Text(user)});
    if (!rows || !above || above->empty()) return FailReply(ErrorCodes::UnexpectedException);
    ordered_json entries = ordered_json::array();
    for (const auto& row : *rows)
        entries.push_back({{"id_user", row[0]}, {"nick", row[1]}, {"ranking_score", std::stoll(row[2])}});
    ordered_json reply = Ok();
    reply["rankingData"] = {{"rankings",
                             {{"elo", {{"ranking", std::move(entries)},
                                       {"position", std::stoll((*above)[0][0]) + 1},
                                       {"score", elo}}}}}};
    return reply;
}

}  // namespace

// Used by both purchase calls, so a resource costs the same by either. The interpolate_conversion
// flag picks the line between points over the steps.
int PremiumPrice(const ordered_json& definition, int amount) {
    if (amount < 0 || !definition.is_object()) return 0;
    auto thresholds = Ints(definition, "premium_conversion_range");
    auto values = Ints(definition, "premium_conversion_value");
    return FlagMember(definition, "interpolate_conversion") ? InterpolatedValueByRange(amount, thresholds, values)
                                                             : ValueByRange(amount, thresholds, values);
}

ordered_json LoadResourceDefinitions(const std::string& contentRoot) {
    auto document = LoadGameDataFile(contentRoot, nullptr);
    // Without game data the definitions are empty: new accounts then start with no resources, and
    // each purchase is refused as an unknown resource.
    return document ? ResourceDefinitions(*document) : ordered_json::object();
}

ordered_json ResourceDefinitions(const ordered_json& gameData) {
    const ordered_json* resources = ObjectMember(GameDataInner(gameData), "resources");
    return resources ? *resources : ordered_json::object();
}

ordered_json LoadPlayerRecord(Database& database, const ordered_json& definitions, const std::string& userId) {
    // A stored record is returned as it is, without adding resources defined since. An unreadable
    // one is logged and replaced by a fresh record in memory only; the database keeps the old text
    // until a caller stores the new one.
    if (auto stored = database.LoadDocument(userId, kPlayer)) {
        ordered_json player;
        if (platform::JsonText::Parse(*stored, player) && player.is_object()) return player;
        platform::Log::Error("orchard-server: the player record of " + userId + " is not JSON; starting it again");
    }
    ordered_json resources = ordered_json::object();
    for (const auto& [id, definition] : definitions.items())
        if (definition.is_object()) resources[id] = WholeMember(definition, "initial");
    return {{"id_user", userId},           {"nick", ""}, {"resources", resources}, {"elo", 0},
            {"social_network_data", ordered_json::object()}};
}

std::mutex& PlayerRecordLock() {
    // A function-local static gives the process a single mutex, created on first use, and C++
    // makes that creation thread-safe.
    static std::mutex lock;
    return lock;
}

bool StorePlayerRecord(Database& database, const std::string& userId, const ordered_json& player) {
    // Replaces the whole document, so `player` must be a full record that was loaded and changed,
    // not just the changed members.
    return database.StoreDocument(userId, kPlayer, player.dump());
}

ordered_json AccountRecords(Database& database, const char* query, const std::string& userId) {
    ordered_json records = ordered_json::object();
    // Expects the id in the first column and the record in the second. A failed query gives the
    // same empty object as an account without rows, and when an id repeats, the later row's record
    // wins.
    if (auto rows = database.Query(query, {Database::Text(userId)}))
        for (const auto& row : *rows) {
            ordered_json record;
            if (platform::JsonText::Parse(row[1], record) && record.is_object()) records[row[0]] = std::move(record);
        }
    return records;
}

void RegisterAccountRoutes(CallRouter& router, Database& database, ordered_json resourceDefinitions) {
    // One state serves all the routes, so the definitions are moved in once and not copied for
    // each handler.
    auto state = std::make_shared<AccountRoutesState>(database, std::move(resourceDefinitions));
    router.Register("User/CheckLink", WithSession(state, CheckLink));
    router.Register("User/UpdateLink", WithSession(state, UpdateLink));
    router.Register("User/UpdateToken", WithSession(state, UpdateToken));
    router.Register("User/UpdateNick", WithSession(state, SetPlayerText("nick", ErrorCodes::UsedOrInvalidNick)));
    router.Register("User/ChangeAvatar", WithSession(state, SetPlayerText("avatar", ErrorCodes::BadParameters)));
    router.Register("User/ConvertResource", WithSession(state, ConvertResource));
    router.Register("User/FillWarehouse", WithSession(state, FillWarehouse));
    router.Register("Progress/Set", WithSession(state, ProgressSet));
    router.Register("/User/RefreshRanking", WithSession(state, RefreshRanking));
}

}  // namespace localserver
