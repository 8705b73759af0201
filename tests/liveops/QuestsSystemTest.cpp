/*
 * Feeds canned JSON replies to the quest system and checks what comes out: quests and groups built
 * from the reply's records and the static templates, then their availability, completion, progress
 * and claims. A test logs in first, which sends a refresh and answers it at once; later steps read
 * the warehouses and the player state that the reply filled. The clock stands at kNow, 1700000000,
 * until a test moves it, so start and end dates can be checked to the second. The goal cases reuse
 * the same fixture with more goal sources registered, while the last two tests build or parse a
 * Quest without any fixture.
 */
#include "liveops/quests/QuestsSystem.h"

#include <gtest/gtest.h>

#include "QuestsRig.h"

using namespace liveopstest;
using corebase::Quest;

namespace {

// Two groups: "G" (open until kNow + 100) with q1, q2; "LATER" opening after now.
const char* kQuestsGameData = R"({
  "arenas": {"A0": {"id": "A0", "min_elo": 0, "max_elo": 100}, "A1": {"id": "A1", "min_elo": 100, "max_elo": 200}},
  "quests": {
    "T1": {"id": "T1", "reward_resource": ["gems", "gold"], "reward_amount": [5, 7], "goal_check": ["CHECK_RESOURCE_AMOUNT"],
           "goal_context": ["GLOBAL"], "goal_parameter": ["gems"], "goal_value": [10], "reward_gacha": "none"},
    "T2": {"id": "T2", "resolved_at_server": true, "reward_resource": ["silver"], "reward_amount": [3]},
    "T3": {"id": "T3"}
  },
  "questGroups": {
    "G": {"id": "G", "start_date": 1699999000, "end_date": 1700000100, "active_quests": 1, "quests": ["T1", "T2"]},
    "LATER": {"id": "LATER", "start_date": 1700000001, "end_date": 1800000000, "quests": ["T3"]}
  }
})";

// The errorCode beside "result": 1 does not stop the reply from being applied. q1 started long
// ago, q2 arrives completed but starts at kNow + 50, and q3 belongs to a group that opens at kNow
// + 1, so one login covers the open, waiting and closed states.
const char* kQuestsReply = R"({"result": 1, "errorCode": 99, "dynamicData": {
  "quests": {
    "q1": {"id": "q1", "template_id": "T1", "start_time": 0, "goal_start_amount": [4]},
    "q2": {"id": "q2", "template_id": "T2", "start_time": 1700000050, "is_completed": true},
    "q3": {"id": "q3", "template_id": "T3"}
  },
  "questGroups": {
    "g": {"id": "g", "template_id": "G", "quests": ["q1", "q2"]},
    "later": {"id": "later", "template_id": "LATER", "quests": ["q3"]}
  }
}})";

class QuestsSystemTest : public QuestsRig {
protected:
    // The completion handler is subscribed before any login, because q2 is already completed in
    // the reply and its event goes out while that reply is processed. A later subscription would
    // leave `completed` empty.
    void SetUp() override {
        LoadStatic(kQuestsGameData);
        ShowAccount(R"({"gems": 12, "gold": 0})");
        InstallQuests();
        bus->SubscribeToGlobalBus<corebase::EventQuestCompleted>(
            kernel::BusHandler::Callable<corebase::EventQuestCompleted>(&onCompleted));
    }
    // Passes the address of the same onCompleted member as SetUp did. The handler captures this
    // fixture, so it has to leave the bus before the fixture is destroyed, or a later event would
    // call into a dead object.
    void TearDown() override {
        bus->UnSubscribeFromGlobalBus<corebase::EventQuestCompleted>(
            kernel::BusHandler::Callable<corebase::EventQuestCompleted>(&onCompleted));
    }
    // A refresh answered with the reply: the login's path to the warehouses.
    void Login(const std::string& reply = kQuestsReply) {
        // The reply goes to the newest recorded call, so Refresh must have issued its call by the
        // time it returns. On an empty list the index size() - 1 would wrap round to a huge
        // number.
        quests->Refresh({}, {});
        Answer(engineCalls->calls.size() - 1, reply);
    }
    std::shared_ptr<corebase::QuestGroup> Group(const char* id) { return groupWarehouse->Find(std::string_view(id)); }
    std::shared_ptr<Quest> FindQuest(const char* id) { return questWarehouse->Find(std::string_view(id)); }

