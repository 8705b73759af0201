/*
 * Answers the building calls. Each handler added by RegisterBuildingServiceCalls goes through Run,
 * which checks session and time, loads the player and building records into a State, lets one rule
 * method such as Create, LevelUp or Produce change that copy, and stores both records only when
 * the method answers BuildingsNone. Costs, durations and limits come from per-level arrays of the
 * templates, copied from the game data at construction. A record's level is the last row finished,
 * so a construction works on row level + 1 and Complete then raises the level.
 */
#include "BuildingServiceCalls.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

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

constexpr const char* kDocument = "buildings";
constexpr const char* kMainBuilding = "MAIN_BUILDING";
// The resource name that stands for no resource. TextAt also answers it for a missing entry, so
// callers compare with it before they charge or credit.
constexpr const char* kNone = "none";
// The key under which the resource definitions price seconds, so that Premium can convert a
// duration like any other resource.
constexpr const char* kTime = "time";

// An instance id the client may choose: at least one letter, only letters, digits, "-" and "_".
bool IsInstanceId(const std::string& id) {
    // The characters are taken as unsigned char because std::isalpha and std::isalnum are
    // undefined for negative values. "farm_2" passes, "42" fails for want of a letter, and an
    // empty id fails because any_of finds nothing.
    return id.size() <= 64 && std::any_of(id.begin(), id.end(), [](unsigned char c) { return std::isalpha(c); }) &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// Entry i of a per-level array of a template, the index clamped into it.
int64_t WholeAt(const ordered_json& definition, const char* name, int64_t i) {
    const ordered_json* list = ArrayMember(definition, name);
    // The empty case must leave first: the upper bound of the clamp would be -1, below its lower
    // bound. With entries 10, 20, 30, index -1 gives 10 and index 5 gives 30, so a caller that
    // must not run past the last row has to check against Rows itself.
    if (!list || list->empty()) return 0;
    return WholeValue((*list)[static_cast<size_t>(std::clamp<int64_t>(i, 0, int64_t(list->size()) - 1))]);
}
std::string TextAt(const ordered_json& definition, const char* name, int64_t i) {
    const ordered_json* list = ArrayMember(definition, name);
    if (!list || list->empty()) return kNone;
    const ordered_json& v = (*list)[static_cast<size_t>(std::clamp<int64_t>(i, 0, int64_t(list->size()) - 1))];
    return v.is_string() ? v.get<std::string>() : kNone;
}
// The length of build_cost_1 alone sets how many levels a template has. Other arrays may be
// shorter, as their last entry then serves the higher levels.
int64_t Rows(const ordered_json& definition) {
    const ordered_json* list = ArrayMember(definition, "build_cost_1");
    return list ? static_cast<int64_t>(list->size()) : 0;
}

struct Cost {
    std::string resource;
    int64_t amount;
};
// The costs of one row that really have to be paid, at most two. An entry is dropped when its
// resource is "none" or empty or its amount is not positive, so PayRow and Cancel need no such
// checks.
std::vector<Cost> RowCosts(const ordered_json& definition, int64_t row) {
    std::vector<Cost> out;
    for (auto [r, c] : {std::pair{"build_resource_1", "build_cost_1"}, std::pair{"build_resource_2", "build_cost_2"}}) {
        std::string resource = TextAt(definition, r, row);
        int64_t amount = WholeAt(definition, c, row);
        if (resource != kNone && !resource.empty() && amount > 0) out.push_back({resource, amount});
    }
    return out;
}

class BuildingServiceCalls {
public:
    BuildingServiceCalls(Database& database, const ordered_json& gameData, std::function<int64_t()> clock,
                         int64_t timeTolerance)
        : database_(database), clock_(std::move(clock)), timeTolerance_(timeTolerance) {
        const ordered_json& inner = GameDataInner(gameData);
        // The templates are copied, and nothing changes them after construction, so the pointers
        // Template gives out stay good as long as this object lives.
        if (const ordered_json* b = ObjectMember(inner, "buildings")) templates_ = *b;
        resources_ = ResourceDefinitions(gameData);
        // The loop does not stop at the first match, so the last definition flagged premium wins.
        // With none flagged premium_ stays empty, and PayPremium then refuses any price above 0.
        for (const auto& [id, definition] : resources_.items())
            if (FlagMember(definition, "premium")) premium_ = id;
    }

    // The call's account and time, its building records read, changed by the body and kept on OK.
    template <typename Body>
    ordered_json Run(const ordered_json& p, Body body) {
        auto user = SessionAccount(database_, p);
        if (!user) return SessionRefused();
        // "Time" has to be decimal text: text that is no whole number ends here as BadParameters,
        // while a JSON number makes the reader throw a ParameterError.
        auto time = DecimalTextParameter(p, "Time");
        if (!time) return FailReply(ErrorCodes::BadParameters);
        // The limit itself still passes: with a tolerance of 30, a difference of 30 s is accepted
        // and 31 s refused, in either direction.
        if (std::llabs(*time - clock_()) > timeTolerance_) return FailReply(ErrorCodes::BuildingsInvalidTime);
        // Held from the load to the end of the reply, so that another holder of this lock cannot
        // store a record between our load and our store and have its change overwritten.
        std::lock_guard lock(PlayerRecordLock());
        State s{LoadPlayerRecord(database_, resources_, *user), LoadBuildingRecords(database_, *user), *time, {}};
        // The body works on the copies in s. When it answers an error code they are dropped
        // unsaved, so a body may fail after it has already changed something.
        int code = body(s);
        if (code != ErrorCodes::BuildingsNone) return FailReply(code);
        // Both records belong together, as a payment sits in one and its building in the other. If
        // either store fails the reply has result 2, and a router with a database commits only
        // replies with result 1.
        if (!StorePlayerRecord(database_, *user, s.player) ||
            !database_.StoreDocument(*user, kDocument, s.buildings.dump()))
            return FailReply(ErrorCodes::UnexpectedException);
        ordered_json reply = OkReply();
        // Replaces the general code that OkReply has put there with the building service's own
        // code for success.
        reply["errorCode"] = ErrorCodes::BuildingsNone;
        reply["message"] = "";
        reply["buildingId"] = s.id;
        reply["player"] = s.player;
        // Starts as an empty object so that the member is present even when Cancel has erased the
        // instance and there is no record to add.
        reply["dynamicData"] = {{"buildings", ordered_json::object()}};
        if (const ordered_json* record = ObjectMember(s.buildings, s.id.c_str()))
            reply["dynamicData"]["buildings"][s.id] = *record;
        // Tests whether a value was set, not whether it is above 0: a Collect that yields nothing
        // still answers productionValue 0.
        if (s.collected) reply["productionValue"] = *s.collected;
        return reply;
    }

    // The working copy of one call. The rule methods set id for the reply, and time is the
    // client's accepted time, which all rules use in place of the server clock.
    struct State {
        ordered_json player;
        ordered_json buildings;
        int64_t time;
        std::string id;
        // Set only by Collect; empty means that the reply carries no productionValue.
        std::optional<int64_t> collected = std::nullopt;
    };

    int64_t Held(const State& s, const std::string& resource) const {
        const ordered_json* r = ObjectMember(s.player, "resources");
        return r ? WholeMember(*r, resource.c_str()) : 0;
    }
    // Adds a signed amount without any limit of its own: callers check the balance or the room
    // first. A delta of 0 returns early, so no entry of 0 is created for a resource the player
    // never had.
    void Change(State& s, const std::string& resource, int64_t delta) const {
        if (delta == 0) return;
        if (!s.player["resources"].is_object()) s.player["resources"] = ordered_json::object();
        s.player["resources"][resource] = Held(s, resource) + delta;
    }
    const ordered_json* Template(const std::string& id) const { return ObjectMember(templates_, id.c_str()); }
    // The price of an amount in the premium resource, 0 for an undefined resource or an amount not
    // above 0. Finish relies on the latter for overdue constructions. The amount is capped before
    // the cast, which would otherwise change values too large for an int.
    int64_t Premium(const std::string& resource, int64_t amount) const {
        const ordered_json* definition = ObjectMember(resources_, resource.c_str());
        if (!definition || amount <= 0) return 0;
        return PremiumPrice(*definition, static_cast<int>(std::min<int64_t>(amount, INT32_MAX)));
    }
    // Converts time and both costs separately and adds the prices: parts priced at 5, 3 and 2 make
    // 10.
    int64_t RowPremium(const ordered_json& d, int64_t row) const {
        int64_t sum = Premium(kTime, WholeAt(d, "build_duration", row));
        for (auto [r, c] : {std::pair{"build_resource_1", "build_cost_1"}, std::pair{"build_resource_2", "build_cost_2"}})
            sum += Premium(TextAt(d, r, row), WholeAt(d, c, row));
        return sum;
    }
    // The premium resource held covers the price: charged, else 201.
    int PayPremium(State& s, int64_t price) const {
        // A price of 0 or less is free and passes even when the game data has no premium resource.
        if (price > 0 && (premium_.empty() || Held(s, premium_) < price)) return ErrorCodes::BuildingsNoResources;
        if (price > 0) Change(s, premium_, -price);
        return ErrorCodes::BuildingsNone;
    }
    int PayRow(State& s, const ordered_json& d, int64_t row) const {
        auto costs = RowCosts(d, row);
        // All costs are checked before the first is charged, so a refusal leaves the resources as
        // they were.
        for (const auto& c : costs)
            if (Held(s, c.resource) < c.amount) return ErrorCodes::BuildingsNoResources;
        for (const auto& c : costs) Change(s, c.resource, -c.amount);
        return ErrorCodes::BuildingsNone;
    }
    // What the account can hold of a resource.
    int64_t Capacity(const State& s, const std::string& resource) const {
        // Only finished buildings whose template names this resource but has a production of 0 at
        // that level count as storage. One that is being upgraded adds nothing until it is done.
        // Stores of 500 and 300 with a min_warehouse_capacity of 1000 give 1000; with a minimum of
        // 200 they give 800.
        int64_t storage = 0;
        for (const auto& [id, record] : s.buildings.items()) {
            const ordered_json* d = Template(TextMember(record, "templateId"));
            int64_t level = WholeMember(record, "level");
            if (!d || level < 0 || WholeMember(record, "bIsBuilding") != 0) continue;
            if (TextAt(*d, "resource_produced", level) == resource && WholeAt(*d, "resource_production", level) == 0)
                storage += WholeAt(*d, "resource_storage", level);
        }
        const ordered_json* definition = ObjectMember(resources_, resource.c_str());
        return std::max(storage, definition ? WholeMember(*definition, "min_warehouse_capacity") : 0);
    }

    // Ends a construction, whether due, paid for or of 0 s. A new instance goes from level -1 to
    // 0. Each call adds a level, so it must run once per construction.
    static void Complete(ordered_json& record) {
        record["bIsBuilding"] = 0;
        record["level"] = WholeMember(record, "level") + 1;
    }
    // Starts the construction of the record's next row.
    void Start(State& s, ordered_json& record, const ordered_json& d) const {
        record["startBuildTime"] = s.time;
        record["lastProductionTime"] = s.time;
        record["bIsBuilding"] = 1;
        // A row of 0 s is completed here, so callers must look at bIsBuilding afterwards and not
        // assume that a construction is running.
        if (WholeAt(d, "build_duration", WholeMember(record, "level") + 1) == 0) Complete(record);
    }

    // The checks of a new instance, then the instance at level -1 (none: the code).
    int NewInstance(State& s, const std::string& id, const std::string& templateId, const ordered_json*& d) const {
        // This method only checks and sets s.id; Create builds and inserts the record. The
        // template is handed back through d, which may be used only when the answer is
        // BuildingsNone.
        d = Template(templateId);
        if (!d || Rows(*d) == 0) return ErrorCodes::BuildingsInvalidTemplateId;
        if (!IsInstanceId(id)) return ErrorCodes::BuildingsInvalidId;
        if (ObjectMember(s.buildings, id.c_str())) return ErrorCodes::BuildingUsedId;
        // The main building itself skips the limits below, since they are all measured against its
        // level.
        if (id != kMainBuilding) {
            const ordered_json* main = ObjectMember(s.buildings, kMainBuilding);
            if (!main) return ErrorCodes::BuildingsMainBuildingMissing;
            int64_t mainLevel = WholeMember(*main, "level");
            // Counts every instance of the template, also those still under construction. With
            // max_per_main_building_level of 1, 2 and one instance present, main level 0 refuses a
            // second (1 >= 1) and main level 1 allows it (1 < 2). A template without that array
            // allows none.
            int64_t count = 0;
            for (const auto& [other, record] : s.buildings.items())
                if (TextMember(record, "templateId") == templateId) ++count;
            if (count >= WholeAt(*d, "max_per_main_building_level", mainLevel))
                return ErrorCodes::BuildingsMaxQuantityReached;
            // A main building still in its first construction has level -1, so even a requirement
            // of 0 refuses the new instance until it is finished.
            if (mainLevel < WholeAt(*d, "main_building_requeriment", 0))
                return ErrorCodes::BuildingsInvalidMainBuildingLevel;
        }
        s.id = id;
        return ErrorCodes::BuildingsNone;
    }
    // Level -1 means that nothing is built yet, which makes row 0 the next row for Start and
    // Complete.
    static ordered_json Record(const std::string& id, const std::string& templateId, int64_t time) {
        return {{"id", id},           {"templateId", templateId}, {"level", -1},        {"storedResources", 0},
                {"lastProductionTime", time}, {"startBuildTime", time}, {"bIsBuilding", 0}, {"bIsBoosted", 0},
                {"boostStartTime", 0}, {"position", 0}};
    }

    int Create(State& s, const std::string& id, const std::string& templateId, bool instantly) const {
        const ordered_json* d = nullptr;
        if (int code = NewInstance(s, id, templateId, d); code != ErrorCodes::BuildingsNone) return code;
        // The instant form pays only in the premium resource, the timed form only the row's own
        // costs.
        int code = instantly ? PayPremium(s, RowPremium(*d, 0)) : PayRow(s, *d, 0);
        if (code != ErrorCodes::BuildingsNone) return code;
        // The record is built aside and inserted after payment and start, so s.buildings never
        // holds an unpaid instance.
        ordered_json record = Record(id, templateId, s.time);
        Start(s, record, *d);
        // Start has already completed a row of 0 s. Without the test on bIsBuilding such a row
        // would be completed twice and a new instance would end at level 1.
        if (instantly && WholeMember(record, "bIsBuilding") != 0) Complete(record);
        s.buildings[id] = std::move(record);
        return ErrorCodes::BuildingsNone;
    }

    // The instance of the call and its template (none: the code).
    int Find(State& s, const ordered_json& p, ordered_json*& record, const ordered_json*& d) const {
        auto id = TextParameter(p, "Id");
        s.id = id.value_or("");
        // The contains test comes first because operator[] on a non-const object would insert a
        // null entry for an unknown id.
        record = id && s.buildings.is_object() && s.buildings.contains(*id) ? &s.buildings[*id] : nullptr;
        if (!record || !record->is_object()) return ErrorCodes::BuildingsInvalidInstanceId;
        d = Template(TextMember(*record, "templateId"));
        return d ? ErrorCodes::BuildingsNone : ErrorCodes::BuildingsInvalidTemplateId;
    }

    int LevelUp(State& s, const ordered_json& p, bool instantly) const {
        ordered_json* record = nullptr;
        const ordered_json* d = nullptr;
        if (int code = Find(s, p, record, d); code != ErrorCodes::BuildingsNone) return code;
        if (WholeMember(*record, "bIsBuilding") != 0) return ErrorCodes::BuildingStateInvalid;
        int64_t next = WholeMember(*record, "level") + 1;
        if (s.id != kMainBuilding) {
            const ordered_json* main = ObjectMember(s.buildings, kMainBuilding);
            if (!main) return ErrorCodes::BuildingsMainBuildingMissing;
            // The requirement is the one of the row to be built, not of the current level. It is
            // tested before the last-row check, so beyond the last row the clamped last entry
            // applies.
            if (WholeMember(*main, "level") < WholeAt(*d, "main_building_requeriment", next))
                return ErrorCodes::BuildingsInvalidMainBuildingLevel;
        }
        // With 3 rows the levels are 0 to 2, so from level 2 the next would be 3 and is refused.
        // Without this check the clamped reads would charge for the last row again and raise the
        // level past it.
        if (next > Rows(*d) - 1) return ErrorCodes::BuildingsMaxLevelReached;
        int code = instantly ? PayPremium(s, RowPremium(*d, next)) : PayRow(s, *d, next);
        if (code != ErrorCodes::BuildingsNone) return code;
        Start(s, *record, *d);
        // As in Create, a row of 0 s is already complete after Start and must not gain a second
        // level.
        if (instantly && WholeMember(*record, "bIsBuilding") != 0) Complete(*record);
        return ErrorCodes::BuildingsNone;
    }

    int Finish(State& s, const ordered_json& p, bool instantly) const {
        ordered_json* record = nullptr;
        const ordered_json* d = nullptr;
        if (int code = Find(s, p, record, d); code != ErrorCodes::BuildingsNone) return code;
        if (WholeMember(*record, "bIsBuilding") == 0) return ErrorCodes::BuildingStateInvalid;
        // Started at 1000 with a duration of 60, the construction is due at 1060: the plain call
        // is refused at 1059 and accepted at 1060.
        int64_t end = WholeMember(*record, "startBuildTime") +
                      WholeAt(*d, "build_duration", WholeMember(*record, "level") + 1);
        if (!instantly && s.time < end) return ErrorCodes::BuildingsInvalidOperation;
        // Only the time left is priced: at 1040 of the same example that is 20 s. Once overdue the
        // difference is 0 or negative, which Premium prices at 0.
        if (instantly)
            if (int code = PayPremium(s, Premium(kTime, end - s.time)); code != ErrorCodes::BuildingsNone) return code;
        Complete(*record);
        return ErrorCodes::BuildingsNone;
    }

    int Cancel(State& s, const ordered_json& p) const {
        ordered_json* record = nullptr;
        const ordered_json* d = nullptr;
        if (int code = Find(s, p, record, d); code != ErrorCodes::BuildingsNone) return code;
        if (WholeMember(*record, "bIsBuilding") == 0) return ErrorCodes::BuildingStateInvalid;
        // The flag is cleared before the refund because Capacity skips buildings under
        // construction: a storage building whose upgrade is cancelled counts with its old level
        // again. The level is kept aside for the refund row and the erase below.
        int64_t level = WholeMember(*record, "level");
        (*record)["bIsBuilding"] = 0;
        (*record)["lastProductionTime"] = s.time;
        for (const auto& c : RowCosts(*d, level + 1)) {
            // With a cost of 100, a capacity of 500 and 450 held, 50 comes back. An account
            // already at or over its capacity gets nothing and loses nothing.
            int64_t room = Capacity(s, c.resource) - Held(s, c.resource);
            if (room > 0) Change(s, c.resource, std::min(c.amount, room));
        }
        // Level -1 means that the first construction was cancelled, so no building remains. The
        // erase comes last, as record is invalid after it.
        if (level < 0) s.buildings.erase(s.id);
        return ErrorCodes::BuildingsNone;
    }

    int Boost(State& s, const ordered_json& p) const {
        ordered_json* record = nullptr;
        const ordered_json* d = nullptr;
        if (int code = Find(s, p, record, d); code != ErrorCodes::BuildingsNone) return code;
        if (WholeMember(*record, "bIsBoosted") != 0) return ErrorCodes::BuildingsInvalidOperation;
        // The cost is read at the current level and charged before the record is marked, so a
        // refusal leaves it unboosted.
        if (int code = PayPremium(s, WholeAt(*d, "boost_cost", WholeMember(*record, "level")));
            code != ErrorCodes::BuildingsNone)
            return code;
        (*record)["bIsBoosted"] = 1;
        (*record)["boostStartTime"] = s.time;
        return ErrorCodes::BuildingsNone;
    }

    // What the instance made since its last production (a running boost multiplies its share).
    static int64_t Accrued(const ordered_json& record, const ordered_json& d, int64_t level, int64_t now) {
        // The template gives a rate per hour. A time at or before the last production yields 0,
        // never a negative amount.
        double perSecond = static_cast<double>(WholeAt(d, "resource_production", level)) / 3600.0;
        int64_t last = WholeMember(record, "lastProductionTime");
        if (perSecond <= 0 || now <= last) return 0;
        double seconds = static_cast<double>(now - last);
        if (WholeMember(record, "bIsBoosted") != 0) {
            int64_t boostEnd = WholeMember(record, "boostStartTime") + WholeMember(d, "boost_duration");
            // The overlap of the boost with the span since the last production, at least 0. At
            // 3600 per hour, from last 0 to now 100, a boost from 50 to 80 overlaps 30 s; with
            // factor 2 the span counts as 130 s and yields 130.
            double boosted = static_cast<double>(std::max<int64_t>(0, std::min(now, boostEnd) - std::max(last, WholeMember(record, "boostStartTime"))));
            seconds += boosted * (NumberMember(d, "boost_factor", 1) - 1);
        }
        return static_cast<int64_t>(std::floor(perSecond * seconds));
    }

    int Produce(State& s, const ordered_json& p, bool collect) const {
        ordered_json* record = nullptr;
        const ordered_json* d = nullptr;
        if (int code = Find(s, p, record, d); code != ErrorCodes::BuildingsNone) return code;
        int64_t level = WholeMember(*record, "level");
        // A level below 0 has no production yet; without this test the clamped reads would use the
        // values of row 0.
        if (WholeMember(*record, "bIsBuilding") != 0 || level < 0) return ErrorCodes::BuildingStateInvalid;
        std::string resource = TextAt(*d, "resource_produced", level);
        int64_t storage = WholeAt(*d, "resource_storage", level);
        int64_t made = Accrued(*record, *d, level, s.time);
        int64_t collected = 0;
        if (FlagMember(*d, "produce_when_full")) {
            // The store grows to its limit but is never cut down to it: with storage 100, 80
            // stored and 50 made give 100, while 120 stored stay 120. Without collect nothing
            // reaches the account.
            int64_t stored = WholeMember(*record, "storedResources");
            (*record)["storedResources"] = std::clamp<int64_t>(stored + made, 0, std::max<int64_t>(storage, stored));
            if (collect) {
                collected = WholeMember(*record, "storedResources");
                (*record)["storedResources"] = 0;
            }
        } else {
            // Here there is no store of its own, so Produce and Collect both credit the account at
            // once. With storage 500, 450 held and 80 made, 50 is credited. The inner max keeps
            // the upper bound from falling below 0, which std::clamp does not allow.
            collected = std::clamp<int64_t>(made, 0, std::max<int64_t>(0, storage - Held(s, resource)));
        }
        (*record)["lastProductionTime"] = s.time;
        // Without this test a template that produces nothing could put an entry named "none" among
        // the player's resources.
        if (resource != kNone) Change(s, resource, collected);
        if (collect) s.collected = collected;
        return ErrorCodes::BuildingsNone;
    }

    Database& database_;
    std::function<int64_t()> clock_;
    int64_t timeTolerance_;
    ordered_json templates_ = ordered_json::object();
    ordered_json resources_ = ordered_json::object();
    std::string premium_;
};

}  // namespace

