/*
 * Keeps an account's quests in two tables, fills them from the game data and pays out claims.
 * Refresh and Claim resolve the session to an account, take the player record lock and work
 * through the AccountQuests helper, which first gives the account the groups it lacks. Claim then
 * checks the quest against the stored rows, marks it, moves a daily calendar on and adds the
 * rewards; AddQuestMembers writes the quests still unclaimed into the reply. The game data copied
 * at construction is only read afterwards. Open has to succeed before a call runs, since the
 * queries need its tables.
 */
#include "QuestCalls.h"

#include <nlohmann/json.hpp>
#include <vector>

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

// A quest's id is what a claim names, while template_id finds its definition in the game data; the
// two differ from the second cycle of a calendar on.
const char* kQuestSchema = R"(
CREATE TABLE IF NOT EXISTS account_quest_groups (
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    id TEXT NOT NULL,
    template_id TEXT NOT NULL,
    start_date INTEGER NOT NULL,
    end_date INTEGER NOT NULL,
    cycle INTEGER NOT NULL,
    PRIMARY KEY (id_user, id)
);
CREATE TABLE IF NOT EXISTS account_quests (
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    id TEXT NOT NULL,
    group_id TEXT NOT NULL,
    template_id TEXT NOT NULL,
    position INTEGER NOT NULL,
    start_time INTEGER NOT NULL,
    claimed INTEGER NOT NULL,
    PRIMARY KEY (id_user, id)
);
)";

constexpr int64_t kDay = 86400;
constexpr const char* kDailyManager = "DAILY";

// Rounds down to midnight UTC. The second modulo turns a negative remainder positive: 90000 gives
// 86400, and -1 gives -86400, where a plain t % kDay would give 0.
int64_t DayStart(int64_t t) { return t - ((t % kDay) + kDay) % kDay; }

// One quest row of an account.
struct QuestRow {
    std::string id, groupId, templateId;
    int64_t position = 0, startTime = 0;
    bool claimed = false;
};

// A value that is not text becomes an empty string instead of being dropped, because callers pair
// the list by index with another one.
std::vector<std::string> QuestTexts(const ordered_json& record, const char* name) {
    std::vector<std::string> out;
    if (const ordered_json* list = ArrayMember(record, name))
        for (const auto& v : *list) out.push_back(v.is_string() ? v.get<std::string>() : std::string());
    return out;
}

// Gives 0 for a missing list or an index past its end, so a reward without an amount adds nothing.
int64_t WholeAt(const ordered_json& record, const char* name, size_t index) {
    const ordered_json* list = ArrayMember(record, name);
    return list && index < list->size() ? WholeValue((*list)[index]) : 0;
}

bool IsPrize(const std::string& id) { return !id.empty() && id != "none"; }

}  // namespace

struct QuestCalls::Data {
    ordered_json groups = ordered_json::object();
    ordered_json quests = ordered_json::object();
    ordered_json gachas = ordered_json::object();
    ordered_json resources = ordered_json::object();
    ordered_json boosters = ordered_json::object();

    // The pointer leads into the map itself and stays valid because the sections do not change
    // after the constructor. A record that is not an object counts as unknown.
    static const ordered_json* Find(const ordered_json& map, const std::string& id) {
        auto it = map.find(id);
        return it != map.end() && it->is_object() ? &*it : nullptr;
    }
};

QuestCalls::QuestCalls(Database& database, const ordered_json& gameData, Clock clock)
    : database_(database), data_(std::make_unique<Data>()), clock_(std::move(clock)) {
    const ordered_json& inner = GameDataInner(gameData);
    // A section that is missing or not an object leaves the empty object in place, so lookups in
    // it find nothing.
    auto take = [&](const char* name, ordered_json& into) {
        if (const ordered_json* member = ObjectMember(inner, name)) into = *member;
    };
    take("questGroups", data_->groups);
    take("quests", data_->quests);
    take("questGachas", data_->gachas);
    take("resources", data_->resources);
    take("boosters", data_->boosters);
    // Calling an empty std::function would throw, and RegisterQuestCalls passes an empty clock by
    // default.
    if (!clock_) clock_ = SystemUnixSeconds;
}

// Defined here because unique_ptr needs the full type of Data to delete it, and the header only
// declares it.
QuestCalls::~QuestCalls() = default;

