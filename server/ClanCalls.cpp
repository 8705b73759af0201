/*
 * Keeps clans and their members in two SQL tables and answers the calls that create, search, show,
 * join, leave and change them. The tables decide who belongs where; SetAccountClan copies the
 * clan's id, name and visuals into the player record after each change of membership. Calls that
 * change membership hold the player record lock from their first check to the reply. Replies are
 * built from the tables after the change, so the order of writing, SetAccountClan and Reply
 * matters. Open must have created the tables before any other method is used.
 */
#include "ClanCalls.h"

#include <nlohmann/json.hpp>

#include "AccountItems.h"
#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "GameDataFile.h"
#include "JsonMembers.h"
#include "UserCalls.h"
#include "platform/text/JsonText.h"
#include "server/protocol/ErrorCodes.h"

namespace localserver {

using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

// The primary key on id_user limits an account to one clan. NOCASE makes "Wolves" and "wolves" the
// same name, both for the UNIQUE rule and for comparisons with the column. IF NOT EXISTS lets the
// script run again on a database that already has the tables.
const char* kClanSchema = R"(
CREATE TABLE IF NOT EXISTS clans (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    description TEXT NOT NULL,
    leader_id TEXT NOT NULL REFERENCES accounts(id_user),
    visuals TEXT NOT NULL,
    score INTEGER NOT NULL DEFAULT 0,
    country_code TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS clan_members (
    id_user TEXT PRIMARY KEY REFERENCES accounts(id_user),
    clan_id TEXT NOT NULL REFERENCES clans(id)
);
)";

// A text with the LIKE pattern's own characters escaped by "\".
std::string LikeEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The backslash must be escaped too, since it is the escape character itself: "a_b"
        // becomes "a\_b". Find names the same character in its ESCAPE clause.
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// Keeps the string members and drops the rest, so the visuals sent by a client are stored as a
// flat map of texts. A null pointer or a value that is not an object gives an empty map.
ordered_json TextMap(const ordered_json* value) {
    ordered_json out = ordered_json::object();
    if (value && value->is_object())
        for (const auto& [key, v] : value->items())
            if (v.is_string()) out[key] = v;
    return out;
}

}  // namespace

// The clan settings of the game data. The zero defaults lift the rules: no creation price without
// a resource name, no minimum level, no waiting hours, and no member limit at 0.
struct ClanCalls::Rules {
    ordered_json resources = ordered_json::object();
    std::string creationResource;
    int64_t creationAmount = 0, minLevel = 0, joinHours = 0, expelHours = 0, maxMembers = 0;
};

ClanCalls::ClanCalls(Database& database, const ordered_json& gameData, Clock clock)
    : database_(database), rules_(std::make_shared<Rules>()), clock_(std::move(clock)) {
    // An empty clock means the system's time; passing another one lets the waiting times be driven
    // from outside.
    if (!clock_) clock_ = SystemUnixSeconds;
    rules_->resources = ResourceDefinitions(gameData);
    const ordered_json* config = ObjectMember(GameDataInner(gameData), "config");
    // The settings sit in a record named "config" within the table of the same name. If either is
    // missing, the defaults of Rules stay.
    const ordered_json* record = config ? ObjectMember(*config, "config") : nullptr;
    if (record) {
        rules_->creationResource = TextMember(*record, "clan_creation_resource");
        rules_->creationAmount = WholeMember(*record, "clan_creation_resource_amount");
        rules_->minLevel = WholeMember(*record, "clan_creation_min_level");
        rules_->joinHours = WholeMember(*record, "clan_join_min_hours");
        rules_->expelHours = WholeMember(*record, "clan_expel_min_hours");
        rules_->maxMembers = WholeMember(*record, "clan_max_members");
    }
}

// Can be called repeatedly on the same database, as RegisterClanCalls and AccountClansMember both
// do.
bool ClanCalls::Open(std::string* error) { return database_.ExecScript(kClanSchema, error); }