ordered_json LoadBuildingRecords(Database& database, const std::string& userId) {
    ordered_json records;
    auto stored = database.LoadDocument(userId, kDocument);
    // A missing document, unreadable text and JSON that is not an object all end as an empty
    // object, so callers can look up and insert instances without checking the type.
    if (!stored || !platform::JsonText::Parse(*stored, records) || !records.is_object())
        records = ordered_json::object();
    return records;
}

bool StoreBuildingRecords(Database& database, const std::string& userId, const ordered_json& records) {
    // Replaces the whole document that Run also writes. No lock is taken here, so code that loads,
    // changes and stores the records has to hold PlayerRecordLock around all of it, as Run does.
    return database.StoreDocument(userId, kDocument, records.dump());
}

void RegisterBuildingServiceCalls(CallRouter& router, Database& database, const ordered_json& gameData,
                                  std::function<int64_t()> clock, int64_t timeTolerance) {
    if (!clock) clock = [] { return static_cast<int64_t>(std::time(nullptr)); };
    // Each handler keeps a copy of this pointer, so the service lives as long as the router's
    // handlers. The database is held by reference only and must outlive them.
    auto calls = std::make_shared<BuildingServiceCalls>(database, gameData, std::move(clock), timeTolerance);
    using State = BuildingServiceCalls::State;
    // Wraps a rule method into a router handler. The inner lambda copies calls and body because it
    // outlives this function.
    auto add = [&](const char* path, std::function<int(BuildingServiceCalls&, State&, const ordered_json&)> body) {
        router.Register(path, [calls, body](const ordered_json& p) {
            return calls->Run(p, [&](State& s) { return body(*calls, s, p); });
        });
    };
    // A missing Id becomes an empty text, which NewInstance refuses as an invalid id, so no
    // separate check is needed here.
    add("BuildingService/Create", [](auto& c, State& s, const ordered_json& p) {
        return c.Create(s, TextParameter(p, "Id").value_or(""), TextParameter(p, "templateId").value_or(""), false);
    });
    // The id and template are fixed, so the call's own parameters matter only to Run, for the
    // session and the time.
    add("/BuildingService/CreateMainBuilding",
        [](auto& c, State& s, const ordered_json&) { return c.Create(s, kMainBuilding, kMainBuilding, false); });
    add("/BuildingService/CreateInstantly", [](auto& c, State& s, const ordered_json& p) {
        return c.Create(s, TextParameter(p, "Id").value_or(""), TextParameter(p, "templateId").value_or(""), true);
    });
    add("/BuildingService/LevelUp", [](auto& c, State& s, const ordered_json& p) { return c.LevelUp(s, p, false); });
    add("/BuildingService/LevelUpInstantly",
        [](auto& c, State& s, const ordered_json& p) { return c.LevelUp(s, p, true); });
    add("/BuildingService/FinishLevelUp", [](auto& c, State& s, const ordered_json& p) { return c.Finish(s, p, false); });
    add("/BuildingService/FinishLevelUpInstantly",
        [](auto& c, State& s, const ordered_json& p) { return c.Finish(s, p, true); });
    add("/BuildingService/CancelLevelUp", [](auto& c, State& s, const ordered_json& p) { return c.Cancel(s, p); });
    add("/BuildingService/Boost", [](auto& c, State& s, const ordered_json& p) { return c.Boost(s, p); });
    // Produce and Collect share one method; the flag decides whether the building's own store is
    // emptied and productionValue answered.
    add("/BuildingService/Produce", [](auto& c, State& s, const ordered_json& p) { return c.Produce(s, p, false); });
    add("/BuildingService/Collect", [](auto& c, State& s, const ordered_json& p) { return c.Produce(s, p, true); });
}

}  // namespace localserver