// The account items table is opened too, since Claim reads the totals of item prizes from it.
bool QuestCalls::Open(std::string* error) {
    return database_.ExecScript(kQuestSchema, error) && database_.ExecScript(kAccountItemsSchema, error);
}

namespace {

// The quest tables as seen by one account. It keeps references only, so the user id passed in must
// outlive it, and it takes no lock of its own.
class AccountQuests {
public:
    AccountQuests(Database& db, const std::string& user) : db_(db), user_(user) {}

    bool CreateQuests(const std::string& groupId, const ordered_json& group, int64_t cycle, int64_t firstStart) {
        const bool daily = TextMember(group, "manager") == kDailyManager;
        const auto ids = QuestTexts(group, "quests");
        for (size_t i = 0; i < ids.size(); ++i) {
            // From the second cycle on the id carries the cycle number: "q1" in cycle 1 becomes
            // "q1_2" in cycle 2. A claim that still names an id of the finished cycle then matches
            // no row.
            const std::string id = cycle <= 1 ? ids[i] : ids[i] + "_" + std::to_string(cycle);
            // Daily quests are laid out one day apart: with firstStart 86400 the third one (i = 2)
            // starts at 259200. Other quests get 0 and are open at once.
            const int64_t start = daily ? firstStart + static_cast<int64_t>(i) * kDay : 0;
            if (!db_.Query("INSERT OR REPLACE INTO account_quests VALUES (?, ?, ?, ?, ?, ?, 0)",
                           {Database::Text(user_), Database::Text(id), Database::Text(groupId),
                            Database::Text(ids[i]), Database::Number(static_cast<int64_t>(i)), Database::Number(start)}))
                return false;
        }
        return true;
    }

    // The groups of the game data the account should hold and lacks.
    bool EnsureGroups(const ordered_json& groups, int64_t now) {
        for (const auto& [id, group] : groups.items()) {
            if (!group.is_object() || !FlagMember(group, "active_on_register")) continue;
            // Both ends of the window are inclusive. It only decides whether a group is handed
            // out; nothing here takes a held group away after its end.
            if (now < WholeMember(group, "start_date") || now > WholeMember(group, "end_date")) continue;
            auto held = db_.Query("SELECT 1 FROM account_quest_groups WHERE id_user = ? AND id = ?",
                                  {Database::Text(user_), Database::Text(id)});
            // A null result is a failed query, an empty one means the group is not held; only the
            // second may lead to an insert.
            if (!held) return false;
            if (!held->empty()) continue;
            // A calendar counts from the start of today, so its quests change at midnight and not
            // at the hour the group was handed out.
            const int64_t start = TextMember(group, "manager") == kDailyManager ? DayStart(now) : now;
            if (!db_.Query("INSERT INTO account_quest_groups VALUES (?, ?, ?, ?, ?, 1)",
                           {Database::Text(user_), Database::Text(id), Database::Text(id), Database::Number(start),
                            Database::Number(WholeMember(group, "end_date"))}) ||
                !CreateQuests(id, group, 1, start))
                return false;
        }
        return true;
    }

    // With an empty group id it reads the whole account. The order by position matters: Claim
    // counts places in it, and both Claim and AddQuestMembers rely on meeting the first unclaimed
    // quest first. Nullopt means a failed query, an empty vector that there are no rows.
    std::optional<std::vector<QuestRow>> Quests(const std::string& groupId = {}) {
        auto rows = groupId.empty()
                        ? db_.Query("SELECT id, group_id, template_id, position, start_time, claimed FROM account_quests "
                                    "WHERE id_user = ? ORDER BY group_id, position",
                                    {Database::Text(user_)})
                        : db_.Query("SELECT id, group_id, template_id, position, start_time, claimed FROM account_quests "
                                    "WHERE id_user = ? AND group_id = ? ORDER BY position",
                                    {Database::Text(user_), Database::Text(groupId)});
        if (!rows) return std::nullopt;
        std::vector<QuestRow> out;
        for (const auto& r : *rows)
            out.push_back({r[0], r[1], r[2], std::stoll(r[3]), std::stoll(r[4]), r[5] != "0"});
        return out;
    }