// A failed query reads like an account without a clan. The primary key on id_user still keeps a
// second membership from being inserted after such an answer.
std::optional<std::string> ClanCalls::ClanOf(const std::string& userId) {
    auto rows = database_.Query("SELECT clan_id FROM clan_members WHERE id_user = ?", {Database::Text(userId)});
    if (!rows || rows->empty()) return std::nullopt;
    return (*rows)[0][0];
}

// Gives JSON null for an unknown clan or a failed query, and callers test for that. Nick, elo and
// level are read from each member's player record at every call, so the cost grows with the number
// of members.
ordered_json ClanCalls::ClanRecord(const std::string& clanId) {
    auto rows = database_.Query(
        "SELECT id, name, description, leader_id, visuals, score, country_code FROM clans WHERE id = ?",
        {Database::Text(clanId)});
    if (!rows || rows->empty()) return nullptr;
    const auto& row = (*rows)[0];
    ordered_json visuals;
    // The column holds JSON as text; a text that does not read as an object becomes an empty one,
    // so users of the record can rely on the type.
    if (!platform::JsonText::Parse(row[4], visuals) || !visuals.is_object()) visuals = ordered_json::object();
    ordered_json members = ordered_json::object();
    // A new row gets a rowid above the present ones, so this order is the order of joining, and
    // ordered_json keeps it in the reply. Leave picks the next leader by the same order.
    if (auto list = database_.Query("SELECT id_user FROM clan_members WHERE clan_id = ? ORDER BY rowid",
                                    {Database::Text(clanId)}))
        for (const auto& member : *list) {
            const ordered_json player = LoadPlayerRecord(database_, rules_->resources, member[0]);
            members[member[0]] = {{"Id", member[0]},
                                  {"nick", TextMember(player, "nick")},
                                  {"elo", WholeMember(player, "elo")},
                                  {"level", WholeMember(player, "level")}};
        }
    // Counted before the members are moved into the result: by the time membersCount is written
    // there, the map has been emptied.
    const int64_t count = static_cast<int64_t>(members.size());
    return {{"id", row[0]},          {"name", row[1]},
            {"description", row[2]}, {"leaderId", row[3]},
            {"members", std::move(members)}, {"visuals", std::move(visuals)},
            {"score", std::stoll(row[5])},   {"maxMembers", rules_->maxMembers},
            {"countryCode", row[6]},         {"membersCount", count}};
}

// Leaves out ids without a clan. The player is added when playerOf is given and is loaded afresh,
// so the call's own changes must be stored before this runs.
ordered_json ClanCalls::Reply(std::initializer_list<std::string> clanIds, const std::string* playerOf) {
    ordered_json reply = OkReply();
    ordered_json clans = ordered_json::object();
    for (const auto& id : clanIds)
        if (ordered_json record = ClanRecord(id); !record.is_null()) clans[id] = std::move(record);
    reply["dynamicData"] = {{"clans", std::move(clans)}};
    if (playerOf) reply["player"] = LoadPlayerRecord(database_, rules_->resources, *playerOf);
    return reply;
}

// The clans go into an object by id, and clanIds repeats the ids as an array, because a reader of
// a JSON object need not keep the order of its members.
ordered_json ClanCalls::Listed(const std::vector<std::string>& clanIds) {
    ordered_json reply = OkReply();
    ordered_json clans = ordered_json::object();
    for (const auto& id : clanIds) clans[id] = ClanRecord(id);
    reply["dynamicData"] = {{"clans", std::move(clans)}};
    reply["clanIds"] = clanIds;
    return reply;
}

