/*
 * Creates accounts, opens sessions and hands out the game data. Register builds a player record
 * and Login loads one; both then use the same reply builder, which stores a new session and
 * gathers the account's records from the database. Register has to store the buildings before that
 * step, because the builder reads them back. A call fetches the bundle text once and takes both
 * the whole-text and the section checksums from it, so they describe the same data. The session
 * lookup and its refusal are also offered to the other call groups.
 */
#include "UserCalls.h"

#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

#include "ClanCalls.h"
#include "AccountItemRecords.h"
#include "AccountRoutes.h"
#include "GameCalls.h"
#include "BuildingServiceCalls.h"
#include "ChestSpinCalls.h"
#include "ItemServiceCalls.h"
#include "JsonMembers.h"
#include "SelfTestRecords.h"
#include "platform/assets/Content.h"
#include "platform/crypto/Crypto.h"
#include "platform/text/JsonText.h"
#include "server/protocol/ErrorCodes.h"

namespace localserver {

using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

// Hexadecimal digits from the system's random source.
std::string RandomHex(size_t digits) {
    static thread_local std::random_device device;
    static const char* kHex = "0123456789abcdef";
    std::string out;
    while (out.size() < digits) {
        unsigned value = device();
        // One random value yields up to eight digits, lowest four bits first: 0x1A3 gives
        // "3a100000". For 20 digits three values are drawn, and the last one supplies only four.
        for (int i = 0; i < 8 && out.size() < digits; ++i, value >>= 4) out += kHex[value & 0xF];
    }
    return out;
}

std::string Text(const ordered_json& parameters, const char* name) {
    return TextParameter(parameters, name).value_or("");
}

// A stored document that is a JSON object, or null.
ordered_json StoredObject(const std::optional<std::string>& stored) {
    // Absent text, text that does not parse and JSON of another kind all come back as null, so
    // callers need just one is_object() test.
    ordered_json document;
    if (stored && platform::JsonText::Parse(*stored, document) && document.is_object()) return document;
    return nullptr;
}

class UserCalls {
public:
    // Members are initialised in the order of their declaration, and the later ones read
    // contentRoot_, so it must stay declared before them. New-account records that cannot be
    // loaded become empty objects instead of stopping the server.
    UserCalls(Database& db, std::string contentRoot, std::function<int64_t()> clock, BundleSource bundle,
              bool selfTestRecords)
        : db_(db),
          contentRoot_(std::move(contentRoot)),
          clock_(std::move(clock)),
          bundle_(std::move(bundle)),
          newAccount_(LoadNewAccountRecords(contentRoot_, nullptr, selfTestRecords).value_or(ordered_json::object())),
          newAccountChests_(LoadNewAccountChests(contentRoot_, nullptr).value_or(ordered_json::object())),
          offeredSales_(selfTestRecords ? SelfTestAccountSales(contentRoot_) : ordered_json::object()) {
        if (!clock_) clock_ = [] { return static_cast<int64_t>(std::time(nullptr)); };
    }

    ordered_json Register(const ordered_json& parameters) {
        auto bundle = Bundle();
        if (!bundle) return FailReply(ErrorCodes::UnexpectedException);
        int64_t now = clock_();
        std::string id;
        // A candidate the database does not accept is replaced by a new random one, up to five
        // times. If none is accepted, id stays empty and the call fails before any document is
        // written.
        for (int attempt = 0; attempt < 5 && id.empty(); ++attempt) {
            std::string candidate = "ORC" + RandomHex(20);
            if (db_.CreateAccount(candidate, Text(parameters, "device"), now)) id = candidate;
        }
        if (id.empty()) return FailReply(ErrorCodes::UnexpectedException);
        ordered_json player = NewPlayer(id, Text(parameters, "device"), now, *bundle);
        db_.StoreDocument(id, kPlayerDocument, player.dump());
        // Stored at registration too, so a login later on the same day is not reported as the
        // first session of that day.
        db_.StoreDocument(id, kLastLoginDocument, std::to_string(now));
        if (const ordered_json* buildings = ObjectMember(newAccount_, "buildings"))
            StoreBuildingRecords(db_, id, *buildings);
        ordered_json reply = SessionReply(id, player, now, *bundle);
        if (reply.is_null()) return FailReply(ErrorCodes::UnexpectedException);
        reply["chat_history"] = ordered_json::object();
        return reply;
    }