    // group id -> (template id, start, end, cycle)
    std::optional<std::vector<Database::Row>> Groups() {
        // AddQuestMembers reads these columns by index, so a change to the SELECT list has to be
        // matched there.
        return db_.Query(
            "SELECT id, template_id, start_date, end_date, cycle FROM account_quest_groups WHERE id_user = ? ORDER BY "
            "rowid",
            {Database::Text(user_)});
    }

private:
    Database& db_;
    const std::string& user_;
};

}  // namespace

// Builds both members in local objects and assigns them at the end, so on failure dynamicData
// keeps what it had. Refresh and Claim call it with the player record lock already held.
bool QuestCalls::AddQuestMembers(ordered_json& dynamicData, const std::string& userId) {
    const int64_t now = clock_();
    AccountQuests account(database_, userId);
    if (!account.EnsureGroups(data_->groups, now)) return false;
    auto groups = account.Groups();
    if (!groups) return false;
    ordered_json quests = ordered_json::object(), groupRecords = ordered_json::object();
    for (const auto& g : *groups) {
        // A held group whose template is not in the game data is still listed, but is not treated
        // as daily.
        const ordered_json* definition = Data::Find(data_->groups, g[1]);
        const bool daily = definition && TextMember(*definition, "manager") == kDailyManager;
        auto rows = account.Quests(g[0]);
        if (!rows) return false;
        ordered_json ids = ordered_json::array();
        bool first = true;
        for (const auto& q : *rows) {
            if (q.claimed) continue;
            ids.push_back(q.id);
            // Only the first unclaimed quest of a daily group can be completed: with starts 86400
            // and 172800 and now at 200000, the first is completed and the second is not, though
            // its start has passed too. Quests of other groups are sent as not completed.
            quests[q.id] = {{"id", q.id},
                            {"template_id", q.templateId},
                            {"start_time", q.startTime},
                            {"progress", ordered_json::array()},
                            {"visual_progress", ordered_json::array()},
                            {"goal_start_amount", ordered_json::array()},
                            {"goal_completed", ordered_json::array()},
                            {"is_completed", daily && first && now >= q.startTime},
                            {"is_claimed", false}};
            first = false;
        }
        groupRecords[g[0]] = {{"id", g[0]},
                              {"template_id", g[1]},
                              {"start_date", std::stoll(g[2])},
                              {"end_date", std::stoll(g[3])},
                              {"quests", ids}};
    }
    dynamicData["quests"] = std::move(quests);
    dynamicData["questGroups"] = std::move(groupRecords);
    return true;
}

ordered_json QuestCalls::Refresh(const ordered_json& parameters) {
    auto user = SessionAccount(database_, parameters);
    if (!user) return SessionRefused();
    // AddQuestMembers may insert rows; without the lock two calls could both find a group lacking,
    // and the second insert would fail on the primary key.
    std::lock_guard lock(PlayerRecordLock());
    ordered_json reply = OkReply();
    reply["player"] = LoadPlayerRecord(database_, data_->resources, *user);
    reply["dynamicData"] = ordered_json::object();
    if (!AddQuestMembers(reply["dynamicData"], *user)) return FailReply(ErrorCodes::UnexpectedException);
    return reply;
}

// Adds the quest's rewards of the game data to the player record and the
// account's items; the prizes drawn, as the reply lists them.
ordered_json QuestCalls::Granted(const std::string& userId, const ordered_json& quest, ordered_json& player,
                                 bool& stored) {
    // Resources change only in the player object, which the caller has to store, while items go
    // straight to the database. Once stored is false it stays false and no further item is added.
    ordered_json& resources = player["resources"];
    if (!resources.is_object()) resources = ordered_json::object();
    auto add = [&](const std::string& resource, int64_t amount) {
        // Resources the game data does not know are skipped, so no new names get into the player
        // record.
        if (Data::Find(data_->resources, resource)) resources[resource] = WholeMember(resources, resource.c_str()) + amount;
    };
    const auto rewards = QuestTexts(quest, "reward_resource");
    // Both lists pair by index: ["a", "none"] with amounts [50, 10] adds 50 to "a" and skips the
    // second place.
    for (size_t i = 0; i < rewards.size(); ++i)
        if (IsPrize(rewards[i])) add(rewards[i], WholeAt(quest, "reward_amount", i));
    ordered_json prizes = ordered_json::array();
    const std::string gachaId = TextMember(quest, "reward_gacha");
    const ordered_json* gacha = IsPrize(gachaId) ? Data::Find(data_->gachas, gachaId) : nullptr;
    if (!gacha) return prizes;
    const auto types = QuestTexts(*gacha, "types");
    const auto items = QuestTexts(*gacha, "items");
    for (size_t i = 0; i < types.size() && i < items.size(); ++i) {
        const int64_t value = WholeAt(*gacha, "values", i);
        if (types[i] == "RESOURCES") {
            add(items[i], value);
        } else if (types[i] == "ITEMS" && Data::Find(data_->boosters, items[i])) {
            stored = stored && AddAccountItem(database_, userId, items[i], value).has_value();
        } else {
            // Nothing was granted for an unknown type or an item outside the boosters, so it is
            // not listed as a prize either.
            continue;
        }
        prizes.push_back({{"type", types[i]},
                          {"json", items[i]},
                          {"value", value},
                          {"highlight", false},
                          {"items_created", ordered_json::array()},
                          {"characters_created", ordered_json::array()}});
    }
    return prizes;
}