// Loads, changes and stores the whole player record, so the caller must hold the player record
// lock and must already have stored its own changes to that record. The clanId "none" clears the
// clan fields. Give dateField, "clanLeaveDate" or "clanExpelDate", to note the present time for
// Join's waiting rule; null leaves the dates as they are.
void ClanCalls::SetAccountClan(const std::string& userId, const std::string& clanId, const char* dateField) {
    ordered_json player = LoadPlayerRecord(database_, rules_->resources, userId);
    // The name and visuals are copied from the tables, so the clan's row has to exist by now.
    const ordered_json clan = clanId == "none" ? ordered_json() : ClanRecord(clanId);
    player["clanId"] = clanId;
    player["clanName"] = clan.is_object() ? clan["name"] : ordered_json("");
    player["clanVisuals"] = clan.is_object() ? clan["visuals"] : ordered_json::object();
    if (dateField) player[dateField] = clock_();
    StorePlayerRecord(database_, userId, player);
}

// Checks run from membership through name, price and level to the id. The price is taken from a
// local copy of the player record, so any refusal up to the store costs the account nothing.
ordered_json ClanCalls::Create(const ordered_json& p) {
    auto user = SessionAccount(database_, p);
    if (!user) return SessionRefused();
    std::lock_guard lock(PlayerRecordLock());
    auto clanId = TextParameter(p, "clanId");
    auto name = TextParameter(p, "name");
    const std::string description = TextParameter(p, "description").value_or("");
    const ordered_json visuals = TextMap(p.contains("visuals") ? &p["visuals"] : nullptr);
    if (ClanOf(*user)) return FailReply(ErrorCodes::ClanUserAlreadyBelongsToAClan);
    // The length is in bytes, so a letter that takes two bytes in UTF-8 counts twice. A name made
    // up of spaces is refused like an empty one.
    if (!name || name->find_first_not_of(' ') == std::string::npos || name->size() > kMaxNameLength)
        return FailReply(ErrorCodes::ClanCreateInvalidName);
    // Asked separately to give a taken name its own error code. The column's collation applies, so
    // a name differing just in ASCII case counts as taken.
    auto taken = database_.Query("SELECT 1 FROM clans WHERE name = ?", {Database::Text(*name)});
    if (!taken) return FailReply(ErrorCodes::UnexpectedException);
    if (!taken->empty()) return FailReply(ErrorCodes::ClanCreateNameAlreadyUsed);
    ordered_json player = LoadPlayerRecord(database_, rules_->resources, *user);
    // A reference into player: the subtraction below changes the record that is stored further
    // down.
    ordered_json& resources = player["resources"];
    if (!resources.is_object()) resources = ordered_json::object();
    if (!rules_->creationResource.empty()) {
        const int64_t held = WholeMember(resources, rules_->creationResource.c_str());
        if (held < rules_->creationAmount) return FailReply(ErrorCodes::ClanCreateNotEnoughResources);
        resources[rules_->creationResource] = held - rules_->creationAmount;
    }
    if (WholeMember(player, "level") < rules_->minLevel) return FailReply(ErrorCodes::ClanCreateNotEnoughLevel);
    const std::string prefix = "CLAN_" + *user + "_";
    // The client chooses the id but must build it from its own account: for user "u7", "CLAN_u7_1"
    // passes, while "CLAN_u8_1" and the bare "CLAN_u7_" are refused.
    if (!clanId || clanId->rfind(prefix, 0) != 0 || clanId->size() == prefix.size())
        return FailReply(ErrorCodes::BadParameters);
    // RETURNING gives one row when the clan was inserted and none when its id or name conflicts
    // with an existing one. A failed query is turned into an empty list, so it also counts as not
    // stored.
    const bool stored =
        database_.Query("INSERT INTO clans (id, name, description, leader_id, visuals) VALUES (?, ?, ?, ?, ?) "
                        "ON CONFLICT DO NOTHING RETURNING 1",
                        {Database::Text(*clanId), Database::Text(*name), Database::Text(description),
                         Database::Text(*user), Database::Text(visuals.dump())})
            .value_or(std::vector<Database::Row>{})
            .size() == 1;
    if (!stored) return FailReply(ErrorCodes::BadParameters);
    // The charged record must be stored before SetAccountClan, which loads it again. In the
    // reverse order this older copy would overwrite the clan fields just set.
    if (!database_.Query("INSERT INTO clan_members VALUES (?, ?)", {Database::Text(*user), Database::Text(*clanId)}) ||
        !StorePlayerRecord(database_, *user, player))
        return FailReply(ErrorCodes::UnexpectedException);
    SetAccountClan(*user, *clanId, nullptr);
    return Reply({*clanId}, &*user);
}