    ordered_json Login(const ordered_json& parameters) {
        std::string id = Text(parameters, "id_user");
        auto stored = id.empty() ? std::nullopt : db_.LoadDocument(id, kPlayerDocument);
        ordered_json player = StoredObject(stored);
        if (!player.is_object()) return FailReply(ErrorCodes::UnableToLoadUser);
        // When the server holds a copy of the save, the device is told its time.
        player["data_saved_time"] = db_.LatestSaveTime(id);
        auto bundle = Bundle();
        if (!bundle) return FailReply(ErrorCodes::UnexpectedException);
        int64_t now = clock_();
        // Must be read before the next line overwrites it, or every login would compare the
        // current time with itself.
        int64_t previous = LastLogin(id);
        db_.StoreDocument(id, kLastLoginDocument, std::to_string(now));
        ordered_json reply = SessionReply(id, player, now, *bundle);
        if (reply.is_null()) return FailReply(ErrorCodes::UnexpectedException);
        // Whole division by 86400 gives the UTC day number, so the calendar day counts and not the
        // hours between. A login at 172799 (day 1) followed by one at 172800 (day 2) is a first
        // session, though only a second has passed.
        reply["first_session_of_day"] = previous == 0 || previous / 86400 != now / 86400;
        reply["chat_history"] = ordered_json::object();
        return reply;
    }

    ordered_json Refresh(const ordered_json& parameters) {
        auto account = SessionAccount(db_, parameters);
        std::string id = Text(parameters, "id_user");
        // The account id is optional here, but when sent it must belong to the session; a mismatch
        // gets the same reply as an unknown session.
        if (!account || (!id.empty() && id != *account)) return SessionRefused();
        auto bundle = Bundle();
        if (!bundle) return FailReply(ErrorCodes::ErrorDownloadingGameData);
        ordered_json document = StoredObject(bundle);
        if (!document.is_object() || !document.contains("gameData")) return FailReply(ErrorCodes::ErrorDownloadingGameData);
        ordered_json reply = OkReply();
        reply["gameData"] = document["gameData"];
        return reply;
    }

private:
    static constexpr const char* kPlayerDocument = "player";
    static constexpr const char* kLastLoginDocument = "last_login";

    // Unix seconds of the account's previous session start; 0 when none is known.
    int64_t LastLogin(const std::string& id) {
        auto text = db_.LoadDocument(id, kLastLoginDocument).value_or("0");
        int64_t seconds = 0;
        // Text that does not begin with a number, or one too large, leaves seconds at 0, which
        // Login treats as no earlier session.
        std::from_chars(text.data(), text.data() + text.size(), seconds);
        return seconds;
    }

    // Fetched anew for each call, not cached here, so a changed bundle reaches the next caller
    // without a restart.
    std::optional<std::string> Bundle() const {
        if (bundle_) return bundle_();
        return platform::Content::ReadText(contentRoot_, std::string("gamedata/") + kGameDataBundleName);
    }

    // A fresh account holds every resource of the game data at its initial amount.
    static ordered_json NewPlayer(const std::string& id, const std::string& device, int64_t now,
                                  const std::string& bundle) {
        ordered_json resources = ordered_json::object();
        // Kept in a named variable because items() only refers to its object; a temporary written
        // inside the loop header could be gone before the first pass.
        const ordered_json definitions = ResourceDefinitions(StoredObject(bundle));
        for (const auto& [name, record] : definitions.items())
            resources[name] = WholeMember(record, "initial");
        // The nickname ends in the last six characters of the id, so an id ending in "0a1b2c"
        // gives "guest0a1b2c". The id must have at least six characters; the ones Register makes
        // have 23.
        return {{"id_user", id},   {"nick", "guest" + id.substr(id.size() - 6)},
                {"device", device}, {"resources", resources},
                {"elo", 0},         {"social_network_data", ordered_json::object()},
                {"first_session", now}};
    }