    // A vector rather than a set, so that a quest reported twice shows up twice and a comparison
    // with {"q2"} also proves that the event came once.
    std::vector<std::string> completed;
    std::function<void(const corebase::EventQuestCompleted&)> onCompleted =
        [this](const corebase::EventQuestCompleted& e) { completed.push_back(e.IdQuestCompleted); };
};

}  // namespace

// The action stores the group's size at the moment it runs. A value of 2 therefore shows that g
// already had q1 and q2 inside the callback; had the warehouses been filled afterwards, it would
// have stayed 0.
TEST_F(QuestsSystemTest, TheLoginReplyBuildsTheWarehousesBeforeTheCallsOwnAction) {
    size_t seenByAction = 0;
    quests->Refresh([&](server::CallQuestsRefresh&) { seenByAction = Group("g") ? Group("g")->Quests.size() : 0; }, {});
    Answer(0, kQuestsReply);
    EXPECT_EQ(seenByAction, 2u);
    ASSERT_TRUE(FindQuest("q1") && FindQuest("q2") && FindQuest("q3"));
    // These compare pointers, not contents: a quest shares its template with the static model and
    // its record with the player state, so a change made through one is seen through the other.
    EXPECT_EQ(FindQuest("q1")->Template, staticModel->GetQuest("T1"));
    EXPECT_EQ(FindQuest("q1")->Data, dynamicModel->GetQuest("q1"));
    EXPECT_EQ(Group("g")->Quests.at("q2"), FindQuest("q2"));
    EXPECT_EQ(completed, (std::vector<std::string>{"q2"}));
    // Consolidating a group that is already registered gives back the existing object instead of
    // building a second one.
    EXPECT_EQ(quests->ConsolidateQuestGroupInWarehouses("g"), Group("g"));
}

// The second reply leaves q1 out of its "quests" but still names it in g, so g has to take q1 from
// what the first reply left and q4 from the new records, which makes 2. Object identity matters
// here: code that kept a pointer to q1 or g goes on seeing the live object.
TEST_F(QuestsSystemTest, ALaterReplyKeepsTheQuestsAndResolvesTheGroupsAnew) {
    Login();
    auto q1 = FindQuest("q1");
    auto group = Group("g");
    Login(R"({"result": 1, "dynamicData": {
        "quests": {"q4": {"id": "q4", "template_id": "T3"}, "q2": {"id": "q2", "template_id": "T2", "is_completed": true}},
        "questGroups": {"g": {"id": "g", "template_id": "G", "quests": ["q1", "q4"]}}}})");
    EXPECT_EQ(FindQuest("q1"), q1);
    EXPECT_EQ(Group("g"), group);
    EXPECT_EQ(group->Quests.size(), 2u);
    EXPECT_TRUE(group->Quests.count("q4"));
    // q2 is listed by no group any more: it left the warehouse and the player state.
    EXPECT_FALSE(FindQuest("q2"));
    EXPECT_FALSE(dynamicModel->GetQuest("q2"));
    EXPECT_EQ(completed, (std::vector<std::string>{"q2"}));  // once per record
}

// Two kinds of gap are told apart. "bad" and "x" have records whose template is unknown, while
// "ghost" has no record at all; each case logs its own error, and the rest of the reply is still
// processed.
TEST_F(QuestsSystemTest, MissingRecordsAndTemplatesAreLoggedAndSkipped) {
    Login(R"({"result": 1, "dynamicData": {
        "quests": {"q1": {"id": "q1", "template_id": "T1"}, "bad": {"id": "bad", "template_id": "NOPE"}},
        "questGroups": {"g": {"id": "g", "template_id": "G", "quests": ["q1", "bad"]},
                        "x": {"id": "x", "template_id": "NONE_SUCH"}}}})");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "No template with id NOPE found for quest bad"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "No template with id NONE_SUCH found for quest group x"));
    EXPECT_EQ(quests->ConsolidateQuestInWarehouses("ghost"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "No quest data found in game dynamic model with id ghost"));
    // The group waits for its missing quest, with the one found already in.
    ASSERT_TRUE(Group("g"));
    EXPECT_EQ(Group("g")->Quests.size(), 1u);
    // g stays among the failed elements because "bad" never became a quest, so a later resolve can
    // try it again.
    EXPECT_EQ(groupWarehouse->FailedElements.Count(), 1);
}