ordered_json QuestCalls::Claim(const ordered_json& parameters) {
    auto user = SessionAccount(database_, parameters);
    if (!user) return SessionRefused();
    const auto groupId = TextParameter(parameters, "quest_group");
    const auto questId = TextParameter(parameters, "quest_id");
    if (!groupId || !questId) return FailReply(ErrorCodes::BadParameters);
    // Held from the first read to the reply: otherwise two claims of the same quest could both
    // read it as unclaimed and both be paid.
    std::lock_guard lock(PlayerRecordLock());
    const int64_t now = clock_();
    AccountQuests account(database_, *user);
    if (!account.EnsureGroups(data_->groups, now)) return FailReply(ErrorCodes::UnexpectedException);
    auto groups = database_.Query("SELECT template_id, cycle FROM account_quest_groups WHERE id_user = ? AND id = ?",
                                  {Database::Text(*user), Database::Text(*groupId)});
    auto rows = account.Quests(*groupId);
    if (!groups || !rows) return FailReply(ErrorCodes::UnexpectedException);
    const ordered_json* group = groups->empty() ? nullptr : Data::Find(data_->groups, (*groups)[0][0]);
    if (!group) return FailReply(ErrorCodes::QuestsNotFound);
    // position is the number of unclaimed quests ahead of the wanted one. With A claimed and B, C
    // and D unclaimed, D gets position 2, so with active_quests at 2 only B and C can be claimed.
    int64_t active = 0, position = -1;
    const QuestRow* claimed = nullptr;
    for (const auto& q : *rows) {
        if (q.id == *questId) {
            claimed = &q;
            position = q.claimed ? -1 : active;
        }
        if (!q.claimed) ++active;
    }
    if (!claimed) return FailReply(ErrorCodes::QuestsNotFound);
    if (claimed->claimed) return FailReply(ErrorCodes::QuestsAlreadyClaimed);
    const ordered_json* quest = Data::Find(data_->quests, claimed->templateId);
    if (!quest) return FailReply(ErrorCodes::QuestsNotFound);
    // The lower bound of 1 keeps the first unclaimed quest within reach when active_quests is 0.
    if (position >= std::max<int64_t>(WholeMember(*group, "active_quests"), 1))
        return FailReply(ErrorCodes::QuestsUnableToClaimUnknown);
    const bool daily = TextMember(*group, "manager") == kDailyManager;
    // Quests outside a calendar start at 0, so in practice only the flag holds them back; the
    // tables keep no progress that could show such a quest as completed.
    if (now < claimed->startTime || (!daily && FlagMember(*quest, "resolved_at_server")))
        return FailReply(ErrorCodes::QuestsNotComplete);

    bool stored = database_
                      .Query("UPDATE account_quests SET claimed = 1 WHERE id_user = ? AND id = ?",
                             {Database::Text(*user), Database::Text(*questId)})
                      .has_value();
    if (daily) {
        // The next day opens tomorrow; after the last day the calendar starts again tomorrow.
        const int64_t tomorrow = DayStart(now) + kDay;
        // The rows were read before the update above, so the quest just claimed still looks
        // unclaimed in them and has to be left out by its id.
        const QuestRow* next = nullptr;
        for (const auto& q : *rows)
            if (!q.claimed && q.id != *questId) {
                next = &q;
                break;
            }
        if (next) {
            // The start follows the claim, not the first layout: after a claim at 440000 the next
            // quest opens at 518400, even if it was laid out for 172800. Missed days delay the
            // calendar and skip no quest.
            stored = stored && database_
                                   .Query("UPDATE account_quests SET start_time = ? WHERE id_user = ? AND id = ?",
                                          {Database::Number(tomorrow), Database::Text(*user), Database::Text(next->id)})
                                   .has_value();
        } else {
            // The finished rows are deleted, then the group moves on, say from cycle 1 to 2, and
            // fresh quests are written with the first opening tomorrow. The chain stops at the
            // first step that fails.
            const int64_t cycle = std::stoll((*groups)[0][1]) + 1;
            stored = stored &&
                     database_.Query("DELETE FROM account_quests WHERE id_user = ? AND group_id = ?",
                                     {Database::Text(*user), Database::Text(*groupId)}) &&
                     database_.Query("UPDATE account_quest_groups SET cycle = ?, start_date = ? WHERE id_user = ? AND id = ?",
                                     {Database::Number(cycle), Database::Number(tomorrow), Database::Text(*user),
                                      Database::Text(*groupId)}) &&
                     account.CreateQuests(*groupId, *group, cycle, tomorrow);
        }
    }
    ordered_json player = LoadPlayerRecord(database_, data_->resources, *user);
    ordered_json prizes = Granted(*user, *quest, player, stored);
    // stored is tested first, so after a failed step the resources added in memory are not
    // written.
    if (!stored || !StorePlayerRecord(database_, *user, player)) return FailReply(ErrorCodes::UnexpectedException);
    ordered_json reply = OkReply();
    reply["player"] = std::move(player);
    reply["dynamicData"] = ordered_json::object();
    // Runs after the writes so that the reply shows the state after the claim, with the claimed
    // quest gone.
    if (!AddQuestMembers(reply["dynamicData"], *user)) return FailReply(ErrorCodes::UnexpectedException);
    // Carries the whole quantity now held, not the amount won. The template id is the key, so two
    // prizes of the same item make one entry.
    ordered_json items = ordered_json::object();
    for (const auto& prize : prizes) {
        if (prize["type"] != "ITEMS") continue;
        const std::string templateId = prize["json"];
        auto total = database_.Query("SELECT quantity FROM account_items WHERE id_user = ? AND template_id = ?",
                                     {Database::Text(*user), Database::Text(templateId)});
        if (total && !total->empty())
            items[templateId] = {{"id", templateId}, {"templateId", templateId}, {"quantity", std::stoll((*total)[0][0])}};
    }
    if (!items.empty()) reply["dynamicData"]["items"] = std::move(items);
    reply["questGachaReward"] = {{"gacha", std::move(prizes)}};
    return reply;
}

