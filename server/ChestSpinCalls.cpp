/*
 * Answers the calls that open chests and launch spins. Each route registered here runs through one
 * wrapper, Run, which resolves the session, settles the time, takes the player record lock and
 * loads the account's player record and chests into a State. The route's body checks and changes
 * that State and returns 0 or an error code; a non-zero code makes Run return before storing, so a
 * body may charge first and fail later without cost to the account. The routes share one object
 * holding copies of the definitions, which stay unchanged after construction, and a random
 * generator with its own mutex.
 */
#include "ChestSpinCalls.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "GameDataFile.h"
#include "JsonMembers.h"
#include "SelfTestRecords.h"
#include "UserCalls.h"
#include "platform/assets/Content.h"
#include "platform/text/JsonText.h"
#include "server/protocol/ErrorCodes.h"

namespace localserver {

using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

constexpr const char* kChestsDocument = "chests";
constexpr const char* kPlayerChests = "playerChests";
constexpr const char* kFreeChests = "freeChests";

// Falls back to the new account's chests when no document is stored or the stored one does not
// read as an object. Nothing is written here: the fallback becomes the account's own when Run
// stores it after a successful call. From then on an emptied map stays empty and is not refilled
// from newAccount.
ordered_json LoadChests(Database& database, const std::string& userId, const ordered_json& newAccount) {
    ordered_json records;
    auto stored = database.LoadDocument(userId, kChestsDocument);
    if (!stored || !platform::JsonText::Parse(*stored, records) || !records.is_object()) {
        records = ordered_json::object();
        for (const char* kind : {kPlayerChests, kFreeChests})
            if (const ordered_json* given = ObjectMember(newAccount, kind)) records[kind] = *given;
    }
    // Indexing creates a missing member as null, which this turns into an object. Find and
    // AddChestRecords rely on both maps being there.
    for (const char* kind : {kPlayerChests, kFreeChests})
        if (!records[kind].is_object()) records[kind] = ordered_json::object();
    return records;
}

// Whole numbers of "N" or "MIN-MAX"; 0 where they do not read.
std::pair<int64_t, int64_t> Range(const std::string& text) {
    // Wraps the text in a one-member object so that the parser for call parameters can be reused
    // on it.
    auto whole = [](const std::string& t) {
        auto v = DecimalTextParameter(ordered_json{{"v", t}}, "v");
        return v.value_or(0);
    };
    size_t dash = text.find('-');
    // "5" gives {5, 5} and "10-20" gives {10, 20}. The split is at the first dash, so "-5" is not
    // a negative number: its low end is read from empty text.
    if (dash == std::string::npos) return {whole(text), whole(text)};
    return {whole(text.substr(0, dash)), whole(text.substr(dash + 1))};
}

class ChestSpinCalls {
public:
    // The database is kept by reference and must outlive this object. From gameData just the
    // needed parts are copied, so it may go away afterwards. Missing "chests" or "spins" leave
    // empty objects, and the lookups then answer with their usual error codes.
    ChestSpinCalls(Database& database, const ordered_json& gameData, ordered_json gachas, ordered_json newAccount,
                   std::function<int64_t()> clock)
        : database_(database), gachas_(std::move(gachas)), newAccount_(std::move(newAccount)), clock_(std::move(clock)) {
        const ordered_json& inner = GameDataInner(gameData);
        if (const ordered_json* c = ObjectMember(inner, "chests")) chests_ = *c;
        if (const ordered_json* s = ObjectMember(inner, "spins")) spins_ = *s;
        resources_ = ResourceDefinitions(gameData);
        // If several resources are flagged premium, the last one wins. If none is, premium_ stays
        // empty and PayTime refuses any price above zero.
        for (const auto& [id, definition] : resources_.items())
            if (FlagMember(definition, "premium")) premium_ = id;
    }

    // The working copy of one call. Run fills it by position, so the order of the fields must
    // match the initializer there. Nothing a body does to it reaches the database until Run stores
    // it.
    struct State {
        ordered_json player;
        ordered_json chests;
        int64_t time = 0;
        std::string kind;  // the chests' map the reply shows
        // Set by Find together with kind; both stay empty for a spin, whose reply then has an
        // empty dynamicData.
        std::string id;
        ordered_json prizes = ordered_json::array();
    };