// Finds the text anywhere in a name. An empty or missing fuzzyName makes the pattern "%%", which
// matches every clan, so the first kFound by name are listed.
ordered_json ClanCalls::Find(const ordered_json& p) {
    auto user = SessionAccount(database_, p);
    if (!user) return SessionRefused();
    const std::string fuzzy = TextParameter(p, "fuzzyName").value_or("");
    std::vector<std::string> ids;
    if (auto rows = database_.Query("SELECT id FROM clans WHERE name LIKE ? ESCAPE '\\' ORDER BY name LIMIT ?",
                                    {Database::Text("%" + LikeEscaped(fuzzy) + "%"), Database::Number(kFound)}))
        for (const auto& row : *rows) ids.push_back(row[0]);
    return Listed(ids);
}

// Lists clans that still have room, the fullest first and by id among equals. With a limit of 50,
// a clan of 49 comes before one of 10, and one of 50 is left out.
ordered_json ClanCalls::FindSuggestions(const ordered_json& p) {
    auto user = SessionAccount(database_, p);
    if (!user) return SessionRefused();
    std::vector<std::string> ids;
    // The LEFT JOIN keeps a clan without members. It is joined to a row of nulls, which
    // COUNT(m.id_user) does not count, so it shows 0 where COUNT(*) would show 1. Without a member
    // limit, INT32_MAX stands in for it.
    if (auto rows = database_.Query(
            "SELECT c.id FROM clans c LEFT JOIN clan_members m ON m.clan_id = c.id GROUP BY c.id "
            "HAVING COUNT(m.id_user) < ? ORDER BY COUNT(m.id_user) DESC, c.id LIMIT ?",
            {Database::Number(rules_->maxMembers > 0 ? rules_->maxMembers : INT32_MAX), Database::Number(kFound)}))
        for (const auto& row : *rows) ids.push_back(row[0]);
    return Listed(ids);
}

ordered_json ClanCalls::GetClanInfo(const ordered_json& p) {
    auto user = SessionAccount(database_, p);
    if (!user) return SessionRefused();
    auto clanId = TextParameter(p, "clanId");
    // A missing id and an unknown clan get the same error.
    if (!clanId || ClanRecord(*clanId).is_null()) return FailReply(ErrorCodes::ClanDoesNotExists);
    return Reply({*clanId}, nullptr);
}

ordered_json ClanCalls::Join(const ordered_json& p) {
    auto user = SessionAccount(database_, p);
    if (!user) return SessionRefused();
    std::lock_guard lock(PlayerRecordLock());
    auto clanId = TextParameter(p, "clanId");
    if (ClanOf(*user)) return FailReply(ErrorCodes::ClanUserAlreadyBelongsToAClan);
    const ordered_json player = LoadPlayerRecord(database_, rules_->resources, *user);
    const int64_t now = clock_();
    // The two waits run from separate dates, and both must be over. With 24 joinHours and a leave
    // at 100000, joining is possible from 186400 on. An account that has not left or been expelled
    // has no such date, which reads as 0.
    if (WholeMember(player, "clanLeaveDate") + rules_->joinHours * 3600 > now ||
        WholeMember(player, "clanExpelDate") + rules_->expelHours * 3600 > now)
        return FailReply(ErrorCodes::ClanUserMustWaitAfterJoinOrBeExpelled);
    // A missing clanId gives null as ClanRecord does for an unknown clan, so one test covers both
    // and clanId can be dereferenced below it.
    const ordered_json clan = clanId ? ClanRecord(*clanId) : ordered_json();
    if (clan.is_null()) return FailReply(ErrorCodes::ClanDoesNotExists);
    // Counted under the lock, so two joining accounts cannot both take the last place.
    if (rules_->maxMembers > 0 && WholeMember(clan, "membersCount") >= rules_->maxMembers)
        return FailReply(ErrorCodes::ClanJoinMemberLimitReached);
    if (!database_.Query("INSERT INTO clan_members VALUES (?, ?)", {Database::Text(*user), Database::Text(*clanId)}))
        return FailReply(ErrorCodes::UnexpectedException);
    SetAccountClan(*user, *clanId, nullptr);
    return Reply({*clanId}, &*user);
}

