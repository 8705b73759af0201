#pragma once
// The quest side of the local server, with tables of its own. Each account
// holds the game data's quest groups that are active on register and open now
// (one group record per template, its quests in the template's order); the
// login and register replies, "/Quests/Refresh" and "/Quests/Claim" answer
// them as the dynamic data's "quests" and "questGroups":
//   "/Quests/Refresh" (session): the account's quests. Replies player, dynamicData.
//   "/Quests/Claim" (session, quest_group, quest_id): claims one quest of the
//       group; the rewards come from the game data only (the claim names a
//       quest, never an amount): its reward_resource/reward_amount go to the
//       account's resources, its reward_gacha (a record of the game data's
//       "questGachas") to the account's resources or items, listed in the
//       reply's questGachaReward.gacha. Replies player, dynamicData,
//       questGachaReward. Refused: an unknown group or quest 1100, a quest
//       not yet open or not completed 1101, one beyond the group's active
//       quests 1102, one already claimed 1103; a missing parameter 11.
// A group of the manager "DAILY" is a calendar of one quest per day: its
// first unclaimed quest is completed from its start time on (the start of
// the day the calendar began, then the start of the day after each claim);
// after its last day it starts again the day after.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace localserver {

class CallRouter;
class Database;

class QuestCalls {
public:
    // Unix seconds of the server.
    using Clock = std::function<int64_t()>;

    // `gameData` is the game data document ({"gameData": {...}} or its inner object).
    QuestCalls(Database& database, const nlohmann::ordered_json& gameData, Clock clock);
    ~QuestCalls();

    // Creates the tables when needed; false, with the reason, on failure.
    bool Open(std::string* error);

    nlohmann::ordered_json Refresh(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json Claim(const nlohmann::ordered_json& parameters);

    // Gives the account the groups it lacks, then writes its "quests" and
    // "questGroups" into the dynamic data; false when the tables failed.
    bool AddQuestMembers(nlohmann::ordered_json& dynamicData, const std::string& userId);

private:
    struct Data;
    nlohmann::ordered_json Granted(const std::string& userId, const nlohmann::ordered_json& quest,
                                   nlohmann::ordered_json& player, bool& stored);
    Database& database_;
    std::unique_ptr<Data> data_;
    Clock clock_;
};

// Opens the tables, registers the two calls and extends the login and the
// register with the account's quests. Null, with the reason, on failure.
std::shared_ptr<QuestCalls> RegisterQuestCalls(CallRouter& router, Database& database,
                                               const nlohmann::ordered_json& gameData, std::string* error,
                                               QuestCalls::Clock clock = {});

}  // namespace localserver