// The setting is changed before the login, since it is the handling of the reply that it alters.
// q2's completion is still reported, although q1 and g never reach the warehouses.
TEST_F(QuestsSystemTest, WithRebuildsDisabledOnlyTheCompletionWatchIsMade) {
    gameSettings->DISABLE_REBUILD_WAREHOUSES_IN_QUESTS = true;
    Login();
    EXPECT_EQ(completed, (std::vector<std::string>{"q2"}));
    EXPECT_FALSE(FindQuest("q1"));
    EXPECT_FALSE(Group("g"));
}

// G ends at 1700000100. After 50 + 50 seconds the clock stands exactly on that end and the group
// is still open; one second later it is closed. A quest's start counts in the same way: q2 becomes
// available at 1700000050 itself.
TEST_F(QuestsSystemTest, WindowsAreOpenAtBothEndsAndQuestsWaitForTheirStart) {
    Login();
    EXPECT_TRUE(quests->IsGroupAvailable(*Group("g")));
    EXPECT_FALSE(quests->IsGroupAvailable(*Group("later")));
    EXPECT_TRUE(quests->IsQuestAvailable(*Group("g"), *FindQuest("q1")));
    EXPECT_FALSE(quests->IsQuestAvailable(*Group("g"), *FindQuest("q2")));  // starts at kNow + 50
    wall.AdvanceSeconds(50);
    EXPECT_TRUE(quests->IsQuestAvailable(*Group("g"), *FindQuest("q2")));
    wall.AdvanceSeconds(50);  // the group's last second
    EXPECT_TRUE(quests->IsGroupAvailable(*Group("g")));
    wall.AdvanceSeconds(1);
    EXPECT_FALSE(quests->IsGroupAvailable(*Group("g")));
    FindQuest("q1")->SetIsClaimed(true);
    // Goes back from kNow + 101 to kNow + 41, where the group is open again and q1 has long
    // started. The claimed flag is then the one thing left that can make q1 unavailable.
    wall.AdvanceSeconds(-60);
    EXPECT_FALSE(quests->IsQuestAvailable(*Group("g"), *FindQuest("q1")));
}

// T1 is judged by its goal, T2 by the server's flag because it is resolved_at_server, and T3 has
// neither and so counts as complete. T2 has no goals either, yet it is incomplete once its flag is
// cleared: the server rule comes before the rule for empty goals.
TEST_F(QuestsSystemTest, CompletionReadsGoalsOrTheServersFlag) {
    Login();
    // q1: gems 12 >= 10 (a GLOBAL goal ignores the start amount).
    EXPECT_TRUE(quests->CheckQuestCompletion(*FindQuest("q1")));
    // Leaves 12 - 5 = 7 gems, below the target of 10, so a goal that was met can become unmet
    // again. Completion is worked out from the present amount at each check.
    users->SpendResource("gems", 5);
    EXPECT_FALSE(quests->CheckQuestCompletion(*FindQuest("q1")));
    EXPECT_TRUE(quests->CheckQuestCompletion(*FindQuest("q2")));  // the server said so
    FindQuest("q2")->SetIsCompleted(false);
    EXPECT_FALSE(quests->CheckQuestCompletion(*FindQuest("q2")));
    EXPECT_TRUE(quests->CheckQuestCompletion(*FindQuest("q3")));  // no goals
    // A group is complete when its quests all are. At this point q1 lacks gems and q2 has lost its
    // flag; the lines below repair both, bringing gems back to 7 + 5 = 12.
    EXPECT_FALSE(quests->CheckQuestsCompletion(*Group("g")));
    FindQuest("q2")->SetIsCompleted(true);
    users->AddResourceAmount("gems", 5);
    EXPECT_TRUE(quests->CheckQuestsCompletion(*Group("g")));
    EXPECT_TRUE(quests->CheckQuestsCompletion());  // "later" is not open
}

// One row of the goal table. `passes` is the expected result of CheckGoal, and `progress` is the
// present value less `initial`, or 0 where the source is missing or the check has no amount to
// report.
struct GoalCase {
    const char* check;
    const char* parameter;
    int initial, target;
    bool passes;
    int progress;  // GetCurrentProgress in a LOCAL context with the initial value
};

