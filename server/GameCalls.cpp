/*
 * Answers the game's calls for in-app purchases, video and drone prizes, boosts, premium research
 * and multiplied earnings. Each public call goes through WithSession, which finds the account,
 * takes the lock on player records, applies a call limit where one is named and then runs the
 * matching Do method. Those methods take prices and amounts from the sections of game data copied
 * into Data by the constructor, and return the player record in most successful replies.
 * AddVerifiedPurchase works from the other side, storing the purchases that ClaimInapp later uses
 * up. Open has to create the tables before the first call, as RegisterGameCalls does.
 */
#include "GameCalls.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>

#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "UserCalls.h"
#include "GameDataFile.h"
#include "JsonMembers.h"
#include "platform/assets/Content.h"
#include "platform/text/JsonText.h"
#include "server/protocol/ErrorCodes.h"

namespace localserver {

using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

// A purchase has a null claimed_time until it is claimed, and its row stays afterwards.
// game_call_grants gets one row for each successful call that has a limit. drone_prizes is keyed
// by account, so at most one prize waits for each. An account_items row holds how many of one item
// the account has left.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS verified_purchases (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    in_app TEXT NOT NULL,
    claimed_time INTEGER
);
CREATE TABLE IF NOT EXISTS game_call_grants (
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    call TEXT NOT NULL,
    time INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS drone_prizes (
    id_user TEXT PRIMARY KEY REFERENCES accounts(id_user),
    gems INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS account_items (
    id_user TEXT NOT NULL REFERENCES accounts(id_user),
    template_id TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    PRIMARY KEY (id_user, template_id)
);
)";

constexpr const char* kPremiumResearches = "premium_researches";

// A member object of the game data, or an empty object.
ordered_json Section(const ordered_json& inner, const char* name) {
    // Returns a copy, which lets the constructor nest one Section in another: a reference into the
    // inner call's temporary would dangle. A missing section becomes an empty object, so later
    // lookups simply find nothing.
    const ordered_json* section = ObjectMember(inner, name);
    return section ? *section : ordered_json::object();
}

// A record without a resources object holds 0 of everything.
int64_t Held(const ordered_json& player, const std::string& resource) {
    const ordered_json* resources = ObjectMember(player, "resources");
    return resources ? WholeMember(*resources, resource.c_str()) : 0;
}

// A negative amount spends. There is no floor at zero here, so callers that charge compare Held
// with the price first.
void Add(ordered_json& player, const std::string& resource, int64_t amount) {
    int64_t total = Held(player, resource) + amount;
    // operator[] adds a null member when resources is missing, and this turns that, or another
    // value that is not an object, into an object that can take the amount.
    if (!player["resources"].is_object()) player["resources"] = ordered_json::object();
    player["resources"][resource] = total;
}

// The level of a stored premium research record, 0 when there is none.
int StoredLevel(const ordered_json& records, const std::string& templateId) {
    // Clamped while still 64 bits wide, so that the cast to int cannot change the value: a stored
    // -3 reads as 0.
    const ordered_json* record = ObjectMember(records, templateId.c_str());
    return record ? static_cast<int>(std::clamp<int64_t>(WholeMember(*record, "level"), 0, INT32_MAX)) : 0;
}

// Checks the form only and drops the value. from_chars stops at the first character that does not
// fit, so the end has to be compared too: "12" and "-5" pass, while "12a", "+5", " 5" and numbers
// beyond 64 bits do not.
bool IsDecimal(const std::string& text) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

ordered_json WithPlayer(ordered_json player) {
    ordered_json reply = OkReply();
    reply["player"] = std::move(player);
    return reply;
}

}  // namespace

// Filled once by the constructor and only read afterwards, so the pointers that Find returns into
// these maps stay valid as long as the GameCalls object.
struct GameCalls::Data {
    ordered_json resources, inApps, boosters, premiumResearches, gameConfig, config;
    std::string premium;  // the premium resource's id