    // The body gets the State and the call's parameters and returns 0 or an error code. With timed
    // set, the call must carry a "time" close to the server's clock; otherwise the server's clock
    // is used as it is.
    template <typename Body>
    ordered_json Run(const ordered_json& p, bool timed, Body body) {
        auto user = SessionAccount(database_, p);
        if (!user) return SessionRefused();
        int64_t now = clock_();
        if (timed) {
            auto time = DecimalTextParameter(p, "time");
            if (!time) return FailReply(ErrorCodes::BadParameters);
            // The limit is inclusive and works both ways: with the server at 1000 and a tolerance
            // of 30, times 970 to 1030 pass and 1031 is refused.
            if (std::llabs(*time - now) > kChestTimeTolerance) return FailReply(ErrorCodes::ChestsInvalidTime);
            // From here on the client's own time counts, so the start and finish times written to
            // a chest line up with the time the client sent.
            now = *time;
        }
        // Held from loading to storing. Without it two calls of one account could read the same
        // balance or chest, and both spend it.
        std::lock_guard lock(PlayerRecordLock());
        State s{LoadPlayerRecord(database_, resources_, *user), LoadChests(database_, *user, newAccount_), now, {}, {},
                ordered_json::array()};
        int code = body(s, p);
        // Returning before the store drops every change the body made, including a payment already
        // taken from the State.
        if (code) return FailReply(code);
        if (!StorePlayerRecord(database_, *user, s.player) ||
            !database_.StoreDocument(*user, kChestsDocument, s.chests.dump()))
            return FailReply(ErrorCodes::UnexpectedException);
        ordered_json reply = OkReply();
        reply["player"] = s.player;
        reply["dynamicData"] = ordered_json::object();
        if (!s.kind.empty()) {
            reply["dynamicData"][s.kind] = ordered_json::object();
            // After an opening call the chest is erased, so nothing is found and the reply shows
            // an empty map of that kind. After StartOpen the record is there with its new times.
            if (const ordered_json* record = ObjectMember(s.chests[s.kind], s.id.c_str()))
                reply["dynamicData"][s.kind][s.id] = *record;
        }
        reply["prizes"] = s.prizes;
        return reply;
    }

    int64_t Held(const State& s, const std::string& resource) const {
        const ordered_json* r = ObjectMember(s.player, "resources");
        return r ? WholeMember(*r, resource.c_str()) : 0;
    }
    // Does not stop at zero: code that spends must compare Held with the price first, as PayTime
    // and LaunchSpin do.
    void Change(State& s, const std::string& resource, int64_t delta) const {
        if (resource.empty() || delta == 0) return;
        if (!s.player["resources"].is_object()) s.player["resources"] = ordered_json::object();
        s.player["resources"][resource] = Held(s, resource) + delta;
    }
    // Charges the premium price of a number of seconds, based on the "time" resource's definition,
    // and returns 0 when paid or when there is nothing to pay. That includes no seconds left or no
    // such definition. The seconds are capped at INT32_MAX because the price function is given an
    // int.
    int PayTime(State& s, int64_t seconds) const {
        const ordered_json* time = ObjectMember(resources_, "time");
        int64_t price = time && seconds > 0 ? PremiumPrice(*time, static_cast<int>(std::min<int64_t>(seconds, INT32_MAX))) : 0;
        if (price <= 0) return 0;
        if (premium_.empty() || Held(s, premium_) < price) return ErrorCodes::ChestsNotEnoughResources;
        Change(s, premium_, -price);
        return 0;
    }