    // A new session and what every start of a session answers; null when the session cannot be stored.
    ordered_json SessionReply(const std::string& id, const ordered_json& player, int64_t now,
                              const std::string& bundle) {
        std::string session = RandomHex(32);
        // The session is stored before anything is gathered, so a reply never names a session the
        // database did not accept.
        if (!db_.CreateSession(session, id, now)) return nullptr;
        ordered_json reply = OkReply();
        reply["session"] = session;
        reply["time_reference"] = now;
        // Taken over the text exactly as the bundle source gave it, so a change of white space
        // alone alters this checksum but not those of the sections.
        reply["gameDataBundle"] = {{"bundleName", kGameDataBundleName}, {"crc", platform::Crypto::Md5Hex(bundle)}};
        reply["crcList"] = SectionChecksums(bundle);
        reply["player"] = player;
        // The progress records Progress/Set kept.
        ordered_json progress = StoredObject(db_.LoadDocument(id, "progress"));
        // This assigns the whole "dynamicData" object, so it has to come before the steps below
        // that add their members to it.
        reply["dynamicData"] = {{"progress", progress.is_object() ? progress : ordered_json::object()},
                                {"premiumResearches", PremiumResearchesMember(db_, id)}};
        // The item system's records: a new account gets its first ones here.
        AddItemRecords(reply["dynamicData"], db_, id, newAccount_);
        reply["dynamicData"]["buildings"] = LoadBuildingRecords(db_, id);
        AddChestRecords(reply["dynamicData"], db_, id, newAccountChests_);
        // Left out when there are no offers, so the reply carries no empty "sales" member from
        // here.
        if (!offeredSales_.empty()) reply["dynamicData"]["sales"] = offeredSales_;
        reply["dynamicData"]["clans"] = AccountClansMember(db_, id);
        reply["rankingData"] = ordered_json::object();
        return reply;
    }

    Database& db_;
    std::string contentRoot_;
    std::function<int64_t()> clock_;
    BundleSource bundle_;
    // Used twice: Register stores its "buildings", and the reply builder passes the whole to
    // AddItemRecords.
    ordered_json newAccount_;
    ordered_json newAccountChests_;  // the chests of a new account
    ordered_json offeredSales_;      // the sales every account is offered (the self-tests')
};

}  // namespace

std::optional<std::string> SessionAccount(Database& db, const ordered_json& parameters) {
    std::string session = Text(parameters, "session");
    // Returns before the database is asked, so a call without a session costs no query.
    if (session.empty()) return std::nullopt;
    return db.SessionUser(session);
}

ordered_json SessionRefused() { return FailReply(ErrorCodes::ResultSessionNotFound); }

// A bundle that does not parse, or has no "gameData" object, gives an empty object and not an
// error.
ordered_json SectionChecksums(const std::string& bundle) {
    ordered_json checksums = ordered_json::object();
    ordered_json document = StoredObject(bundle);
    if (!document.is_object()) return checksums;
    auto inner = document.find("gameData");
    if (inner == document.end() || !inner->is_object()) return checksums;
    // The text is written afresh from the parsed records, which keep their order. Reformatting the
    // bundle leaves a checksum as it is, while moving a record within its section changes it.
    for (const auto& [section, records] : inner->items())
        if (section != "crcList") checksums[section] = platform::Crypto::Md5Hex(records.dump());
    return checksums;
}

void RegisterUserCalls(CallRouter& router, Database& db, const std::string& contentRoot,
                       std::function<int64_t()> clock, BundleSource bundle, bool selfTestRecords) {
    // The handlers share this object and keep it alive. It refers to the database without owning
    // it, so the database must outlive the routes.
    auto calls = std::make_shared<UserCalls>(db, contentRoot, std::move(clock), std::move(bundle), selfTestRecords);
    router.Register("User/Register", [calls](const ordered_json& p) { return calls->Register(p); });
    router.Register("User/Login", [calls](const ordered_json& p) { return calls->Login(p); });
    router.Register("GameData/Refresh", [calls](const ordered_json& p) { return calls->Refresh(p); });
}

}  // namespace localserver