    // An entry that is not an object counts as absent, so callers can read members from a non-null
    // result.
    const ordered_json* Find(const ordered_json& map, const std::string& id) const {
        auto it = map.find(id);
        return it != map.end() && it->is_object() ? &*it : nullptr;
    }
    // The premium researches sold as that in-app product.
    std::vector<std::string> ResearchesSoldAs(const std::string& inApp) const {
        // One product may sell several researches. The flag and the product id must both match, so
        // a research that names a product without being flagged is left out.
        std::vector<std::string> ids;
        for (const auto& [id, research] : premiumResearches.items())
            if (FlagMember(research, "is_in_app") && TextMember(research, "in_app") == inApp)
                ids.push_back(id);
        return ids;
    }
    // A product needs no entry in inApps of its own: being the in_app of a flagged research is
    // enough. GrantInApp handles both kinds.
    bool IsProduct(const std::string& inApp) const {
        return Find(inApps, inApp) || !ResearchesSoldAs(inApp).empty();
    }
};

// Copies the sections it needs, so the game data can be released once the constructor returns.
GameCalls::GameCalls(Database& database, const ordered_json& gameData, GameCallSettings settings, Clock clock)
    : database_(database), data_(std::make_unique<Data>()), settings_(settings), clock_(std::move(clock)) {
    const ordered_json& inner = GameDataInner(gameData);
    data_->resources = Section(inner, "resources");
    data_->inApps = Section(inner, "inApps");
    data_->boosters = Section(inner, "boosters");
    data_->premiumResearches = Section(inner, "premiumResearches");
    data_->gameConfig = Section(Section(inner, "gameConfig"), "default");
    data_->config = Section(Section(inner, "config"), "config");
    // The first resource flagged premium is the one used for prizes and prices. If there is none,
    // the id stays empty, and the calls that need it reply UserResourcePremiumNotFound.
    for (const auto& [id, definition] : data_->resources.items())
        if (FlagMember(definition, "premium") && data_->premium.empty())
            data_->premium = id;
    // An empty clock would throw when called, so system time in Unix seconds takes its place.
    if (!clock_)
        clock_ = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
}

// Defined here, where Data is complete, because unique_ptr cannot delete an incomplete type.
GameCalls::~GameCalls() = default;

bool GameCalls::Open(std::string* error) {
    return database_.ExecScript(kSchema, error);
}

// The lock is held until the body has returned. The bodies load the player record, change it and
// store it whole, so without the lock two calls could start from the same record and one change
// would be lost. A null limited means that the call has no limit.
ordered_json GameCalls::WithSession(const ordered_json& parameters, Body body, const char* limited) {
    auto user = SessionAccount(database_, parameters);
    if (!user) return SessionRefused();
    std::lock_guard lock(PlayerRecordLock());
    const int64_t now = clock_();
    if (limited) {
        // Counts the grants in a window that slides with the clock. With a window of 60 seconds
        // and a limit of 3, a call at second 1000 counts the grants later than 940; three of them
        // refuse it, and one made exactly at 940 no longer counts.
        auto grants = database_.Query(
            "SELECT COUNT(*) FROM game_call_grants WHERE id_user = ? AND call = ? AND time > ?",
            {Database::Text(*user), Database::Text(limited),
             Database::Number(now - settings_.repeatWindowSeconds)});
        if (!grants || grants->empty()) return FailReply(ErrorCodes::UnexpectedException);
        if (std::stoll((*grants)[0][0]) >= settings_.repeatLimit) return FailReply(kCalledTooOften);
    }
    ordered_json reply = (this->*body)(*user, parameters);
    // Only a reply with result 1 is recorded, so refused calls do not use up the limit. The time
    // is the one the window was measured from, not the time the body ended.
    if (limited && reply.value("result", 0) == 1)
        database_.Query("INSERT INTO game_call_grants VALUES (?, ?, ?)",
                        {Database::Text(*user), Database::Text(limited), Database::Number(now)});
    return reply;
}