// The clanId sent must be the account's own clan; a request for a clan it has already left is
// refused, not applied to its present one.
ordered_json ClanCalls::Leave(const ordered_json& p) {
    auto user = SessionAccount(database_, p);
    if (!user) return SessionRefused();
    std::lock_guard lock(PlayerRecordLock());
    auto clanId = TextParameter(p, "clanId");
    auto mine = ClanOf(*user);
    if (!clanId || !mine || *mine != *clanId) return FailReply(ErrorCodes::ClanNotInClan);
    // Deleted before the next query, so the account leaving cannot be chosen as its own successor.
    database_.Query("DELETE FROM clan_members WHERE id_user = ?", {Database::Text(*user)});
    // The member who has been there longest; no row means the clan is now empty.
    auto next = database_.Query("SELECT id_user FROM clan_members WHERE clan_id = ? ORDER BY rowid LIMIT 1",
                                {Database::Text(*clanId)});
    if (!next) return FailReply(ErrorCodes::UnexpectedException);
    ordered_json reply;
    if (next->empty()) {
        // The last one out: the clan ends, and the reply shows it without members.
        ordered_json last = ClanRecord(*clanId);
        // The record was taken above because ClanRecord finds nothing after this. The clan's last
        // member row is already gone, so no row refers to the clan being deleted.
        database_.Query("DELETE FROM clans WHERE id = ?", {Database::Text(*clanId)});
        SetAccountClan(*user, "none", "clanLeaveDate");
        reply = Reply({}, &*user);
        // Reply was given no ids, so the ended clan is put in by hand.
        reply["dynamicData"]["clans"][*clanId] = std::move(last);
        return reply;
    }
    // The last condition limits the change to a leader who leaves; when an ordinary member goes,
    // no row matches and the leader stays.
    database_.Query("UPDATE clans SET leader_id = ? WHERE id = ? AND leader_id = ?",
                    {Database::Text((*next)[0][0]), Database::Text(*clanId), Database::Text(*user)});
    SetAccountClan(*user, "none", "clanLeaveDate");
    return Reply({*clanId}, &*user);
}

// Open to the clan's leader alone, and not for the leader's own account: a leader goes through
// Leave, which passes the clan on. The lock also covers the other member's player record, which is
// changed here.
ordered_json ClanCalls::Kick(const ordered_json& p) {
    auto user = SessionAccount(database_, p);
    if (!user) return SessionRefused();
    std::lock_guard lock(PlayerRecordLock());
    auto clanId = TextParameter(p, "clanId");
    auto memberId = TextParameter(p, "memberId");
    auto mine = ClanOf(*user);
    if (!clanId || !mine || *mine != *clanId) return FailReply(ErrorCodes::ClanNotInClan);
    const ordered_json clan = ClanRecord(*clanId);
    if (TextMember(clan, "leaderId") != *user || (memberId && *memberId == *user))
        return FailReply(ErrorCodes::ClanNotEnoughtPermissions);
    // Without a memberId there is no clan to compare, so the call ends in ClanNotInClan, like one
    // for a member of another clan.
    auto theirs = memberId ? ClanOf(*memberId) : std::nullopt;
    if (!theirs || *theirs != *clanId) return FailReply(ErrorCodes::ClanNotInClan);
    database_.Query("DELETE FROM clan_members WHERE id_user = ?", {Database::Text(*memberId)});
    // Setting clanExpelDate makes Join apply expelHours to this account; an account that leaves by
    // itself waits joinHours.
    SetAccountClan(*memberId, "none", "clanExpelDate");
    // No player in the reply, since the caller's own record has not changed.
    return Reply({*clanId}, nullptr);
}