    // ---- draws ----------------------------------------------------------------
    int64_t Random(int64_t low, int64_t high) {
        // Both ends are inclusive. An empty or reversed range gives low, which also keeps the
        // distribution within its precondition of low <= high.
        if (high <= low) return low;
        // The generator changes its state on every draw and must not be used by two threads at
        // once.
        std::lock_guard lock(randomMutex_);
        return std::uniform_int_distribution<int64_t>(low, high)(random_);
    }
    // Draws the gacha into the state's prizes (RESOURCES added to the account); false when it is unknown.
    bool Draw(State& s, const std::string& gachaId) {
        const ordered_json* all = ObjectMember(gachas_, "gachas");
        const ordered_json* list = all ? ArrayMember(*all, gachaId.c_str()) : nullptr;
        if (!list) return false;
        // Negative weights count as zero, here and in the loop below; the two sums must agree, or
        // r could lie beyond the last entry. A total of zero is a successful draw without prizes,
        // so a chest is still used up by it.
        int64_t total = 0;
        for (const auto& c : *list) total += std::max<int64_t>(0, WholeMember(c, "weight"));
        if (total <= 0) return true;
        // Picks the first entry whose running sum exceeds r. With weights 70, 0 and 30, r runs
        // from 0 to 99: 69 picks the first, 70 the third, and the entry of weight 0 cannot be
        // picked.
        int64_t r = Random(0, total - 1), sum = 0;
        const ordered_json* chest = nullptr;
        for (const auto& c : *list)
            if ((sum += std::max<int64_t>(0, WholeMember(c, "weight"))) > r) {
                chest = &c;
                break;
            }
        const ordered_json* columns = chest ? ArrayMember(*chest, "prizes") : nullptr;
        if (!columns) return true;
        for (const auto& column : *columns) {
            const ordered_json* categories = ObjectMember(gachas_, "categories");
            const ordered_json* category =
                categories ? ArrayMember(*categories, TextMember(column, "category").c_str()) : nullptr;
            // An empty category must be skipped, as the index drawn below would be 0 with no entry
            // to point at.
            if (!category || category->empty()) continue;
            auto [low, high] = Range(TextMember(column, "force_qty"));
            // A column without a probability gives all its units.
            const double probability = NumberMember(column, "probability", 1);
            for (int64_t units = WholeMember(column, "qty"); units > 0; --units) {
                // The roll has steps of 1/10000: at 0.25, rolls 0 to 2499 pass and 2500 fails. A
                // failed roll ends the column instead of skipping one unit, so with qty 3 and
                // probability 0.5 all three prizes come with a chance of 1 in 8.
                if (Random(0, 9999) >= probability * 10000) break;
                const ordered_json& prize = (*category)[static_cast<size_t>(Random(0, int64_t(category->size()) - 1))];
                std::string json = TextMember(prize, "json");
                // Starting at 1 skips the "%". "%gold,gems" gives the choices "gold" and "gems",
                // picked with equal chance. The loop adds at least one choice, even for a lone
                // "%", so the index drawn afterwards is valid.
                if (!json.empty() && json[0] == '%') {
                    std::vector<std::string> choices;
                    for (size_t start = 1;;) {
                        size_t comma = json.find(',', start);
                        choices.push_back(json.substr(start, comma == std::string::npos ? comma : comma - start));
                        if (comma == std::string::npos) break;
                        start = comma + 1;
                    }
                    json = choices[static_cast<size_t>(Random(0, int64_t(choices.size()) - 1))];
                }
                const std::string type = TextMember(prize, "type");
                // Drawn anew for each unit. A force_qty of "5" gives 5, and a reversed "20-10"
                // gives its low end, 20.
                const int64_t value = Random(low, std::max(low, high));
                // For this type json holds the resource's name, after any choice from a list. The
                // amount goes into the State's player record, so the reply's player already
                // includes it.
                if (type == "RESOURCES") Change(s, json, value);
                s.prizes.push_back({{"type", type}, {"json", json}, {"value", value},
                                    {"highlight", FlagMember(column, "hightlight")},
                                    {"items_created", ordered_json::array()},
                                    {"characters_created", ordered_json::array()}});
            }
        }
        return true;
    }

    // ---- chests ---------------------------------------------------------------
    // The chest of the call in the map of that kind, and its template.
    int Find(State& s, const ordered_json& p, const char* kind, ordered_json*& record, const ordered_json*& definition) {
        // On success record points into s.chests, so it must not be used once the chest is erased,
        // while definition points into chests_ and stays valid. A missing id is looked up as an
        // empty one.
        s.id = TextParameter(p, "id").value_or("");
        s.kind = kind;
        ordered_json& map = s.chests[kind];
        // The contains test comes first because indexing an unknown id would insert a null chest
        // into the map.
        record = map.contains(s.id) && map[s.id].is_object() ? &map[s.id] : nullptr;
        if (!record) return ErrorCodes::ChestsInvalidInstanceId;
        definition = ObjectMember(chests_, TextMember(*record, "templateId").c_str());
        return definition ? 0 : ErrorCodes::ChestsInvalidTemplateId;
    }
    // Draws the chest's prizes and deletes it.
    int Open(State& s, const char* kind, const ordered_json& definition) {
        // Drawing comes before erasing, so an unknown gacha is reported with the chest still in
        // place.
        if (!Draw(s, TextMember(definition, "gacha"))) return ErrorCodes::GachaNotFound;
        s.chests[kind].erase(s.id);
        return 0;
    }