// No call limit is needed here: each successful claim uses up one verified purchase.
ordered_json GameCalls::ClaimInapp(const ordered_json& p) {
    return WithSession(p, &GameCalls::DoClaimInapp, nullptr);
}
// The text is the key under which grants are counted, so each limited call has a count of its own.
// Changing it would leave the grants already stored out of the count.
ordered_json GameCalls::ClaimVideoPrize(const ordered_json& p) {
    return WithSession(p, &GameCalls::DoClaimVideoPrize, "ClaimVideoPrize");
}
ordered_json GameCalls::ConsumeBoost(const ordered_json& p) {
    return WithSession(p, &GameCalls::DoConsumeBoost, nullptr);
}
ordered_json GameCalls::LevelUpPremium(const ordered_json& p) {
    return WithSession(p, &GameCalls::DoLevelUpPremium, nullptr);
}
ordered_json GameCalls::MultiplyEarnings(const ordered_json& p) {
    return WithSession(p, &GameCalls::DoMultiplyEarnings, "MultiplyEarnings");
}
ordered_json GameCalls::DroneKill(const ordered_json& p) {
    return WithSession(p, &GameCalls::DoDroneKill, "DroneKill");
}
ordered_json GameCalls::DroneClaim(const ordered_json& p) {
    return WithSession(p, &GameCalls::DoDroneClaim, "DroneClaim");
}

// Tells apart a product the game data does not know (InAppNotFound) and a known one with no
// purchase left to claim (InAppInvalidReceipt).
ordered_json GameCalls::DoClaimInapp(const std::string& user, const ordered_json& p) {
    const std::string* inApp = ParameterText(p, "inApp");
    if (!inApp || inApp->empty()) return FailReply(ErrorCodes::BadParameters);
    if (!data_->IsProduct(*inApp)) return FailReply(ErrorCodes::InAppNotFound);
    // Takes the oldest unclaimed purchase only, so a product bought twice is granted by two
    // claims.
    auto purchase = database_.Query(
        "SELECT id FROM verified_purchases WHERE id_user = ? AND in_app = ? AND claimed_time IS NULL ORDER "
        "BY id LIMIT 1",
        {Database::Text(user), Database::Text(*inApp)});
    if (!purchase) return FailReply(ErrorCodes::UnexpectedException);
    if (purchase->empty())
        return FailReply(ErrorCodes::InAppInvalidReceipt);  // none verified, or all claimed

    ordered_json reply = GrantInApp(user, *inApp);
    if (reply.value("result", 0) != 1) return reply;
    // Marked claimed once granted, so that a failed grant leaves the purchase to claim again.
    database_.Query("UPDATE verified_purchases SET claimed_time = ? WHERE id = ?",
                    {Database::Number(clock_()), Database::Number(std::stoll((*purchase)[0][0]))});
    return reply;
}

// Resources are added to the player record in memory, and that record is stored once at the end.
// Research levels are written one by one into a separate document on the way. A product can bring
// resources, researches or both.
ordered_json GameCalls::GrantInApp(const std::string& user, const std::string& inApp) {
    ordered_json player = LoadPlayerRecord(database_, data_->resources, user);
    ordered_json prizes = ordered_json::array();
    if (const ordered_json* product = data_->Find(data_->inApps, inApp)) {
        // A product has up to three slots, resource1 with amount1 to resource3 with amount3. An
        // unused slot is skipped without ending the loop, so slot 3 counts even when slot 2 is
        // "-". A slot with "gold" and 100 adds 100 gold to the player and one entry with value 100
        // to the prizes.
        for (int i = 1; i <= 3; ++i) {
            const std::string resource = TextMember(*product, ("resource" + std::to_string(i)).c_str(), "-");
            const int64_t amount = WholeMember(*product, ("amount" + std::to_string(i)).c_str());
            if (resource.empty() || resource == "-" || amount <= 0) continue;
            Add(player, resource, amount);
            prizes.push_back({{"type", "RESOURCES"}, {"json", resource}, {"value", amount}});
        }
    }
    ordered_json researches = ordered_json::object();
    // Read once before the loop, which is enough because each id comes up once and its level does
    // not depend on the others.
    const ordered_json held = PremiumResearchesMember(database_, user);
    for (const auto& id : data_->ResearchesSoldAs(inApp)) {
        // One level up, capped at max_level: with a maximum of 5, level 4 becomes 5, and level 5
        // stays at min(6, 5) = 5 and is still listed in the reply.
        const int level = StoredLevel(held, id);
        const int next = std::min(
            level + 1, static_cast<int>(WholeMember(*data_->Find(data_->premiumResearches, id), "max_level")));
        if (!StoreResearchLevel(user, id, next)) return FailReply(ErrorCodes::UnexpectedException);
        researches[id] = {{"id", 0}, {"templateId", id}, {"level", next}};
    }
    if (!StorePlayerRecord(database_, user, player)) return FailReply(ErrorCodes::UnexpectedException);
    ordered_json reply = WithPlayer(std::move(player));
    // An empty object when the product sells no research, so the member is present in each
    // successful reply.
    reply["dynamicData"] = {{"premiumResearches", researches}};
    reply["prizes"] = std::move(prizes);
    return reply;
}

