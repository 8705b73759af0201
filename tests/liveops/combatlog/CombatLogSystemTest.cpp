/*
 * Drives the combat log from the server call to the queries on it. The fixture binds one player
 * state both as the model the system reads and as the target of a reply's "dynamicData", then
 * starts the container and resolves the system. Refresh sends the call and answers it with four
 * fixed fights, which reach the warehouse and FindEntries from there. A test has to run Refresh
 * before it looks for entries, because the player state starts without fights.
 */
#include "liveops/combatlog/CombatLogSystem.h"

#include <gtest/gtest.h>

#include "../QuestsRig.h"
#include "data/Warehouses.h"

using namespace corebase;

namespace {

// A player state that holds fights, read from the refresh reply's "dynamicData".
struct FightsModel : liveopstest::DynamicModel, ICombatLogContainer {
    using liveopstest::DynamicModel::DynamicModel;
    // The expected strings in the filter test follow the order of the reply, not the alphabet, so
    // the order of the fights must survive from this map through to FindEntries.
    IdMap<std::shared_ptr<CombatLogEntryDynamicModel>> combatLog;
    // The vector is new on each call, but its pointers share the records with the map, so a change
    // to a record is seen through both.
    std::vector<std::shared_ptr<CombatLogEntryDynamicModel>> CombatLogEntries() const override {
        std::vector<std::shared_ptr<CombatLogEntryDynamicModel>> all;
        for (const auto& [id, record] : combatLog) all.push_back(record);
        return all;
    }
    template <typename V>
    void Visit(V& v) {
        // The base goes first so that its own fields are still read; without this call the
        // override would hide them. The key below must match the one in the reply.
        liveopstest::DynamicModel::Visit(v);
        v("combatLog", combatLog);
    }
};

class CombatLogSystemTest : public liveopstest::QuestsRig {
protected:
    void SetUp() override {
        // This binding and the next refer to the same object. If they differed, a reply would fill
        // one state while the system read another.
        container.BindInstance<IGameDynamicModel>(fights, "localplayer");
        container.BindInstance<kernel::JsonModelRef>(
            std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(fights)), "dynamicData");
        container.BindInstance(std::shared_ptr<server::UserModel>(account), "localplayer");
        account->id_user = "U1";
        // The installer runs after the player state and account are bound, and the system is
        // resolved only once the container has started.
        DiCombatLogInstaller().InstallBindings(container);
        container.Start();
        system = container.Resolve<CombatLogSystem>();
    }
    // The ids FindEntries yields, in order.
    std::string Found(const std::string& context, EVictoryFilter victory, ETypeFilter type) {
        // The ids are joined with single spaces, so no match gives an empty string and a wrong
        // order fails the comparison as surely as a wrong id.
        std::string ids;
        for (const auto& entry : system->FindEntries(context, victory, type)) {
            if (!ids.empty()) ids += ' ';
            // The cast is to a reference, so an entry that is no IModel throws std::bad_cast
            // instead of giving a null pointer.
            ids += dynamic_cast<presentation::IModel&>(*entry).Id();
        }
        return ids;
    }
    // An ASSERT in a helper leaves only the helper, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Refresh() {
        bool ok = false;
        system->RefreshData([&](bool done) { ok = done; });
        // The newest call is the one answered, which lets a test refresh repeatedly. The reply
        // must come before this method returns, as the callback writes to a local variable.
        Answer(engineCalls->calls.size() - 1, R"({"result": 1, "dynamicData": {"combatLog": {
            "won_attack": {"id": "won_attack", "context": "arena", "isVictory": true, "isDefense": false,
                           "resourceDeltas": {"gold": 40}, "opponentClanVisuals": {"flag": "red"}},
            "lost_attack": {"id": "lost_attack", "context": "arena", "isVictory": false, "isDefense": false},
            "lost_defense": {"id": "lost_defense", "context": "raid", "isVictory": false, "isDefense": true,
                             "isRevengeAvailable": true},
            "won_defense": {"id": "won_defense", "context": "raid", "isVictory": true, "isDefense": true}}}})");
        ASSERT_TRUE(ok);
    }

    std::shared_ptr<FightsModel> fights = std::make_shared<FightsModel>(json);
    std::shared_ptr<CombatLogSystem> system;
};

}  // namespace

