// The shipped challenges popup (menu scene "Quests") and the HUD's challenge
// banner over a running game: the list of finished groups and open
// challenges, a cell's fruit goal, reward and claim, and the banner's texts
// and auto-hide.
#include "screens/quests/ChallengesPopup.h"

#include "QuestScreensFixture.h"

namespace {

using namespace screenstest;

// Three challenge groups; the player still holds only the challenge of group 2.
const char* kChallengeData = R"({
  "quests": {
    "C0": {"id": "C0", "group_id": 0, "group_tier": 1, "local_goal_values": [1.0, 40.0], "reward_resource": ["gems"], "reward_amount": [50]},
    "C1": {"id": "C1", "group_id": 1, "group_tier": 2, "local_goal_values": [2.0, 100.0], "reward_resource": ["gems"], "reward_amount": [50]},
    "C2": {"id": "C2", "group_id": 2, "group_tier": 3, "local_goal_values": [0.0, 2500.0], "reward_resource": ["gems"], "reward_amount": [1500]},
    "C3": {"id": "C3", "group_id": 2, "group_tier": 3, "local_goal_values": [4.0, 10.0], "reward_resource": ["none"],
           "local_reward_resource": "gold", "local_reward_amount": 2500000.0}
  },
  "questGroups": {
    "CHALLENGES": {"id": "CHALLENGES", "start_date": 0, "end_date": 2147483647, "active_quests": 4, "groups_count": 3,
                   "quests": ["C0", "C1", "C2", "C3"]}
  }})";

// C0 and C1 are missing here, which is what makes groups 0 and 1 count as finished. C3 shares
// group 2 with C2, yet the list gives that group a single open cell, C2's.
const char* kChallengePlayer = R"({
  "quests": {"C2": {"id": "C2", "template_id": "C2"}, "C3": {"id": "C3", "template_id": "C3"}},
  "questGroups": {"CHALLENGES": {"id": "CHALLENGES", "template_id": "CHALLENGES", "quests": ["C2", "C3"]}}})";

// Open keeps a fixed order: Prepare loads the records, starts the game and binds the services,
// ShowHud sets the hud pointer that the claim tests read, and the popup opens last. The tests then
// work on the cells' own objects, and a claim stays pending until Answer plays the server's reply.
class ChallengesPopupTest : public QuestScreensFixture {
protected:
    // plants is the first farm's plant count, which the open cell measures against C2's goal of
    // 2500.
    ChallengesPopup& Open(double plants = 1000) {
        Prepare(kChallengeData, kChallengePlayer, {TestSaveFarm({0}, {0}, {0}, plants)});
        ShowHud();
        return OpenMenu<ChallengesPopup>("ChallengesPopup");
    }
    ChallengesScroller& Scroller() { return *Menu<ChallengesScroller>("ChallengesPopup/Panel/Scroller"); }
    // Looks through the visible cells and gives the first open challenge, or null when there is
    // none, so callers assert on it before use.
    ChallengeWidget* OpenCell() {
        for (auto* cell : Scroller().list->VisibleCells())
            if (auto* open = dynamic_cast<ChallengeWidget*>(cell)) return open;
        return nullptr;
    }
    // The farm loop's record of a completed challenge.
    void CompleteChallenge(int groupId, const std::string& id) {
        // The record is keyed by its group, with the challenge's id inside, so a second completion
        // in the same group would replace the first.
        auto record = std::make_shared<LocalQuestModel>();
        record->id = id;
        (*Model().currentLocalChallenges)[groupId] = record;
    }
};

}  // namespace