// Has a waiting time between two prizes besides the limit in WithSession; both refuse with
// kCalledTooOften.
ordered_json GameCalls::DoClaimVideoPrize(const std::string& user, const ordered_json&) {
    ordered_json player = LoadPlayerRecord(database_, data_->resources, user);
    const int64_t now = clock_();
    const int64_t last = WholeMember(player, "video_reward_time");
    const int64_t steps = WholeMember(player, "video_reward_steps");
    // A record with no earlier prize has last at 0 and does not wait. With a wait of 300 and a
    // prize at second 1000, a call at 1299 is refused and one at 1300 passes.
    if (last > 0 && now < last + WholeMember(data_->config, "video_wait_time")) return FailReply(kCalledTooOften);
    if (data_->premium.empty()) return FailReply(ErrorCodes::UserResourcePremiumNotFound);
    // The prize grows with each one claimed: with a base of 2 and a step of 1, the first claim
    // (steps 0) gives 2 and the third (steps 2) gives 4.
    Add(player, data_->premium,
        WholeMember(data_->config, "video_base_amount") + steps * WholeMember(data_->config, "video_step_amount"));
    player["video_reward_time"] = now;
    player["video_reward_steps"] = steps + 1;
    if (!StorePlayerRecord(database_, user, player)) return FailReply(ErrorCodes::UnexpectedException);
    return WithPlayer(std::move(player));
}

ordered_json GameCalls::DoConsumeBoost(const std::string& user, const ordered_json& p) {
    const std::string* boost = ParameterText(p, "boostId");
    if (!boost || !data_->Find(data_->boosters, *boost)) return FailReply(ErrorCodes::BadParameters);
    // Checks and takes one in a single statement. A missing row and a quantity of 0 both return no
    // row, hence ItemsNoQuantity. RETURNING gives the quantity after the change: 3 held returns 2,
    // the last one returns 0.
    auto left = database_.Query(
        "UPDATE account_items SET quantity = quantity - 1 WHERE id_user = ? AND template_id = ? AND quantity "
        "> 0 "
        "RETURNING quantity",
        {Database::Text(user), Database::Text(*boost)});
    if (!left) return FailReply(ErrorCodes::UnexpectedException);
    if (left->empty()) return FailReply(ErrorCodes::ItemsNoQuantity);
    const int64_t quantity = std::stoll((*left)[0][0]);
    // A used-up item loses its row, but the reply still lists it with quantity 0.
    if (quantity == 0)
        database_.Query("DELETE FROM account_items WHERE id_user = ? AND template_id = ?",
                        {Database::Text(user), Database::Text(*boost)});
    ordered_json reply = WithPlayer(LoadPlayerRecord(database_, data_->resources, user));
    reply["dynamicData"] = {
        {"items", {{*boost, {{"id", *boost}, {"templateId", *boost}, {"quantity", quantity}}}}}};
    return reply;
}