    // Fixes the finish time in the record: started at 1000 with a time_to_open of 3600, the chest
    // is due at 4600, even if the template's time changes meanwhile.
    int StartOpen(State& s, const ordered_json& p) {
        ordered_json* record = nullptr;
        const ordered_json* d = nullptr;
        if (int code = Find(s, p, kPlayerChests, record, d)) return code;
        if (FlagMember(*record, "isOpening")) return ErrorCodes::ChestsInvalidState;
        (*record)["isOpening"] = true;
        (*record)["startOpenTime"] = s.time;
        (*record)["finishOpenTime"] = s.time + WholeMember(*d, "time_to_open");
        return 0;
    }
    // Works on a chest that has not been started and charges its whole time_to_open. The payment
    // precedes the draw, so resources won from the chest cannot help to pay for it.
    int OpenInstantly(State& s, const ordered_json& p) {
        ordered_json* record = nullptr;
        const ordered_json* d = nullptr;
        if (int code = Find(s, p, kPlayerChests, record, d)) return code;
        if (FlagMember(*record, "isOpening")) return ErrorCodes::ChestsInvalidState;
        if (int code = PayTime(s, WholeMember(*d, "time_to_open"))) return code;
        return Open(s, kPlayerChests, *d);
    }
    // Serves both kinds of chest, with kind choosing the map. StartOpen handles player chests
    // alone, so a free chest must already carry isOpening and finishOpenTime in its record.
    int FinishOpen(State& s, const ordered_json& p, const char* kind) {
        ordered_json* record = nullptr;
        const ordered_json* d = nullptr;
        if (int code = Find(s, p, kind, record, d)) return code;
        if (!FlagMember(*record, "isOpening")) return ErrorCodes::ChestsInvalidState;
        // Due from the finish time itself. With a finish of 4600, time 4600 opens here, while 4599
        // must go through FinishOpenInstantly, which refuses 4600.
        if (s.time < WholeMember(*record, "finishOpenTime")) return ErrorCodes::ChestsInvalidTime;
        return Open(s, kind, *d);
    }
    int FinishOpenInstantly(State& s, const ordered_json& p) {
        ordered_json* record = nullptr;
        const ordered_json* d = nullptr;
        if (int code = Find(s, p, kPlayerChests, record, d)) return code;
        if (!FlagMember(*record, "isOpening")) return ErrorCodes::ChestsInvalidState;
        const int64_t finish = WholeMember(*record, "finishOpenTime");
        // A time before the start can occur, since each call brings its own time within the
        // tolerance: a chest started at 1000 may be followed by a call that says 990. It is
        // refused, so the price never covers more than the full opening time.
        if (s.time < WholeMember(*record, "startOpenTime") || s.time >= finish) return ErrorCodes::ChestsInvalidTime;
        // Charges the rest alone: at time 4000 with a finish of 4600, that is 600 seconds.
        if (int code = PayTime(s, finish - s.time)) return code;
        return Open(s, kPlayerChests, *d);
    }

    // ---- spins ----------------------------------------------------------------
    int LaunchSpin(State& s, const ordered_json& p) {
        const ordered_json* spin = ObjectMember(spins_, TextParameter(p, "spin").value_or("").c_str());
        if (!spin) return ErrorCodes::SpinNotFound;
        if (!FlagMember(*spin, "active")) return ErrorCodes::SpinNotActive;
        // The start date is included and the end date is not. The time is the server's clock, as
        // this route is registered without a client time.
        if (s.time < WholeMember(*spin, "start_date") || s.time >= WholeMember(*spin, "end_date"))
            return ErrorCodes::SpinInvalidDate;
        const std::string resource = TextMember(*spin, "resource");
        // A negative amount is taken as zero; otherwise the charge below would add to the account.
        const int64_t amount = std::max<int64_t>(0, WholeMember(*spin, "amount"));
        if (Held(s, resource) < amount) return ErrorCodes::SpinNotEnoughResources;
        // Charged before the draw, so prizes in the same resource are added to the reduced
        // balance. If the gacha is unknown, Run drops the charge with the rest of the State.
        Change(s, resource, -amount);
        return Draw(s, TextMember(*spin, "gacha")) ? 0 : ErrorCodes::GachaNotFound;
    }

    Database& database_;
    ordered_json gachas_;
    ordered_json newAccount_;
    std::function<int64_t()> clock_;
    ordered_json chests_ = ordered_json::object();
    ordered_json spins_ = ordered_json::object();
    ordered_json resources_ = ordered_json::object();
    std::string premium_;
    std::mutex randomMutex_;
    std::mt19937_64 random_{std::random_device{}()};
};

}  // namespace