// Each row runs as its own test with a new fixture, so the sources registered for one row are gone
// before the next.
class QuestGoalsTest : public QuestsSystemTest, public ::testing::WithParamInterface<GoalCase> {};

// Sets up one source for each kind of goal and then checks a single row against them. The login is
// needed for the quest rows, which look up q1 and q2, and the resource rows use the 12 gems from
// SetUp.
TEST_P(QuestGoalsTest, EachGoalTypeReadsItsSource) {
    Login();
    auto counter = [&](const char* id, int level) {
        auto record = std::make_shared<corebase::ProgressDynamicModel>();
        record->id = id;
        record->currentLevel = level;
        progress->Register(id, std::make_shared<corebase::Progress>(record));
    };
    // Collected amounts are kept in a progress counter whose id is the resource plus "_COLLECTED",
    // so the goal parameter "wood" reads this one.
    counter("wood_COLLECTED", 30);
    counter("chapter", 4);
    auto statistic = std::make_shared<corebase::StatisticsDynamicModel>();
    statistic->id = "wins";
    statistic->int_value = 9;
    dynamicModel->SetStatistic("wins", statistic);
    // Stored levels count from zero. The row for MILL expects 3, the higher stored level 2 plus
    // one, while TOWER, which has no building, gives 0 and not 1.
    const std::pair<const char*, int> mills[] = {{"b0", 0}, {"b2", 2}};
    for (const auto& [id, level] : mills) {
        auto building = std::make_shared<corebase::Building>();
        auto record = std::make_shared<corebase::BuildingDynamicModel>();
        record->id = id;
        record->templateId = "MILL";
        record->level = level;
        // No static model is passed, so a building can be matched to "MILL" only through the
        // templateId of its record. The hero below is matched in the same way.
        building->Init(nullptr, record);
        buildings->Register(record->id, building);
    }
    auto hero = std::make_shared<corebase::CharacterDynamicModel>();
    hero->id = "h";
    hero->templateId = "HERO";
    // Zero-based like the buildings: a stored 4 is expected as level 5.
    hero->level.SetValue(4);
    characters->Register("h", std::make_shared<corebase::Character>(nullptr, hero));
    // Two separate items share the definition SWORD. The quantity is the number of such items,
    // here 2, which falls short of the target 3.
    for (const char* id : {"i1", "i2"}) {
        auto item = std::make_shared<corebase::Item>();
        auto definition = std::make_shared<corebase::ItemStaticModel>();
        definition->id = "SWORD";
        item->Init(definition, std::make_shared<corebase::ItemDynamicModel>());
        items->Register(id, item);
    }
    // 150 lies in A1's band from 100 to 200, so the arena goal reads level 1.
    account->elo.SetValue(150);
    for (const char* id : {"A0", "A1"}) arenas->Register(id, std::make_shared<corebase::Arena>(staticModel->GetArena(id)));

    const GoalCase& c = GetParam();
    EXPECT_EQ(quests->CheckGoal(c.check, c.parameter, c.initial, c.target), c.passes) << c.check;
    EXPECT_EQ(quests->GetCurrentProgress(c.check, Quest::EContext::LOCAL, c.parameter, c.initial), c.progress)
        << c.check;
}

// For amounts, value and target are both reduced by the initial value: chapter gives 4 - 1 = 3
// against 4 - 1 = 3 and passes. Some rows use target 0 to show that a missing counter, an unknown
// check or "none" fails outright rather than passing as 0 >= 0. The quest row for q2 passes with
// progress 0, since completion is a flag and not an amount.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, QuestGoalsTest,
    ::testing::Values(GoalCase{"CHECK_RESOURCE_AMOUNT", "gems", 0, 12, true, 12},
                      GoalCase{"CHECK_RESOURCE_AMOUNT", "gems", 10, 15, false, 2},  // (12 - 10) < (15 - 10)
                      GoalCase{"CHECK_RESOURCE_AMOUNT", "rubies", 0, 1, false, 0},
                      GoalCase{"CHECK_RESOURCE_COLLECTION_AMOUNT", "wood", 0, 30, true, 30},
                      GoalCase{"CHECK_PROGRESS_AMOUNT", "chapter", 1, 4, true, 3},
                      GoalCase{"CHECK_PROGRESS_AMOUNT", "no_counter", 0, 0, false, 0},
                      GoalCase{"CHECK_BUILDING_LEVEL", "MILL", 0, 3, true, 3},
                      GoalCase{"CHECK_BUILDING_LEVEL", "TOWER", 0, 1, false, 0},
                      GoalCase{"CHECK_CHARACTER_LEVEL", "HERO", 0, 5, true, 5},
                      GoalCase{"CHECK_ITEM_QUANTITY", "SWORD", 0, 3, false, 2},
                      GoalCase{"CHECK_STATISTIC", "wins", 0, 9, true, 9},
                      GoalCase{"CHECK_ARENA_LEVEL", "", 0, 1, true, 1},
                      GoalCase{"CHECK_QUEST_COMPLETED", "q2", 0, 0, true, 0},
                      GoalCase{"CHECK_QUEST_COMPLETED", "q1", 0, 0, false, 0},
                      GoalCase{"CHECK_QUEST_COMPLETED", "ghost", 0, 0, false, 0},
                      GoalCase{"none", "", 0, 0, false, 0},
                      GoalCase{"CHECK_SOMETHING_ELSE", "", 0, 0, false, 0}));