TEST_F(ChallengesPopupTest, FinishedGroupsComeFirstThenTheOpenChallenges) {
    Open();
    using T = ChallengesScroller::eCellType;
    EXPECT_EQ(Scroller().cellTypes(), (std::vector<T>{T::COMPLETED, T::COMPLETED, T::CHALLENGE}));
    // Runs parallel to cellTypes, but the count starts again for each kind of cell: finished
    // groups 0 and 1, then 0 for the first open challenge.
    EXPECT_EQ(Scroller().challengeIndexes(), (std::vector<int>{0, 1, 0}));
    auto& list = *Scroller().list;
    // The height follows the kind of cell: index 0 is a finished group, index 2 the taller open
    // challenge.
    EXPECT_FLOAT_EQ(Scroller().GetCellViewSize(list, 0), 195.9f);
    EXPECT_FLOAT_EQ(Scroller().GetCellViewSize(list, 2), 422.4f);
    auto cells = list.VisibleCells();
    ASSERT_EQ(cells.size(), 3u);
    auto* finished = dynamic_cast<CompletedChallengeWidget*>(cells[1]);
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->nameLabel->text, "C1");
    EXPECT_EQ(finished->evolutionIcon->sprite, "icon_mirel_evolution_2");
    EXPECT_EQ(finished->gameObject()->name(), "Cell 1");
}

TEST_F(ChallengesPopupTest, AnOpenCellShowsItsFruitGoalRankAndReward) {
    Open(1000);
    ChallengeWidget* cell = OpenCell();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel->text, "C2");
    EXPECT_EQ(cell->descriptionLabel->text, "C2_DESC");
    EXPECT_EQ(cell->rankIcon->sprite, "icon_emblem_3");
    // The amount comes from C2's reward_amount of 1500, with the digits grouped for the fixture's
    // English device.
    EXPECT_EQ(cell->rewardLabel->text, "1,500");
    EXPECT_EQ(cell->rewardIcon->sprite, "icon_gem");
    EXPECT_EQ(cell->challengeFruitWidget->plantsLabel->text, "2,500");
    EXPECT_TRUE(cell->challengeFruitWidget->isShownAsEnabled) << "the first farm is on the challenge's level";
    // 1000 plants of the 2500 wanted give 0.4. The 2000 set below give 0.8.
    EXPECT_FLOAT_EQ(cell->challengeFruitWidget->progressBar->value(), 0.4f);
    EXPECT_EQ(cell->buttonState(), ChallengeWidget::eButtonState::IN_PROGRESS);
    EXPECT_FALSE(cell->claimButton->activeSelf());
    Farm(0).dynamicModel->plants = 2000;
    Step();
    EXPECT_FLOAT_EQ(cell->challengeFruitWidget->progressBar->value(), 0.8f) << "refreshed every frame";
}

TEST_F(ChallengesPopupTest, AnUndiscoveredFruitIsHiddenAndAnotherLevelGreysTheGoal) {
    Open();
    ChallengeWidget* cell = OpenCell();
    ASSERT_TRUE(cell);
    // C3 has no cell of its own in the list, so it is put into C2's cell by hand. Its first goal
    // value is 4 where C2's is 0, so the first farm no longer matches it.
    cell->SetQuestModel(Group("CHALLENGES")->Quests.at("C3"));
    cell->Refresh();
    EXPECT_EQ(cell->descriptionLabel->text, "????");
    EXPECT_EQ(cell->nameLabel->text, "UI_EVOLUTION_POPUP_NOT_DISCOVERED_FRUIT_NAME");
    EXPECT_TRUE(cell->evolutionUnknown->activeSelf());
    EXPECT_FALSE(cell->challengeFruitWidget->isShownAsEnabled);
    EXPECT_EQ(cell->challengeFruitWidget->plantsIcon->material, GameController::kGreyscaleUiMaterial);
    // The farm's 1000 plants are far above C3's goal of 10, but plants on another level do not
    // count towards it.
    EXPECT_FLOAT_EQ(cell->challengeFruitWidget->progressBar->value(), 0.0f);
    // C3's reward_resource is "none", so the type is taken from its local reward, which is gold.
    EXPECT_EQ(cell->rewardType(), ChallengeWidget::eRewardType::GOLD);
}