TEST_F(CombatLogSystemTest, TheRefreshSendsThePlayerAndTheServerTimeAndRegistersTheFights) {
    ASSERT_NO_FATAL_FAILURE(Refresh());
    ASSERT_EQ(engineCalls->calls.size(), 1u);
    EXPECT_EQ(engineCalls->calls[0]->command(), "CombatLog/RefreshData");
    EXPECT_EQ(Sent(0, "id_user"), "U1");
    const auto* time = engineCalls->calls[0]->callParameters.Find("time");
    // The time has to be sent as an int; a text or a double with the same value would stop the
    // test here, before the pointer is used.
    ASSERT_TRUE(time && std::get_if<int>(time));
    EXPECT_EQ(*std::get_if<int>(time), kNow);
    EXPECT_EQ(Sent(0, "session"), "S-1") << "the server checks whose fights they are";
    EXPECT_EQ(container.Resolve<CombatLogEntryWarehouse>()->Count(), 4);
    // A second reply registers nothing twice.
    ASSERT_NO_FATAL_FAILURE(Refresh());
    EXPECT_EQ(container.Resolve<CombatLogEntryWarehouse>()->Count(), 4);
    EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, "already in warehouse"));
    // The flag turns true only if the callback runs and reports failure, so a callback that is
    // never run fails the test too. The two refreshes above took calls 0 and 1, hence index 2.
    bool failed = false;
    system->RefreshData([&](bool done) { failed = !done; });
    Answer(2, R"({"result": 2, "errorCode": 4})");
    EXPECT_TRUE(failed);
}

TEST_F(CombatLogSystemTest, EntriesAreFoundByContextOutcomeAndDirection) {
    ASSERT_NO_FATAL_FAILURE(Refresh());
    struct Case {
        const char* context;
        EVictoryFilter victory;
        ETypeFilter type;
        const char* ids;
    };
    // None and an empty context each leave their condition out, and the rest must all hold. Defeat
    // with Attack starts from lost_attack and lost_defense and keeps the first, as the other is a
    // defense. Contexts compare by exact case, so "RAID" finds nothing.
    const Case cases[] = {
        {"", EVictoryFilter::None, ETypeFilter::None, "won_attack lost_attack lost_defense won_defense"},
        {"", EVictoryFilter::Defeat, ETypeFilter::Attack, "lost_attack"},
        {"", EVictoryFilter::Victory, ETypeFilter::None, "won_attack won_defense"},
        {"raid", EVictoryFilter::None, ETypeFilter::Defense, "lost_defense won_defense"},
        {"raid", EVictoryFilter::None, ETypeFilter::Attack, ""},
        {"RAID", EVictoryFilter::None, ETypeFilter::None, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Found(c.context, c.victory, c.type), c.ids) << c.context;
}

TEST_F(CombatLogSystemTest, AnEntryReadsItsRecordWithZeroAndEmptyForWhatItLacks) {
    ASSERT_NO_FATAL_FAILURE(Refresh());
    auto entries = container.Resolve<CombatLogEntryWarehouse>();
    auto won = entries->Find(std::string_view("won_attack"));
    ASSERT_TRUE(won);
    EXPECT_EQ(won->GetResourceDelta("gold"), 40);
    EXPECT_EQ(won->GetResourceDelta("wood"), 0);
    EXPECT_EQ(won->GetItemDelta("BOLT_2"), 0);
    // Asking for "wood" above must not have added it to the ids, so gold is still alone here.
    EXPECT_EQ(won->ResourceIds(), std::vector<std::string>{"gold"});
    EXPECT_TRUE(won->IsAttack());
    EXPECT_FALSE(won->IsDefeat());
    EXPECT_EQ(won->GetOpponentClanVisual("flag"), "red");
    EXPECT_EQ(won->GetOpponentClanVisual("crest"), "");
    // A missing visual is answered with an empty text and a warning that names both the key and
    // the entry, while the missing resource and item above give a plain 0.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "No visual element crest found in combat log entry won_attack for the opponents clan."));
    EXPECT_TRUE(entries->Find(std::string_view("lost_defense"))->IsRevengeAvailable());
}