std::shared_ptr<QuestCalls> RegisterQuestCalls(CallRouter& router, Database& database, const ordered_json& gameData,
                                               std::string* error, QuestCalls::Clock clock) {
    auto calls = std::make_shared<QuestCalls>(database, gameData, std::move(clock));
    // Opened before anything is registered, so a failure leaves the router without quest calls.
    if (!calls->Open(error)) return nullptr;
    // Each handler holds the shared pointer and so keeps the object alive; the database is only
    // referenced and has to outlive the handlers.
    router.Register("Quests/Refresh", [calls](const ordered_json& p) { return calls->Refresh(p); });
    router.Register("Quests/Claim", [calls](const ordered_json& p) { return calls->Claim(p); });
    // A session's start answers the account's quests with its other records.
    auto extend = [calls](ordered_json& reply) {
        const ordered_json* player = ObjectMember(reply, "player");
        const std::string user = player ? TextMember(*player, "id_user") : std::string();
        // A reply that names no account is left as it is.
        if (user.empty()) return;
        if (!reply["dynamicData"].is_object()) reply["dynamicData"] = ordered_json::object();
        // The result is not checked: when the tables fail, the reply goes out without the quests
        // instead of being refused.
        calls->AddQuestMembers(reply["dynamicData"], user);
    };
    router.Extend("User/Login", extend);
    router.Extend("User/Register", extend);
    return calls;
}

}  // namespace localserver