TEST_F(ChallengesPopupTest, ACompletedChallengeIsClaimedOnceAndThePopupHidesOnTheServersOk) {
    Open();
    CompleteChallenge(2, "C2");
    // The record was added while the popup was open. The cell takes up the completed state on the
    // next step, with no reopening.
    Step();
    ChallengeWidget* cell = OpenCell();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->buttonState(), ChallengeWidget::eButtonState::COMPLETED);
    ASSERT_TRUE(cell->claimButton->activeSelf());
    cell->OnClaimButtonClick();
    // The first claim is still waiting for its reply, so this click must not send a second call or
    // grant the gems again.
    cell->OnClaimButtonClick();
    ASSERT_EQ(engineCalls->calls.size(), 1u);
    EXPECT_TRUE(hud->isGemsLocked());
    // 10 gems from Prepare plus the reward of 1500, counted before the server has answered.
    EXPECT_EQ(users->GetResourceAmount("gems"), 1510);
    Answer(R"({"result": 1})");
    // The local record goes with the server's OK; a refused claim leaves it in place.
    EXPECT_FALSE(Model().currentLocalChallenges->count(2));
    Step(30);
    EXPECT_FALSE(driver.IsVisible("ChallengesPopup"));
}

TEST_F(ChallengesPopupTest, ARefusedClaimKeepsTheCellAndTheLocalRecord) {
    Open();
    CompleteChallenge(2, "C2");
    Step();
    ChallengeWidget* cell = OpenCell();
    ASSERT_TRUE(cell);
    cell->OnClaimButtonClick();
    // A result of 2 with an error code is the refusal. It has to end the claim and free the gem
    // counter, or both would stay blocked, while the local record keeps the challenge completed.
    Answer(R"({"result": 2, "errorCode": 1101})");
    EXPECT_FALSE(cell->isClaiming());
    EXPECT_FALSE(hud->isGemsLocked());
    EXPECT_TRUE(Model().currentLocalChallenges->count(2));
    // The same wait as after an accepted claim, so that a popup which wrongly started to hide
    // would be gone by the check.
    Step(30);
    EXPECT_TRUE(driver.IsVisible("ChallengesPopup"));
}

TEST_F(ChallengesPopupTest, TheBannerTellsAvailableOrCompletedAndHidesThreeSecondsAfterItsLastCall) {
    // The banner belongs to the HUD, so the challenges popup is not opened here.
    Prepare(kChallengeData, kChallengePlayer, {TestSaveFarm()});
    ShowHud();
    auto* banner = Menu<ChallengeNotificationMenu>("MainMenu/TopButtons/ChallengeNotification");
    ASSERT_TRUE(banner);
    // The HUD's own reference and the scene path must lead to the same banner, or the game would
    // drive a different object from the one tested.
    ASSERT_EQ(hud->challengeNotificationMenu.Get(), banner);
    banner->ShowAsAvailable();
    Step();
    EXPECT_EQ(banner->title->text, "UI_CHALLENGE_NOTIFICATION_MENU_AVAILABLE");
    EXPECT_EQ(banner->rankIcon->sprite, "icon_emblem_1");
    // Counted from the first call, the second comes at 2 s and moves the end from 3 s to 5 s. The
    // banner is therefore still up at 4 s and gone at 5.5 s.
    driver.RunSeconds(2);
    // The argument picks the emblem, 4 giving icon_emblem_4.
    banner->ShowAsCompleted(4);
    EXPECT_EQ(banner->title->text, "UI_CHALLENGE_NOTIFICATION_MENU_COMPLETED");
    EXPECT_EQ(banner->rankIcon->sprite, "icon_emblem_4");
    driver.RunSeconds(2);
    EXPECT_TRUE(banner->isVisible()) << "3 s after the second call, not the first";
    driver.RunSeconds(1.5);
    EXPECT_FALSE(banner->isVisible());
}