// A file that is absent, does not parse or is not an object gives empty chests; a member of the
// wrong type is what fails. The error pointer may be null.
std::optional<ordered_json> LoadNewAccountChests(const std::string& contentRoot, std::string* error) {
    ordered_json chests = ordered_json::object();
    auto text = platform::Content::ReadText(contentRoot, "server/NewAccount.json");
    ordered_json document;
    if (!text || !platform::JsonText::Parse(*text, document) || !document.is_object()) return chests;
    for (const char* kind : {kPlayerChests, kFreeChests}) {
        auto it = document.find(kind);
        // A null member counts as absent.
        if (it == document.end() || it->is_null()) continue;
        if (!it->is_object()) {
            if (error) *error = std::string("server/NewAccount.json: ") + kind + ": expected an object";
            return std::nullopt;
        }
        chests[kind] = *it;
    }
    return chests;
}

// Takes the player record lock itself, so the chests are not read in the middle of another call's
// change. It replaces the two members in dynamicData, leaves others alone and stores nothing.
void AddChestRecords(ordered_json& dynamicData, Database& database, const std::string& userId,
                     const ordered_json& newAccount) {
    std::lock_guard lock(PlayerRecordLock());
    ordered_json records = LoadChests(database, userId, newAccount);
    for (const char* kind : {kPlayerChests, kFreeChests}) dynamicData[kind] = records[kind];
}

void RegisterChestSpinCalls(CallRouter& router, Database& database, const ordered_json& gameData,
                            const ordered_json& gachas, const ordered_json& newAccount,
                            std::function<int64_t()> clock) {
    if (!clock) clock = [] { return static_cast<int64_t>(std::time(nullptr)); };
    // Every handler holds a share of this object, which keeps it alive after this function
    // returns, for as long as the router keeps a handler.
    auto calls = std::make_shared<ChestSpinCalls>(database, gameData, gachas, newAccount, std::move(clock));
    using State = ChestSpinCalls::State;
    // The handler copies calls, timed and body because it outlives this function's locals. The
    // router sees a function of the parameters alone, and Run supplies the State.
    auto add = [&](const char* path, bool timed, std::function<int(ChestSpinCalls&, State&, const ordered_json&)> body) {
        router.Register(path, [calls, timed, body](const ordered_json& p) {
            return calls->Run(p, timed, [&](State& s, const ordered_json& q) { return body(*calls, s, q); });
        });
    };
    add("/ChestsService/StartOpen", true, [](auto& c, State& s, const ordered_json& p) { return c.StartOpen(s, p); });
    add("/ChestsService/OpenInstantly", true,
        [](auto& c, State& s, const ordered_json& p) { return c.OpenInstantly(s, p); });
    add("/ChestsService/FinishOpen", true,
        [](auto& c, State& s, const ordered_json& p) { return c.FinishOpen(s, p, kPlayerChests); });
    add("/FreeChestsService/FinishOpen", true,
        [](auto& c, State& s, const ordered_json& p) { return c.FinishOpen(s, p, kFreeChests); });
    add("/ChestsService/FinishOpenInstantly", true,
        [](auto& c, State& s, const ordered_json& p) { return c.FinishOpenInstantly(s, p); });
    // Registered without a client time, so a "time" parameter would be ignored.
    add("/Spin/Launch", false, [](auto& c, State& s, const ordered_json& p) { return c.LaunchSpin(s, p); });
}

// Loads and checks all definitions before registering, so a false return leaves no route
// registered. Without a Gachas.json the calls are still registered, and a draw then ends in
// GachaNotFound.
bool RegisterChestSpinCalls(CallRouter& router, Database& database, const ordered_json& gameData,
                            const std::string& contentRoot, std::function<int64_t()> clock, std::string* error,
                            bool selfTestRecords) {
    ordered_json gachas = ordered_json::object();
    if (auto text = platform::Content::ReadText(contentRoot, "server/Gachas.json")) {
        if (!platform::JsonText::Parse(*text, gachas) || !gachas.is_object()) {
            if (error) *error = "server/Gachas.json is not a gacha definition";
            return false;
        }
    }
    // Must come before the registration below, which copies the gachas.
    if (selfTestRecords && !AddSelfTestGachas(contentRoot, gachas, error)) return false;
    std::optional<ordered_json> newAccount = LoadNewAccountChests(contentRoot, error);
    if (!newAccount) return false;
    RegisterChestSpinCalls(router, database, gameData, gachas, *newAccount, std::move(clock));
    return true;
}

}  // namespace localserver
