#pragma once
// The local server's clans, from its own tables (clans, their members); the
// account's clan fields (clanId "none" outside a clan, clanName, clanVisuals,
// clanLeaveDate, clanExpelDate) live in its player record. Every call checks
// its session first (100) and every rule from these records, never from what
// the client sends:
//   "Clan/CreateClan" (clanId "CLAN_<the caller>_<n>", name, description,
//       visuals): 1705 in a clan, 1701 for a name empty or over kMaxNameLength,
//       1702 for a name taken (in any case), 1704 when the account holds less
//       than clan_creation_resource_amount of clan_creation_resource (then
//       charged), 1703 below clan_creation_min_level (the record's "level");
//       11 for a clan id of another form or taken. The caller leads it.
//   "Clan/FindClan" (fuzzyName): up to kFound clans whose name holds it.
//   "Clan/FindSuggestions": up to kFound clans with room, fullest first.
//   "Clan/GetClanInfo" (clanId): 1709 when unknown.
//   "Clan/JoinClan" (clanId): 1705 in a clan, 1706 before clan_join_min_hours
//       after the last leave or clan_expel_min_hours after the last expulsion,
//       1709 unknown, 1710 at clan_max_members.
//   "Clan/LeaveClan" (clanId): 1707 not in that clan; a leaving leader hands
//       the clan to its longest member, and the last one out ends it.
//   "Clan/KickPlayer" (clanId, memberId): 1707 when the caller or the member is
//       not in that clan, 1708 for a caller who does not lead it (or kicks
//       himself); the member's expulsion date is now.
//   "Clan/UpdateClanVisuals" (description, visuals, each optional): 1707, 1708 as above.
// Replies carry dynamicData.clans (the clans concerned, by id), and player for
// create, join and leave; find calls also clanIds.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace localserver {

class CallRouter;
class Database;

class ClanCalls {
public:
    using Clock = std::function<int64_t()>;
    static constexpr size_t kMaxNameLength = 24;
    static constexpr int kFound = 20;

    ClanCalls(Database& database, const nlohmann::ordered_json& gameData, Clock clock);
    bool Open(std::string* error);

    nlohmann::ordered_json Create(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Find(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json FindSuggestions(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json GetClanInfo(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Join(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Leave(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Kick(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json UpdateVisuals(const nlohmann::ordered_json& parameters);
    // The account's clan by id ({} outside a clan).
    nlohmann::ordered_json ClansOf(const std::string& userId);

private:
    struct Rules;
    nlohmann::ordered_json ClanRecord(const std::string& clanId);
    std::optional<std::string> ClanOf(const std::string& userId);
    nlohmann::ordered_json Reply(std::initializer_list<std::string> clanIds, const std::string* playerOf);
    nlohmann::ordered_json Listed(const std::vector<std::string>& clanIds);
    void SetAccountClan(const std::string& userId, const std::string& clanId, const char* dateField);

    Database& database_;
    std::shared_ptr<Rules> rules_;
    Clock clock_;
};

// The player's clan as the login's dynamic data carries it ("clans"): empty outside a clan.
nlohmann::ordered_json AccountClansMember(Database& database, const std::string& userId);

std::shared_ptr<ClanCalls> RegisterClanCalls(CallRouter& router, Database& database,
                                             const nlohmann::ordered_json& gameData, std::string* error,
                                             ClanCalls::Clock clock = {});

}  // namespace localserver