ordered_json ClanCalls::UpdateVisuals(const ordered_json& p) {
    auto user = SessionAccount(database_, p);
    if (!user) return SessionRefused();
    // The clan comes from the caller's membership and not from a parameter, so a leader can change
    // no clan but their own.
    auto mine = ClanOf(*user);
    if (!mine) return FailReply(ErrorCodes::ClanNotInClan);
    if (TextMember(ClanRecord(*mine), "leaderId") != *user) return FailReply(ErrorCodes::ClanNotEnoughtPermissions);
    // Description and visuals are independent, and one that is not sent keeps its value. Visuals
    // that are sent replace the stored map as a whole, and a value that is not an object empties
    // it.
    if (auto description = TextParameter(p, "description"))
        database_.Query("UPDATE clans SET description = ? WHERE id = ?",
                        {Database::Text(*description), Database::Text(*mine)});
    if (p.contains("visuals"))
        database_.Query("UPDATE clans SET visuals = ? WHERE id = ?",
                        {Database::Text(TextMap(&p["visuals"]).dump()), Database::Text(*mine)});
    return Reply({*mine}, nullptr);
}

// An object with the account's clan by id, or an empty one when it has none, in the same shape as
// the clans of a reply.
ordered_json ClanCalls::ClansOf(const std::string& userId) {
    ordered_json clans = ordered_json::object();
    if (auto mine = ClanOf(userId))
        if (ordered_json record = ClanRecord(*mine); !record.is_null()) clans[*mine] = std::move(record);
    return clans;
}

ordered_json AccountClansMember(Database& database, const std::string& userId) {
    // A short-lived object without game data: its rules keep their defaults, which is enough for
    // ClansOf, as it checks no rule.
    ClanCalls calls(database, ordered_json::object(), {});
    std::string error;
    if (!calls.Open(&error)) return ordered_json::object();  // the tables, when the calls are not registered
    return calls.ClansOf(userId);
}

// Returns null, with no route registered, when the tables cannot be created. Otherwise each
// handler holds a share of the object, so the caller may drop the returned pointer; the database
// is held by reference and must outlive the handlers.
std::shared_ptr<ClanCalls> RegisterClanCalls(CallRouter& router, Database& database, const ordered_json& gameData,
                                             std::string* error, ClanCalls::Clock clock) {
    auto calls = std::make_shared<ClanCalls>(database, gameData, std::move(clock));
    if (!calls->Open(error)) return nullptr;
    router.Register("Clan/CreateClan", [calls](const ordered_json& p) { return calls->Create(p); });
    router.Register("Clan/FindClan", [calls](const ordered_json& p) { return calls->Find(p); });
    router.Register("Clan/FindSuggestions", [calls](const ordered_json& p) { return calls->FindSuggestions(p); });
    router.Register("Clan/GetClanInfo", [calls](const ordered_json& p) { return calls->GetClanInfo(p); });
    router.Register("Clan/JoinClan", [calls](const ordered_json& p) { return calls->Join(p); });
    router.Register("Clan/LeaveClan", [calls](const ordered_json& p) { return calls->Leave(p); });
    router.Register("Clan/KickPlayer", [calls](const ordered_json& p) { return calls->Kick(p); });
    router.Register("Clan/UpdateClanVisuals", [calls](const ordered_json& p) { return calls->UpdateVisuals(p); });
    return calls;
}

}  // namespace localserver