// Everything that can refuse the call is checked before the first write, so a refused request
// costs the player nothing.
ordered_json GameCalls::DoLevelUpPremium(const std::string& user, const ordered_json& p) {
    const std::string* templateId = ParameterText(p, "templateId");
    const std::string* time = ParameterText(p, "time");
    if (!templateId || !time || !IsDecimal(*time)) return FailReply(ErrorCodes::BadParameters);
    const ordered_json* research = data_->Find(data_->premiumResearches, *templateId);
    // Researches sold as in-app products cannot be levelled with the premium resource; GrantInApp
    // raises those.
    if (!research || FlagMember(*research, "is_in_app")) return FailReply(ErrorCodes::BadParameters);
    const ordered_json held = PremiumResearchesMember(database_, user);
    const int level = StoredLevel(held, *templateId);
    if (level >= WholeMember(*research, "max_level")) return FailReply(ErrorCodes::BadParameters);
    // The next level's price: the first row's entry for the level held (the last entry beyond the row).
    int64_t price = 0;
    // Without a usable price table the price stays 0. The test for an empty row matters because
    // back() on an empty array is undefined.
    if (auto rows = research->find("prices"); rows != research->end() && rows->is_array() && !rows->empty() &&
                                              (*rows)[0].is_array() && !(*rows)[0].empty()) {
        const ordered_json& row = (*rows)[0];
        // With a row of 5, 10, 20, going from level 0 to 1 costs 5, from 2 to 3 costs 20, and from
        // 7 to 8 also costs 20.
        const ordered_json& entry =
            static_cast<size_t>(level) < row.size() ? row[static_cast<size_t>(level)] : row.back();
        price = WholeValue(entry);
    }
    ordered_json player = LoadPlayerRecord(database_, data_->resources, user);
    if (data_->premium.empty()) return FailReply(ErrorCodes::UserResourcePremiumNotFound);
    if (Held(player, data_->premium) < price)
        return FailReply(ErrorCodes::UserFillWarehouseInsufficientPremium);
    Add(player, data_->premium, -price);
    // The payment is stored first, and || skips the level when that fails, so no level is gained
    // without being paid for.
    if (!StorePlayerRecord(database_, user, player) || !StoreResearchLevel(user, *templateId, level + 1))
        return FailReply(ErrorCodes::UnexpectedException);
    ordered_json reply = WithPlayer(std::move(player));
    reply["dynamicData"] = {
        {"premiumResearches",
         {{*templateId, {{"id", 0}, {"templateId", *templateId}, {"level", level + 1}}}}}};
    return reply;
}

// Charges the fixed cost from the game data and returns the reduced record.
ordered_json GameCalls::DoMultiplyEarnings(const std::string& user, const ordered_json&) {
    const int64_t cost = WholeMember(data_->gameConfig, "premium_multiply_cost");
    ordered_json player = LoadPlayerRecord(database_, data_->resources, user);
    if (data_->premium.empty()) return FailReply(ErrorCodes::UserResourcePremiumNotFound);
    if (Held(player, data_->premium) < cost)
        return FailReply(ErrorCodes::UserFillWarehouseInsufficientPremium);
    Add(player, data_->premium, -cost);
    if (!StorePlayerRecord(database_, user, player)) return FailReply(ErrorCodes::UnexpectedException);
    return WithPlayer(std::move(player));
}

// Sets a prize aside without paying it; DoDroneClaim adds it to the player. A second kill before
// the claim replaces the waiting prize instead of adding to it: with a prize of 5, two kills leave
// 5, not 10.
ordered_json GameCalls::DoDroneKill(const std::string& user, const ordered_json&) {
    const int64_t gems = settings_.droneGemPrize;
    if (!database_.Query(
            "INSERT INTO drone_prizes VALUES (?, ?) ON CONFLICT(id_user) DO UPDATE SET gems = excluded.gems",
            {Database::Text(user), Database::Number(gems)}))
        return FailReply(ErrorCodes::UnexpectedException);
    ordered_json reply = OkReply();
    reply["prizeGems"] = gems;
    return reply;
}

// Deleting the row hands over the amount and uses the prize up at once, so a repeated claim finds
// nothing. The amount paid is the one stored at the kill, not the current setting.
ordered_json GameCalls::DoDroneClaim(const std::string& user, const ordered_json&) {
    auto prize =
        database_.Query("DELETE FROM drone_prizes WHERE id_user = ? RETURNING gems", {Database::Text(user)});
    if (!prize) return FailReply(ErrorCodes::UnexpectedException);
    if (prize->empty())
        return FailReply(ErrorCodes::BadParameters);  // no drone caught, or its prize already claimed
    if (data_->premium.empty()) return FailReply(ErrorCodes::UserResourcePremiumNotFound);
    ordered_json player = LoadPlayerRecord(database_, data_->resources, user);
    Add(player, data_->premium, std::stoll((*prize)[0][0]));
    if (!StorePlayerRecord(database_, user, player)) return FailReply(ErrorCodes::UnexpectedException);
    return WithPlayer(std::move(player));
}

