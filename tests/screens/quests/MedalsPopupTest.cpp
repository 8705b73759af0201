// The shipped medals popup (menu scene "Quests") over a running game: locked
// and achieved medals, their cell sizes, levels and bonus rows.
#include "screens/quests/MedalsPopup.h"

#include "QuestScreensFixture.h"
#include "game/model/MedalModel.h"

namespace {

using namespace screenstest;

// Opens the popup on medals whose levels each test picks and checks what the cells show. Open
// loads one event and three medal templates, adds a player's record for each requested medal to
// the model, and only then opens the menu, so the list is built with the medals in place. Level 0
// stands for a locked medal and higher levels for an achieved one. M3 points at an event that is
// not in the data, for the cell that cannot be filled.
class MedalsPopupTest : public QuestScreensFixture {
protected:
    MedalsPopup& Open(std::vector<std::pair<const char*, int>> levels) {
        Prepare(R"({"events": {"EV": {"id": "EV", "title": "EV_TITLE", "product_title": "FRUIT_PUMPKIN"}},
                    "medals": {"M1": {"id": "M1", "event_id": "EV", "improvement_type": "FRUITS_MULT",
                                      "improvement_values": [0.05, 0.1, 0.2]},
                               "M2": {"id": "M2", "event_id": "EV", "improvement_values": [0.05, 0.1, 0.2]},
                               "M3": {"id": "M3", "event_id": "GONE", "improvement_values": [0.05]}}})",
                "{}", {TestSaveFarm()});
        for (auto [id, level] : levels) {
            auto record = std::make_shared<MedalDynamicModel>();
            record->id = id;
            record->level = level;
            // Pairs the player's record with the template of the same id, so the ids passed to
            // Open must be among M1 to M3. The model is there to add to because Prepare has
            // started the game.
            Model().medals.emplace_back(record, data.GetMedal(id));
        }
        return OpenMenu<MedalsPopup>("MedalsPopup");
    }
    MedalsScroller& Scroller() { return *Menu<MedalsScroller>("MedalsPopup/Panel/Scroller"); }
    // Matches on the cell's data index rather than its place among the visible cells. Gives null
    // when that row is not visible.
    MedalCellView* Cell(int i) {
        for (auto* cell : Scroller().list->VisibleCells())
            if (cell->dataIndex == i) return dynamic_cast<MedalCellView*>(cell);
        return nullptr;
    }
};

}  // namespace

TEST_F(MedalsPopupTest, ALockedMedalHintsAtItsEventAndAnAchievedOneShowsItsLevels) {
    Open({{"M1", 0}, {"M2", 2}});
    EXPECT_EQ(Scroller().count(), 2u);
    EXPECT_FLOAT_EQ(Scroller().GetCellViewSize(*Scroller().list, 0), 262);
    EXPECT_FLOAT_EQ(Scroller().GetCellViewSize(*Scroller().list, 1), 336);
    // Index 5 is past the end of the two medals and gets the locked height instead of failing.
    EXPECT_FLOAT_EQ(Scroller().GetCellViewSize(*Scroller().list, 5), 262);

    MedalCellView* locked = Cell(0);
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->_icon->sprite, "icon_medal_locked");
    EXPECT_EQ(locked->_nameLabel->text, "M1");
    // The locked hint writes the event's title in lower case, while the achieved text below keeps
    // it as it is and puts the product first.
    EXPECT_EQ(locked->_descriptionLabel->text, "MEDAL_DESCRIPTION_LOCKED(ev_title)");
    EXPECT_FALSE(locked->_objectivesParent->activeSelf());
    EXPECT_FALSE(locked->_levelParent->activeSelf());

    MedalCellView* achieved = Cell(1);
    ASSERT_TRUE(achieved);
    EXPECT_EQ(achieved->gameObject()->name(), "Cell 1");
    // The icon's name is the medal's id and its level, M2 at level 2.
    EXPECT_EQ(achieved->_icon->sprite, "M2_2");
    EXPECT_EQ(achieved->_levelLabel->text, "2");
    // M2's template leaves improvement_type out and still gets the FRUITS_MULT text.
    EXPECT_EQ(achieved->_bonusDescLabel->text, "EVENTS_FRUITS_MULT_SHORT");
    EXPECT_EQ(achieved->_descriptionLabel->text, "MEDAL_DESCRIPTION_ACHIEVEMENT(FRUIT_PUMPKIN, EV_TITLE)");
    ASSERT_EQ(achieved->_bonusLabels.size(), 3u);
    // Improvement values are fractions shown as percentages, so 0.05 becomes 5.
    EXPECT_EQ(achieved->_bonusLabels[0]->text, "MEDAL_LEVEL_1(5)");
    EXPECT_EQ(achieved->_bonusLabels[1]->text, "MEDAL_LEVEL_2(10)");
    EXPECT_EQ(achieved->_bonusLabels[2]->text, "MEDAL_LEVEL_3(20)");
    // Just the row of the current level is ticked: level 2 ticks index 1, and the level 1 row
    // already passed stays unticked.
    EXPECT_FALSE(achieved->_checkObjects[0]->activeSelf());
    EXPECT_TRUE(achieved->_checkObjects[1]->activeSelf());
    EXPECT_FALSE(achieved->_checkObjects[2]->activeSelf());
}

TEST_F(MedalsPopupTest, AMedalWhoseEventIsMissingLeavesItsCellUnfilled) {
    Open({{"M3", 1}});
    // The cell itself must still exist for the missing event; its texts are what stays unwritten.
    MedalCellView* cell = Cell(0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->_nameLabel->text, "") << "left as the template had it";
}