// A band includes its minimum and excludes its maximum, so 99 is in A0 and 100 in A1. A result of
// 0 is ambiguous: it means the lowest arena as well as no arena, as for 500 and -5.
TEST_F(QuestsSystemTest, ArenaLevelsAreHalfOpenBands) {
    Login();
    arenas->Register("A0", std::make_shared<corebase::Arena>(staticModel->GetArena("A0")));
    arenas->Register("A1", std::make_shared<corebase::Arena>(staticModel->GetArena("A1")));
    EXPECT_EQ(quests->ArenaLevel(0), 0);
    EXPECT_EQ(quests->ArenaLevel(99), 0);
    EXPECT_EQ(quests->ArenaLevel(100), 1);  // the first arena's max belongs to the next one
    EXPECT_EQ(quests->ArenaLevel(500), 0);  // in no arena
    EXPECT_EQ(quests->ArenaLevel(-5), 0);
}

// Follows one claim through its two halves. Before the answer, the rewards are added, the flag is
// set and the quest is removed; after it, the success action runs and the analytics events go out.
// The local pointers to g and q1 keep both objects readable after the removal.
TEST_F(QuestsSystemTest, AClaimGrantsAtOnceNamesTheQuestAndReportsWhenTheServerAgrees) {
    Login();
    auto group = Group("g");
    auto q1 = FindQuest("q1");
    std::vector<bool> claimedFlags;
    auto watch = q1->Data->SubscribeToClaimed([&](bool v) { claimedFlags.push_back(v); });
    int ok = 0;
    quests->Claim(group, q1, [&](server::CallQuestsClaim&) { ++ok; }, {});
    // The leading false is the present value, delivered on subscribing; the true comes from the
    // claim.
    EXPECT_EQ(claimedFlags, (std::vector<bool>{false, true}));
    // 12 + 5 gems, and 0 + 7 gold below, paid from the template's two reward lists, where amount i
    // belongs to resource i.
    EXPECT_EQ(users->GetResourceAmount("gems"), 17);
    EXPECT_EQ(users->GetResourceAmount("gold"), 7);
    EXPECT_FALSE(group->Quests.count("q1"));
    EXPECT_FALSE(FindQuest("q1"));
    EXPECT_FALSE(dynamicModel->GetQuest("q1"));
    // Call 0 is the refresh of the login and call 1 the claim.
    ASSERT_EQ(engineCalls->calls.size(), 2u);
    EXPECT_EQ(engineCalls->calls[1]->command(), "/Quests/Claim");
    EXPECT_EQ(Sent(1, "quest_group"), "g");
    EXPECT_EQ(Sent(1, "quest_id"), "q1");
    EXPECT_FALSE(engineCalls->calls[1]->callParameters.Contains("amount"));
    EXPECT_TRUE(analytics->designs.empty());

    Answer(1, R"({"result": 1, "questGachaReward": {"gacha": [{"type": "ITEMS", "json": "BOLT_4", "value": 1}]}})");
    EXPECT_EQ(ok, 1);
    ASSERT_EQ(analytics->designs.size(), 1u);
    EXPECT_EQ(analytics->designs[0].Name, "T1");
    EXPECT_EQ(analytics->designs[0].Categories, (std::vector<std::string>{"Quests", "Claimed"}));
    EXPECT_FALSE(analytics->designs[0].Parameters || analytics->designs[0].Value);
    // One resource event for each reward, in the order of the template's list, so index 1 is the
    // gold.
    ASSERT_EQ(analytics->resources.size(), 2u);
    EXPECT_EQ(analytics->resources[1].ResourceType, "gold");
    EXPECT_EQ(analytics->resources[1].ItemType, "Quest");
    EXPECT_EQ(analytics->resources[1].ItemId, "T1");
    EXPECT_EQ(analytics->resources[1].ResourceAmount, 7);
    EXPECT_EQ(syncErrors, 0);
}