bool GameCalls::IsProduct(const std::string& inApp) const { return data_->IsProduct(inApp); }

// Checks only that the account and the product exist; no receipt is looked at here, so the caller
// must have verified the purchase. error may be null. The insert leaves claimed_time null, which
// is what DoClaimInapp looks for.
bool GameCalls::AddVerifiedPurchase(const std::string& userId, const std::string& inApp, std::string* error) {
    if (!database_.AccountExists(userId)) {
        if (error) *error = "no account " + userId;
        return false;
    }
    if (!data_->IsProduct(inApp)) {
        if (error) *error = "no in-app product " + inApp + " in the game data";
        return false;
    }
    // One statement: it cannot fall inside a claim, which holds the database for its whole transaction.
    bool stored = database_
                      .Query("INSERT INTO verified_purchases (id_user, in_app) VALUES (?, ?)",
                             {Database::Text(userId), Database::Text(inApp)})
                      .has_value();
    if (!stored && error) *error = "the purchase could not be stored";
    return stored;
}

// A missing document, one that does not parse and one that is not an object all read as an empty
// set, so each level starts from 0. The order of the tests matters: stored is only dereferenced
// once it is known to hold a value.
ordered_json PremiumResearchesMember(Database& database, const std::string& userId) {
    auto stored = database.LoadDocument(userId, kPremiumResearches);
    ordered_json records;
    return stored && platform::JsonText::Parse(*stored, records) && records.is_object() ? records
                                                                                      : ordered_json::object();
}

// Reads the whole document, replaces one record and writes it back, keeping the others. Its
// callers run inside WithSession, whose lock keeps two such updates from overwriting each other.
bool GameCalls::StoreResearchLevel(const std::string& userId, const std::string& templateId, int level) {
    ordered_json records = PremiumResearchesMember(database_, userId);
    records[templateId] = {{"id", 0}, {"templateId", templateId}, {"level", level}};
    return database_.StoreDocument(userId, kPremiumResearches, records.dump());
}

std::shared_ptr<GameCalls> RegisterGameCalls(CallRouter& router, Database& database,
                                             const std::string& contentRoot, const GameCallSettings& settings,
                                             std::string* error) {
    // The loaded data may go when this returns, since GameCalls keeps its own copies.
    auto gameData = LoadGameDataFile(contentRoot, error);
    return gameData ? RegisterGameCalls(router, database, *gameData, settings, error) : nullptr;
}

std::shared_ptr<GameCalls> RegisterGameCalls(CallRouter& router, Database& database, const ordered_json& gameData,
                                             const GameCallSettings& settings, std::string* error,
                                             GameCalls::Clock clock) {
    // The tables are created before the first route is registered, so a failed Open leaves the
    // router as it was.
    auto calls = std::make_shared<GameCalls>(database, gameData, settings, std::move(clock));
    if (!calls->Open(error)) return nullptr;
    using Method = ordered_json (GameCalls::*)(const ordered_json&);
    const std::pair<const char*, Method> routes[] = {{"/User/ClaimInapp", &GameCalls::ClaimInapp},
                                                     {"/User/ClaimVideoPrize", &GameCalls::ClaimVideoPrize},
                                                     {"/User/ConsumeBoost", &GameCalls::ConsumeBoost},
                                                     {"/Research/LevelUpPremium", &GameCalls::LevelUpPremium},
                                                     {"/User/MultiplyEarnings", &GameCalls::MultiplyEarnings},
                                                     {"/User/DroneKill", &GameCalls::DroneKill},
                                                     {"/User/DroneClaim", &GameCalls::DroneClaim}};
    // The lambda copies the shared_ptr and the method pointer: the first keeps the object alive as
    // long as the router holds the handler, and the second must not refer to the local table,
    // which ends with this function.
    for (const auto& route : routes)
        router.Register(route.first,
                        [calls, method = route.second](const ordered_json& p) { return ((*calls).*method)(p); });
    return calls;
}

}  // namespace localserver