// The local half of a claim is not rolled back: q2 stays out of the warehouse after the refusal.
// Because reporting waits for success, no design event is sent either.
TEST_F(QuestsSystemTest, AFailedClaimKeepsTheLocalChangesAndOnlyRunsItsFailureAction) {
    Login();
    int failed = 0;
    quests->Claim(Group("g"), FindQuest("q2"), {}, [&](server::CallQuestsClaim& call) {
        ++failed;
        EXPECT_EQ(call.errorCode, 1101);
    });
    EXPECT_EQ(users->GetResourceAmount("gems"), 12);  // "silver" is no resource of the account
    ASSERT_EQ(engineCalls->calls.size(), 2u);
    Answer(1, R"({"result": 2, "errorCode": 1101})");
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(syncErrors, 0) << "no restart of the whole game for a refused claim";
    EXPECT_FALSE(FindQuest("q2"));
    EXPECT_TRUE(analytics->designs.empty());
}

struct ContextCase {
    const char* text;
    Quest::EContext context;
};

// "Local" matches neither name as written but does so once upper-cased. The whole word must match,
// so "locale" gives NONE, as does an empty text.
TEST(QuestModelTest, ContextsParseAsWrittenThenUpperThenLowerCase) {
    const ContextCase cases[] = {{"LOCAL", Quest::EContext::LOCAL},  {"local", Quest::EContext::LOCAL},
                                 {"Local", Quest::EContext::LOCAL},  {"Global", Quest::EContext::GLOBAL},
                                 {"locale", Quest::EContext::NONE}, {"", Quest::EContext::NONE}};
    for (const auto& c : cases) EXPECT_EQ(Quest::ParseContext(c.text), c.context) << c.text;
}

// Each list is checked against its own length. Goal 0 has a check and a context but no parameter
// or start amount, so those two answer "" and 0 while the others answer their values. Ids fall
// back to "none" and amounts to 0, for a negative index too.
TEST(QuestModelTest, AccessorsGiveTheirDefaultsOutOfRange) {
    auto t = std::make_shared<corebase::QuestStaticModel>();
    t->id = "T";
    t->reward_resource = {"gems"};
    t->reward_amount = {5};
    t->goal_check = {"CHECK_STATISTIC"};
    t->goal_context = {"local"};
    t->reward_gacha = "none";
    Quest quest(t, std::make_shared<corebase::QuestDynamicModel>());
    EXPECT_EQ(quest.DefinitionKey(), "T_DEFINITION");
    EXPECT_EQ(quest.GetResourceRewardId(0), "gems");
    EXPECT_EQ(quest.GetResourceRewardId(1), "none");
    EXPECT_EQ(quest.GetResourceRewardAmount(-1), 0);
    EXPECT_EQ(quest.GetCheckType(3), "none");
    EXPECT_EQ(quest.GetContext(0), Quest::EContext::LOCAL);
    EXPECT_EQ(quest.GetContext(1), Quest::EContext::NONE);
    EXPECT_EQ(quest.GetParameter(0), "");
    EXPECT_EQ(quest.GetInitialValue(0), 0);
    EXPECT_EQ(quest.GetProgress(0), 0.0f);
    EXPECT_EQ(quest.GetVisualProgress(0), "");
    EXPECT_FALSE(quest.HasRewardGacha());
    // The quest shares the template object, so changing `t` here changes what the quest answers.
    // Both "none" and an empty id mean that there is no gacha reward.
    t->reward_gacha = "";
    EXPECT_FALSE(quest.HasRewardGacha());
    t->reward_gacha = "G1";
    EXPECT_TRUE(quest.HasRewardGacha());
    EXPECT_EQ(quest.ChecksCount(), 1);
    EXPECT_EQ(quest.RewardsCount(), 1);
}
